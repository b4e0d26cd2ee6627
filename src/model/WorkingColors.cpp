/*
 * Keeps Color #1 and Color #2, each with the HSL triple and notation texts that every take()
 * computes afresh. take() stores the value, may make the slot current, emits changed, and then
 * asks for a history entry, which record() holds back while starting up. setColor turns decimal
 * text from another window into a take(), and swap() exchanges the two slots whole.
 */
#include "model/WorkingColors.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

namespace tw {

namespace {

    // A decimal number with an optional sign and blanks around it; nothing for anything else or a number
    // beyond 64 bits.
    std::optional<std::int64_t> ParseDecimal(std::string_view text)
    {
        // Only spaces and tabs are trimmed, so other whitespace makes the text fail.
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
        // from_chars takes a minus sign but not a plus, so a leading plus is dropped here; "+ 5"
        // still fails on its space.
        if (!text.empty() && text.front() == '+')
            text.remove_prefix(1);
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Empty text, a number beyond 64 bits, or trailing characters such as "12x" all give
        // nothing.
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return value;
    }

} // namespace

WorkingColors::WorkingColors(QObject* parent)
    : QObject(parent)
{
    // Each slot starts at value 0 and unset, but with its HSL and notations filled, so views have
    // text before the first take.
    for (Working& working : m_colors) {
        working.hsl = core::RgbToHsl(working.value);
        working.notations = core::DescribeColor(working.value);
    }
}

void WorkingColors::take(ColorSlot slot, core::ColorValue value, const TakeOptions& options)
{
    Working& working = at(slot);
    // The colour a pick fitted into sRGB belongs to that colour: taking the same colour again keeps it.
    if (options.unmapped || value != working.value || !working.set)
        working.unmapped = options.unmapped;
    working.value = value;
    working.set = true;
    working.hsl = options.shownHsl.value_or(core::RgbToHsl(value));
    working.notations = core::DescribeColor(value);
    // The fields then show the HSL numbers the user gave, not the ones computed from the rounded
    // RGB.
    if (options.shownHsl) {
        working.notations.hue = std::to_string(working.hsl.hue);
        working.notations.sat = std::to_string(working.hsl.sat);
        working.notations.lum = std::to_string(working.hsl.lum);
    }
    if (options.makeCurrent == MakeCurrent::Yes)
        setCurrent(slot);
    Q_EMIT changed(slot);
    if (options.record == Record::Yes)
        record(slot);
}

void WorkingColors::swap()
{
    if (!isSet(ColorSlot::One) || !isSet(ColorSlot::Two))
        return;
    // The whole slot moves: the set flag, HSL, notations and unmapped colour all go with the
    // value.
    std::swap(m_colors[0], m_colors[1]);
    Q_EMIT changed(ColorSlot::One);
    Q_EMIT changed(ColorSlot::Two);
}

void WorkingColors::setCurrent(ColorSlot slot)
{
    if (m_current == slot)
        return;
    m_current = slot;
    Q_EMIT currentChanged(slot);
}

void WorkingColors::record(ColorSlot slot)
{
    if (m_startingUp)
        return;
    Q_EMIT recorded(slot, color(slot));
}

bool WorkingColors::setColor(std::string_view colorText, bool forColor2, const core::SystemColorLookup& lookup)
{
    const std::optional<std::int64_t> parsed = ParseDecimal(colorText);
    if (!parsed)
        return false;
    // An ordinary colour, or a system colour constant (0x80000000..0x80000018), resolved to what it shows.
    const bool ordinary = *parsed >= 0 && *parsed <= core::kWhite;
    // System constants arrive below zero as a signed ColorValue; the lower bound keeps the cast
    // from wrapping a larger negative number into range.
    const bool system = *parsed >= std::numeric_limits<core::ColorValue>::min() && *parsed < 0
        && core::IsSystemColorConstant(static_cast<core::ColorValue>(*parsed));
    if (!ordinary && !system)
        return false;
    const core::ColorValue value = core::ResolveSystemColor(static_cast<core::ColorValue>(*parsed), lookup);
    // Default options apply: the slot becomes current and the colour is recorded, unless starting
    // up.
    take(forColor2 ? ColorSlot::Two : ColorSlot::One, value);
    return true;
}

} // namespace tw
