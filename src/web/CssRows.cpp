/*
 * Shows Color #1 and Color #2 in ten CSS notations, one row per notation, with an editable field
 * and a copy button for each colour. A note appears when an entered colour had to be brought into
 * sRGB. Enter, Tab or leaving a field (via EntryRules) goes through confirm, which parses the text
 * and hands the colour to WorkingColors; the changed signal then rewrites that colour's fields
 * through show. Esc, caught in eventFilter, puts the colour's text back. m_taking marks a change
 * made by confirm so its clipping note survives; any other change clears the note. layOut shows
 * only the rows the options turn on.
 */
#include "web/CssRows.h"

#include "model/Options.h"
#include "model/WorkingColors.h"
#include "platform/Clipboard.h"
#include "widgets/Buttons.h"
#include "widgets/EntryRules.h"
#include "widgets/Prompts.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace tw {

namespace {

    // The names the controls carry: txtCssOklch / txtCssOklch2, cmdCssOklch / cmdCssOklch2.
    constexpr std::array<const char*, kCssRowCount> kControlNames { "Hex", "Rgb", "Hsl", "Hwb", "Lab", "Lch", "Oklab",
        "Oklch", "DisplayP3", "Srgb" };
    // Indexed by the notation's value, like kControlNames; the trailing colon is dropped again for
    // accessible names.
    constexpr std::array<const char*, kCssRowCount> kCaptions {
        "hex:", "rgb():", "hsl():", "hwb():", "lab():", "lch():", "oklab():", "oklch():", "display-p3:", "srgb:"
    };

    // Slot One uses index 0 and any other slot index 1, into fields, copy and m_clippedNotes.
    std::size_t IndexOf(ColorSlot slot)
    {
        return slot == ColorSlot::One ? 0 : 1;
    }

    // The enum's value is its row: the index into m_rows, kControlNames, kCaptions and the row
    // options.
    std::size_t IndexOf(core::CssNotation notation)
    {
        return static_cast<std::size_t>(notation);
    }

} // namespace

CssRows::CssRows(WorkingColors& colors, const Options& options, Services services, QWidget* parent)
    : QGroupBox(tr("CSS Color Values"), parent)
    , m_colors(colors)
    , m_services(services)
    , m_options(options)
{
    setObjectName(QStringLiteral("fraCss"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(2);
    auto* heading1 = new QLabel(tr("Color #1"), this);
    auto* heading2 = new QLabel(tr("Color #2"), this);
    grid->addWidget(heading1, 0, 1, 1, 2, Qt::AlignCenter);
    grid->addWidget(heading2, 0, 3, 1, 2, Qt::AlignCenter);

    // Wide enough for the longest text a row writes, "oklch(0.9999 0.3725 359.99)".
    const int fieldWidth = fontMetrics().horizontalAdvance(QStringLiteral("oklch(0.9999 0.3725 359.99)")) + 16;
    // Enter, Tab and leaving a field follow the rules of every code field.
    m_rules = new EntryRules({ [this](QLineEdit* edit, EntryRules::Key key) {
                                  // When the entry is accepted and the key was Enter, the whole
                                  // text is selected, so the next typing replaces it.
                                  const auto [slot, notation] = placeOf(edit);
                                  if (confirm(slot, notation) && key == EntryRules::Key::Enter)
                                      edit->selectAll();
                              },
                                 [this](QLineEdit* edit) { show(placeOf(edit).first); }, nullptr },
        this);
    for (const core::CssNotation notation : core::kCssNotations) {
        const std::size_t index = IndexOf(notation);
        Row& row = m_rows[index];
        const QString name = QString::fromLatin1(kControlNames[index]);
        row.caption = new QLabel(tr(kCaptions[index]), this);
        row.caption->setObjectName(QStringLiteral("lblCss") + name);
        grid->addWidget(row.caption, static_cast<int>(index) + 1, 0);
        for (const ColorSlot slot : { ColorSlot::One, ColorSlot::Two }) {
            const std::size_t s = IndexOf(slot);
            // Slot One's controls carry the bare name and slot Two's add "2", e.g. txtCssHex and
            // txtCssHex2.
            const QString suffix = slot == ColorSlot::One ? QString() : QStringLiteral("2");
            auto* edit = new QLineEdit(this);
            edit->setObjectName(QStringLiteral("txtCss") + name + suffix);
            edit->setMinimumWidth(fieldWidth);
            // The caption without its colon, e.g. "hex:" gives "Color #1 as CSS hex".
            edit->setAccessibleName(tr("Color #%1 as CSS %2").arg(s + 1).arg(tr(kCaptions[index]).chopped(1)));
            m_rules->add(edit);
            // Esc puts back the colour's text.
            edit->installEventFilter(this);
            row.fields[s] = edit;
            // The tooltip uses the lower-cased control name, e.g. "displayp3", not the caption.
            const QString tooltip = tr("Copy Color #%1 as CSS %2 to the clipboard").arg(s + 1).arg(name.toLower());
            // Small "C" buttons, as beside the code fields.
            row.copy[s] = MakeButton(this, "", QStringLiteral("C"), tooltip);
            row.copy[s]->setFixedSize(18, 20);
            row.copy[s]->setObjectName(QStringLiteral("cmdCss") + name + suffix);
            connect(
                row.copy[s], &QPushButton::clicked, this, [this, edit] { m_services.clipboard.setText(edit->text()); });
            // Colour #1 uses columns 1 and 2 and colour #2 columns 3 and 4, under the headings
            // spanning the same columns; row 0 holds the headings.
            const int column = s == 0 ? 1 : 3;
            grid->addWidget(edit, static_cast<int>(index) + 1, column);
            grid->addWidget(row.copy[s], static_cast<int>(index) + 1, column + 1);
        }
    }
    m_clipped = new QLabel(this);
    m_clipped->setObjectName(QStringLiteral("lblCssClipped"));
    m_clipped->setTextFormat(Qt::PlainText);
    m_clipped->setWordWrap(true);
    m_clipped->hide();
    // The note goes below the last notation row and spans all five columns.
    grid->addWidget(m_clipped, kCssRowCount + 1, 0, 1, 5);

    connect(&m_colors, &WorkingColors::changed, this, [this](ColorSlot slot) {
        // A colour that changes any other way than by its CSS entry is no longer the clipped one.
        if (!m_taking)
            m_clippedNotes[IndexOf(slot)].clear();
        // A hidden box is brought up to date by showEvent instead.
        if (isVisible())
            show(slot);
    });
    // Applies the row options once at construction.
    layOut();
}

void CssRows::showEvent(QShowEvent* event)
{
    QGroupBox::showEvent(event);
    show(ColorSlot::One);
    show(ColorSlot::Two);
}

QLineEdit* CssRows::field(ColorSlot slot, core::CssNotation notation) const
{
    return m_rows[IndexOf(notation)].fields[IndexOf(slot)];
}

QPushButton* CssRows::copyButton(ColorSlot slot, core::CssNotation notation) const
{
    return m_rows[IndexOf(notation)].copy[IndexOf(slot)];
}

void CssRows::show(ColorSlot slot)
{
    const bool set = m_colors.isSet(slot);
    const core::Rgb rgb = core::SplitColor(m_colors.color(slot));
    for (const core::CssNotation notation : core::kCssNotations) {
        QLineEdit* edit = field(slot, notation);
        // A colour picked outside sRGB shows as it was picked where the notation can hold it.
        const QString text
            = set ? QString::fromStdString(core::FormatCssColor(rgb, notation, m_colors.unmapped(slot))) : QString();
        // A field that already holds the text is left untouched.
        if (edit->text() != text)
            edit->setText(text);
        // Back to the start, so a long value shows its beginning.
        edit->setCursorPosition(0);
        copyButton(slot, notation)->setEnabled(set);
    }
    // The notes for both slots, one per line; the label hides when neither slot has one.
    QStringList notes;
    for (const QString& note : m_clippedNotes)
        if (!note.isEmpty())
            notes.append(note);
    m_clipped->setText(notes.join(u'\n'));
    m_clipped->setVisible(!notes.isEmpty());
}

bool CssRows::confirm(ColorSlot slot, core::CssNotation notation)
{
    QLineEdit* edit = field(slot, notation);
    const QString typed = edit->text();
    const core::Rgb rgb = core::SplitColor(m_colors.color(slot));
    // Text that still matches the current colour is accepted without parsing, so leaving an
    // untouched field neither takes the colour again nor clears its note.
    if (m_colors.isSet(slot)
        && typed == QString::fromStdString(core::FormatCssColor(rgb, notation, m_colors.unmapped(slot))))
        return true;
    const core::CssParse parse = core::ParseCssColor(typed.toStdString());
    // Unreadable text: the user is told why, and the field is rewritten from the colour.
    if (!parse.color) {
        Tell(m_services.prompter, window(),
            tr("\"%1\" is not a CSS color that can be read here. %2").arg(typed, MessageText(parse.error)),
            core::MessageIcon::Exclamation);
        // As in the other code fields, a refused entry is put back.
        show(slot);
        return false;
    }
    const core::ColorValue value = core::MakeColor(*parse.color);
    // The note quotes the trimmed entry, the slot number and the hex of the colour actually taken;
    // a parse that needed no clipping clears the slot's note.
    m_clippedNotes[IndexOf(slot)] = parse.clipped
        ? tr("%1 lies outside sRGB: Color #%2 is the nearest sRGB color, %3.")
              .arg(typed.trimmed())
              .arg(IndexOf(slot) + 1)
              .arg(QString::fromStdString(core::FormatCssColor(*parse.color, core::CssNotation::Hex)))
        : QString();
    // While m_taking is set, the changed handler keeps the note just written instead of clearing
    // it.
    m_taking = true;
    m_colors.take(slot, value);
    m_taking = false;
    return true;
}

// Linear search over every field of both slots; an edit that is not one of them asserts in debug
// builds and maps to slot One, hex otherwise.
std::pair<ColorSlot, core::CssNotation> CssRows::placeOf(const QLineEdit* edit) const
{
    for (const core::CssNotation notation : core::kCssNotations) {
        for (const ColorSlot slot : { ColorSlot::One, ColorSlot::Two }) {
            if (edit == field(slot, notation))
                return { slot, notation };
        }
    }
    Q_ASSERT_X(false, "CssRows::placeOf", "not a field of the rows");
    return { ColorSlot::One, core::CssNotation::Hex };
}

bool CssRows::eventFilter(QObject* watched, QEvent* event)
{
    // Esc in any watched line edit rewrites that slot's fields from its colour, dropping the
    // typing; returning true keeps the key from going any further.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            show(placeOf(edit).first);
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

void CssRows::layOut()
{
    bool any = false;
    for (const core::CssNotation notation : core::kCssNotations) {
        // The row option number is the notation's index.
        const bool shown = m_options.isOn(CssRowOption(static_cast<int>(IndexOf(notation))));
        Row& row = m_rows[IndexOf(notation)];
        row.caption->setVisible(shown);
        for (std::size_t s = 0; s < 2; ++s) {
            row.fields[s]->setVisible(shown);
            row.copy[s]->setVisible(shown);
        }
        any = any || shown;
    }
    // The whole group box hides when no row is turned on.
    setVisible(any);
}

} // namespace tw
