#include "core/ColorNames.h"

#include "core/ColorSpaces.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace tw::core {

namespace {

    constexpr std::array<NamedColor, 949> kXkcdColors { {
#include "core/XkcdColorNames.inc"
    } };

    // One entry of the search: its name and list, and its colour in OKLab.
    struct Entry {
        const NamedColor* named = nullptr;
        Triple oklab {};
        bool fromCss = false;
    };

    Triple OklabOf(Rgb color)
    {
        return SrgbToOklab(RgbToTriple(color));
    }

    // Both lists in the order of precedence, the CSS names first: a strictly nearer entry replaces the one found,
    // so on an equal distance the earlier entry stays.
    const std::vector<Entry>& Entries()
    {
        static const std::vector<Entry> entries = [] {
            std::vector<Entry> all;
            all.reserve(CssNamedColors().size() + kXkcdColors.size());
            for (const NamedColor& named : CssNamedColors())
                all.push_back({ &named, OklabOf(named.color), true });
            for (const NamedColor& named : kXkcdColors)
                all.push_back({ &named, OklabOf(named.color), false });
            return all;
        }();
        return entries;
    }

    char Lower(char c)
    {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }

    bool IsSeparator(char c)
    {
        return c == ' ' || c == '\t' || c == '-' || c == '_';
    }

    // Lower case, with each run of blanks, hyphens and underscores one blank and none at either end.
    std::string Normalized(std::string_view name)
    {
        std::string out;
        bool separator = false;
        for (const char c : name) {
            if (IsSeparator(c)) {
                separator = true;
                continue;
            }
            if (separator && !out.empty())
                out += ' ';
            separator = false;
            out += Lower(c);
        }
        return out;
    }

    // Lower case without the blanks, hyphens, underscores, slashes and apostrophes that tell some names apart.
    std::string Compact(std::string_view name)
    {
        std::string out;
        for (const char c : name)
            if (!IsSeparator(c) && c != '/' && c != '\'')
                out += Lower(c);
        return out;
    }

} // namespace

ColorName NearestColorName(Rgb color)
{
    const Triple oklab = OklabOf(color);
    const Entry* nearest = nullptr;
    double nearestSquared = std::numeric_limits<double>::infinity();
    for (const Entry& entry : Entries()) {
        const double dl = entry.oklab[0] - oklab[0];
        const double da = entry.oklab[1] - oklab[1];
        const double db = entry.oklab[2] - oklab[2];
        const double squared = dl * dl + da * da + db * db;
        if (squared < nearestSquared) {
            nearestSquared = squared;
            nearest = &entry;
        }
    }
    const bool exact = nearest->named->color == color;
    return { nearest->named->name, exact ? 0.0 : std::sqrt(nearestSquared) * 100.0, exact, nearest->fromCss };
}

std::string FormatDeltaE(double deltaE)
{
    long long tenths = static_cast<long long>(std::floor(deltaE * 10.0 + 0.5));
    if (tenths == 0 && deltaE > 0.0)
        tenths = 1;
    return std::to_string(tenths / 10) + '.' + static_cast<char>('0' + tenths % 10);
}

const std::array<NamedColor, 949>& XkcdNamedColors()
{
    return kXkcdColors;
}

std::optional<NamedColor> FindXkcdColor(std::string_view name)
{
    const std::string normalized = Normalized(name);
    if (normalized.empty())
        return std::nullopt;
    for (const NamedColor& named : kXkcdColors)
        if (named.name == normalized)
            return named;
    const std::string compact = Compact(normalized);
    if (compact.empty())
        return std::nullopt;
    std::optional<NamedColor> found;
    for (const NamedColor& named : kXkcdColors) {
        if (Compact(named.name) != compact)
            continue;
        if (found)
            return std::nullopt;
        found = named;
    }
    return found;
}

} // namespace tw::core
