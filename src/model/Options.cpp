/*
 * Keeps one integer per Option, checked against a constexpr table with one row per option. Each
 * row gives the option, its section and key, how it is stored, its default, minimum and maximum,
 * an optional extra check and when it is written. The constructor starts every value at its row's
 * default. set() lets a value through only when Accepts passes for that option's row, and emits
 * changed only when the held value really moves. OptionTable and RowOf hand the rows to other
 * code, and RowOf finds a row by position alone.
 */
#include "model/Options.h"

#include "core/Desktop.h"
#include "core/Schemes.h"
#include "core/ZoomGeometry.h"

#include <array>

namespace tw {

namespace {

    constexpr const char* kMain = "Main";

    // The extra check for the Average row. It runs only after the value has passed that row's 1 to
    // 9 range.
    bool IsAverage(int value)
    {
        return core::IsAverageSize(value);
    }

    // Zoom is stored as an index into core::kZoomPercents, not as a percent. With five percents,
    // for example, the largest index accepted is 4.
    constexpr int kLastZoom = static_cast<int>(core::kZoomPercents.size()) - 1;

    // The keys are spelt as the settings file has always spelt them.
    constexpr std::array<OptionRow, kOptionCount> kTable { {
        { Option::Expand, kMain, "check1", StoredAs::ZeroOne, 0, 0, 1, nullptr, WrittenAt::AtShutdown },
        { Option::NotifyCorrections, kMain, "notify", StoredAs::TrueFalse, 1, 0, 1, nullptr, WrittenAt::AtShutdown },
        { Option::HighlightCorrections, kMain, "high", StoredAs::TrueFalse, 1, 0, 1, nullptr, WrittenAt::AtShutdown },
        { Option::Zoom, kMain, "newzoom", StoredAs::Number, core::kDefaultZoomIndex, 0, kLastZoom, nullptr,
            WrittenAt::AtShutdown },
        { Option::Grid, kMain, "grid", StoredAs::ZeroOne, 0, 0, 1, nullptr, WrittenAt::AtShutdown },
        { Option::Crosshair, kMain, "cross", StoredAs::ZeroOne, 1, 0, 1, nullptr, WrittenAt::AtShutdown },
        { Option::SelectAllOnClick, kMain, "sel", StoredAs::TrueFalse, 0, 0, 1, nullptr, WrittenAt::AtShutdown },
        { Option::Freeze, kMain, "freeze", StoredAs::TrueFalse, 0, 0, 1, nullptr, WrittenAt::AtShutdown },
        { Option::Average, kMain, "average", StoredAs::Number, 1, 1, 9, IsAverage, WrittenAt::AtShutdown },
        { Option::Stick, kMain, "stick", StoredAs::TrueFalse, 1, 0, 1, nullptr, WrittenAt::AtShutdown },
        { Option::OnTop, kMain, "top", StoredAs::TrueFalse, 0, 0, 1, nullptr, WrittenAt::AtShutdown },
        { Option::Compact, kMain, "hide", StoredAs::TrueFalse, 0, 0, 1, nullptr, WrittenAt::AtShutdown, "mode" },
        { Option::Transparency, kMain, "trans", StoredAs::OneTrueOfKeys, 4, 0, 4, nullptr, WrittenAt::AtShutdown },
        { Option::Scheme, kMain, "scheme", StoredAs::Number, 0, 0, core::kSchemeCount - 1, nullptr,
            WrittenAt::AtShutdown },
        { Option::WebSection, kMain, "web", StoredAs::TrueFalse, 0, 0, 1, nullptr, WrittenAt::AtShutdown },
        { Option::CodeRow0, kMain, "cbocodes-3", StoredAs::TrueFalse, 1, 0, 1, nullptr, WrittenAt::AtOnce },
        { Option::CodeRow1, kMain, "cbocodes-4", StoredAs::TrueFalse, 1, 0, 1, nullptr, WrittenAt::AtOnce },
        { Option::CodeRow2, kMain, "cbocodes-5", StoredAs::TrueFalse, 1, 0, 1, nullptr, WrittenAt::AtOnce },
        { Option::CodeRow3, kMain, "cbocodes-6", StoredAs::TrueFalse, 1, 0, 1, nullptr, WrittenAt::AtOnce },
        { Option::CodeRow4, kMain, "cbocodes-7", StoredAs::TrueFalse, 1, 0, 1, nullptr, WrittenAt::AtOnce },
        { Option::CodeRow5, kMain, "cbocodes-8", StoredAs::TrueFalse, 1, 0, 1, nullptr, WrittenAt::AtOnce },
        { Option::CssRow0, kMain, "css-hex", StoredAs::TrueFalse, 1, 0, 1, nullptr, WrittenAt::AtOnce },
        { Option::CssRow1, kMain, "css-rgb", StoredAs::TrueFalse, 1, 0, 1, nullptr, WrittenAt::AtOnce },
        { Option::CssRow2, kMain, "css-hsl", StoredAs::TrueFalse, 1, 0, 1, nullptr, WrittenAt::AtOnce },
        { Option::CssRow3, kMain, "css-hwb", StoredAs::TrueFalse, 1, 0, 1, nullptr, WrittenAt::AtOnce },
        { Option::CssRow4, kMain, "css-lab", StoredAs::TrueFalse, 1, 0, 1, nullptr, WrittenAt::AtOnce },
        { Option::CssRow5, kMain, "css-lch", StoredAs::TrueFalse, 1, 0, 1, nullptr, WrittenAt::AtOnce },
        { Option::CssRow6, kMain, "css-oklab", StoredAs::TrueFalse, 1, 0, 1, nullptr, WrittenAt::AtOnce },
        { Option::CssRow7, kMain, "css-oklch", StoredAs::TrueFalse, 1, 0, 1, nullptr, WrittenAt::AtOnce },
        { Option::CssRow8, kMain, "css-display-p3", StoredAs::TrueFalse, 1, 0, 1, nullptr, WrittenAt::AtOnce },
        { Option::CssRow9, kMain, "css-srgb", StoredAs::TrueFalse, 0, 0, 1, nullptr, WrittenAt::AtOnce },
        { Option::ConvertPicks, kMain, "convertpicks", StoredAs::TrueFalse, 1, 0, 1, nullptr, WrittenAt::AtOnce },
        { Option::Simulate, kMain, "simulate", StoredAs::Number, 0, 0, 4, nullptr, WrittenAt::AtOnce },
    } };

    // Checked at compile time: row i must carry the Option whose value is i. Adding an option, or
    // a row out of order, stops the build instead of pairing a key with the wrong option.
    constexpr bool TableFollowsTheEnum()
    {
        for (std::size_t i = 0; i < kTable.size(); ++i) {
            if (static_cast<std::size_t>(kTable[i].option) != i)
                return false;
        }
        return true;
    }
    static_assert(TableFollowsTheEnum(), "one row per option, in the order of Option");

} // namespace

std::span<const OptionRow> OptionTable()
{
    return kTable;
}

const OptionRow& RowOf(Option option)
{
    // A plain index with no search, which is correct only because of the static_assert above.
    return kTable[static_cast<std::size_t>(option)];
}

bool Accepts(const OptionRow& row, int value)
{
    // Range first, then the row's own check if it has one. A value of 2 for a 0/1 option is
    // refused. Average 10 is refused by the range. An in-range Average still has to pass
    // IsAverage.
    return value >= row.minimum && value <= row.maximum && (!row.accepts || row.accepts(value));
}

Options::Options(QObject* parent)
    : QObject(parent)
{
    for (const OptionRow& row : kTable)
        m_values[Index(row.option)] = row.defaultValue;
}

bool Options::set(Option option, int value)
{
    // A refused value leaves the held value as it was, emits nothing and answers false.
    if (!Accepts(RowOf(option), value))
        return false;
    int& held = m_values[Index(option)];
    // Setting the value already held answers true but emits nothing, so listeners react only to
    // real changes.
    if (held == value)
        return true;
    held = value;
    // The value is stored before the signal goes out, so a receiver that reads the options sees
    // the new value.
    Q_EMIT changed(option, value);
    return true;
}

} // namespace tw
