#pragma once
#include <QObject>

#include <array>
#include <span>

namespace tw {

// Every option the program keeps between runs. The rows of the table below give each its place in the settings
// file; the views (menu check marks, the frames, the schemes) follow Options::changed.
enum class Option {
    Expand, // "Expand": the precision slides shown
    NotifyCorrections, // Options > Notify When Correcting Codes
    HighlightCorrections, // Options > Highlight Corrected Codes
    Zoom, // the magnifier's zoom, an index into core::kZoomPercents
    Grid, // the magnifier's pixel grid
    Crosshair, // the magnifier's box round the pixel picked
    SelectAllOnClick, // the hidden key's "select the whole code on a click"
    Freeze, // Options > Freeze Screen While Picking
    Average, // Options > Pick Average: the side of the square, 1, 3, 5 or 9
    Stick, // Options > Stick Color Boxes Together
    OnTop, // Options > Always on Top
    Compact, // Options > Compact Mode
    Transparency, // 0 (very high) .. 4 (none)
    Scheme, // 0 .. core::kSchemeCount - 1
    WebSection, // the contrast, CSS and template section shown
    CodeRow0, // the six code rows of Options > Visible Color Codes, RGB first
    CodeRow1,
    CodeRow2,
    CodeRow3,
    CodeRow4,
    CodeRow5,
    CssRow0, // the ten CSS rows, in the order of core::kCssNotations
    CssRow1,
    CssRow2,
    CssRow3,
    CssRow4,
    CssRow5,
    CssRow6,
    CssRow7,
    CssRow8,
    CssRow9,
    ConvertPicks, // Options > Color Management: picks converted from the monitor's profile to sRGB (else display
                  // values)
    Simulate, // Options > Simulate in Magnifier: the magnifier's view as seen with a colour-vision deficiency, 0 for
              // none, else 1 + its index in core::kColorVisions (a view only: picks are never simulated)
};
inline constexpr int kOptionCount = static_cast<int>(Option::Simulate) + 1;
inline constexpr int kCodeRowOptions = 6;
inline constexpr int kCssRowOptions = 10;

// row: 0..5 and 0..7.
inline Option CodeRowOption(int row)
{
    return static_cast<Option>(static_cast<int>(Option::CodeRow0) + row);
}
inline Option CssRowOption(int row)
{
    return static_cast<Option>(static_cast<int>(Option::CssRow0) + row);
}

// How a value is spelt in the settings file.
enum class StoredAs {
    TrueFalse, // "True" / "False"; anything else reads as False
    ZeroOne, // "1" / "0"; anything else reads as the default
    Number, // a decimal number the row accepts; anything else reads as the default
    // One key per value, key and the value appended ("trans0" .. "trans4"), "True" on the chosen one; the first
    // of them stored as "True" wins, none gives the default.
    OneTrueOfKeys,
};

// When a change reaches the settings file: with the others at shutdown, or at once.
enum class WrittenAt { AtShutdown, AtOnce };

struct OptionRow {
    Option option;
    const char* section;
    const char* key;
    StoredAs stored;
    int defaultValue;
    // The values the option takes: minimum..maximum, and of those only what accepts() takes where it is set.
    int minimum;
    int maximum;
    bool (*accepts)(int value);
    WrittenAt written;
    // A second key a true/false value is also written under, in the same form, for readers of the file that know the
    // option by it. It is never read: the key itself always decides.
    const char* alsoWrittenAs = nullptr;
};

// The table, one row per option in the order of Option.
std::span<const OptionRow> OptionTable();
const OptionRow& RowOf(Option option);
bool Accepts(const OptionRow& row, int value);

// The options' values. set() is the one way they change; a value the option does not take is refused (the
// old value stays), and setting the value it has signals nothing.
class Options : public QObject {
    Q_OBJECT
public:
    // Every option starts at its default.
    explicit Options(QObject* parent = nullptr);

    int value(Option option) const { return m_values[Index(option)]; }
    bool isOn(Option option) const { return value(option) != 0; }

    // False when the option does not take value.
    bool set(Option option, int value);
    bool setOn(Option option, bool on) { return set(option, on ? 1 : 0); }

Q_SIGNALS:
    void changed(tw::Option option, int value);

private:
    static std::size_t Index(Option option) { return static_cast<std::size_t>(option); }

    std::array<int, kOptionCount> m_values {};
};

} // namespace tw
