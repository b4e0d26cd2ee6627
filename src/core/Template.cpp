/*
 * Expands a colour template, a pattern whose {placeholders} become the colour's channels: as
 * decimals, as two-digit hex, as fractions of 255, or as its nearest colour name. In the pattern,
 * {{ and }} stand for literal braces. ExpandTemplate scans the pattern and hands the inside of
 * each placeholder to Placeholder, which splits off a "|filter" and a ":format" before choosing
 * the text. The first error ends expansion with empty text and a message, so the output is all or
 * nothing. It also lists the predefined templates and turns a template's name into a key.
 */
#include "core/Template.h"

#include "core/ColorNames.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace tw::core {

namespace {

    // Takes only the low byte and writes it upper-case, so 10 gives "0A" and 300 gives "2C".
    std::string Hex2(int value)
    {
        char buffer[3];
        std::snprintf(buffer, sizeof buffer, "%02X", value & 0xFF);
        return buffer;
    }

    // Gives the channel as a share of 255 with the given number of decimals: 128 at 3 decimals
    // gives "0.502".
    std::string Fraction(int value, int decimals)
    {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value / 255.0);
        return buffer;
    }

    // source: a TW_TRANSLATE_NOOP literal.
    TemplateExpansion Malformed(const char* source, std::vector<std::string> arguments = {})
    {
        // Returns empty text with an Information-level message; callers tell success by
        // error.empty().
        return { {}, { source, std::move(arguments), MessageIcon::Information } };
    }

    // The text of one placeholder's inside ("rf:.3|lower"), or an error.
    TemplateExpansion Placeholder(std::string_view inside, Rgb color)
    {
        std::string_view filter;
        // The filter is split off first, so in "rf:.3|lower" the colon search sees only "rf:.3".
        // An empty filter after '|' still counts as filtered and is refused below.
        const bool filtered = inside.find('|') != std::string_view::npos;
        if (const std::size_t bar = inside.find('|'); filtered) {
            filter = inside.substr(bar + 1);
            inside = inside.substr(0, bar);
        }
        std::string_view format;
        if (const std::size_t colon = inside.find(':'); colon != std::string_view::npos) {
            format = inside.substr(colon + 1);
            inside = inside.substr(0, colon);
        }
        const std::string name(inside);
        // The colour carries no alpha, so a and ax always give 255 and "FF", and af gives 1 at the
        // chosen precision.
        const int alpha = 255;
        std::string text;
        const auto channel = [&](char c) {
            switch (c) {
            case 'r':
                return color.red;
            case 'g':
                return color.green;
            case 'b':
                return color.blue;
            default:
                return alpha;
            }
        };
        // Matches any one- or two-character name that starts with r, g, b or a; a second letter
        // other than x or f falls through to the unknown-placeholder message.
        const bool channelName
            = name.size() >= 1 && name.size() <= 2 && std::string_view("rgba").find(name[0]) != std::string_view::npos;
        // Checked before the name is resolved, so {hex:.3} reports the misplaced precision rather
        // than anything else.
        if (!format.empty() && !(channelName && name.size() == 2 && name[1] == 'f')) {
            return Malformed(TW_TRANSLATE_NOOP(
                                 "Message", "Only a fraction placeholder such as {rf:.3} takes a precision, not {%1}."),
                { name });
        }
        if (name == "hex") {
            text = Hex2(color.red) + Hex2(color.green) + Hex2(color.blue);
        } else if (name == "name") {
            text = NearestColorName(color).name;
        } else if (channelName && name.size() == 1) {
            text = std::to_string(channel(name[0]));
        } else if (channelName && name[1] == 'x') {
            text = Hex2(channel(name[0]));
        } else if (channelName && name[1] == 'f') {
            int decimals = 3;
            if (!format.empty()) {
                // The precision must be exactly a dot and one digit, so ".12" or "3" is refused.
                if (format.size() != 2 || format[0] != '.' || !std::isdigit(static_cast<unsigned char>(format[1]))) {
                    return Malformed(
                        TW_TRANSLATE_NOOP("Message", "The precision \"%1\" should be written \".N\", N from 0 to 9."),
                        { std::string(format) });
                }
                decimals = format[1] - '0';
            }
            text = Fraction(channel(name[0]), decimals);
        } else {
            return Malformed(
                TW_TRANSLATE_NOOP("Message",
                    "{%1} is not a placeholder; use r, g, b, a, rf, gf, bf, af, rx, gx, bx, ax, hex or name."),
                { name });
        }
        // The filter applies to the finished text: {name|upper} upper-cases the colour name, while
        // |lower on hex output changes only its letters.
        if (filter == "lower") {
            std::ranges::transform(text, text.begin(),
                [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
        } else if (filter == "upper") {
            std::ranges::transform(text, text.begin(),
                [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
        } else if (filtered) {
            return Malformed(TW_TRANSLATE_NOOP("Message", "\"|%1\" is not a filter; use |lower or |upper."),
                { std::string(filter) });
        }
        return { text, {} };
    }

} // namespace

TemplateExpansion ExpandTemplate(std::string_view pattern, Rgb color)
{
    if (pattern.empty()) {
        return Malformed(TW_TRANSLATE_NOOP("Message", "The pattern is empty."));
    }
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Handled before '{' so that a stray '}' in literal text is caught; its position is
        // reported counting from 1.
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return Malformed(
                TW_TRANSLATE_NOOP("Message", "A \"}\" at position %1 closes no placeholder; write \"}}\" for a brace."),
                { std::to_string(i + 1) });
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // Searching for either brace means a '{' met before the closing '}', as in "{r{g}", counts
        // as unclosed, so placeholders do not nest.
        const std::size_t close = pattern.find_first_of("{}", i + 1);
        if (close == std::string_view::npos || pattern[close] != '}') {
            return Malformed(
                TW_TRANSLATE_NOOP("Message", "The placeholder opened at position %1 is not closed with \"}\"."),
                { std::to_string(i + 1) });
        }
        const TemplateExpansion piece = Placeholder(pattern.substr(i + 1, close - i - 1), color);
        if (!piece.error.empty()) {
            return piece;
        }
        out += piece.text;
        // Jumps to the '}' so that the loop's increment resumes right after the placeholder.
        i = close;
    }
    return { out, {} };
}

std::vector<ColorTemplate> PredefinedTemplates()
{
    return {
        { "SwiftUI", "Color(red: {rf:.3}, green: {gf:.3}, blue: {bf:.3})" },
        { "Android", "0x{ax}{rx}{gx}{bx}" },
        { "Qt QColor", "QColor({r}, {g}, {b})" },
        { "Tailwind", "[#{hex|lower}]" },
    };
}

std::string TemplateKey(std::string_view name)
{
    // Only space and tab count as blanks, and each inner one becomes its own '-': "Qt QColor"
    // gives "qt-qcolor", and two spaces give two dashes. Only ASCII A..Z are lowered.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!name.empty() && blank(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && blank(name.back()))
        name.remove_suffix(1);
    std::string key;
    for (const char c : name)
        key += blank(c) ? '-' : (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    return key;
}

} // namespace tw::core
