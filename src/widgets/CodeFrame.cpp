/*
 * Builds the group box of code fields for one of the two working colours: ten line edits with
 * captions, spin buttons beside the six RGB and HSL fields, and one copy button per row. The
 * constructor names every control from tables indexed by CodeField and CodeRow, sizes the fields
 * to their widest text, lays the rows out in a grid and chains the Tab order. show() writes the
 * notation texts and paints the RGB fields in their channel colours. setRowShown() hides or shows
 * a whole row, and rowShown() reads that back from the row's copy button.
 */
#include "widgets/CodeFrame.h"

#include <QColor>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <optional>

namespace tw {

namespace {

    // The object names the constructor gives one field's line edit, caption and spin button.
    struct FieldNames {
        const char* field;
        const char* caption;
        const char* spin; // nullptr for the hex fields
    };

    // Indexed by CodeField.
    constexpr std::array<FieldNames, kCodeFieldCount> kFieldNames1 { {
        { "txtRed", "Label1", "vsRed" },
        { "txtGreen", "Label2", "vsGreen" },
        { "txtBlue", "Label3", "vsBlue" },
        { "txtHue", "Label17", "vsHue" },
        { "txtSat", "Label18", "vsSat" },
        { "txtLum", "Label19", "vsLum" },
        { "txtHex", "Label4", nullptr },
        { "txtVBHex", "Label22", nullptr },
        { "txtDelphi", "Label21", nullptr },
        { "txtC", "Label24", nullptr },
    } };
    // Same layout as kFieldNames1, for the second colour's frame; the constructor picks one table
    // by slot.
    constexpr std::array<FieldNames, kCodeFieldCount> kFieldNames2 { {
        { "txtRed2", "Label7", "vsRed2" },
        { "txtGreen2", "Label8", "vsGreen2" },
        { "txtBlue2", "Label9", "vsBlue2" },
        { "txtHue2", "Label28", "vsHue2" },
        { "txtSat2", "Label27", "vsSat2" },
        { "txtLum2", "Label26", "vsLum2" },
        { "txtHex2", "Label14", nullptr },
        { "txtVBHex2", "Label25", nullptr },
        { "txtDelphi2", "Label31", nullptr },
        { "txtC2", "Label29", nullptr },
    } };
    // Untranslated caption sources shared by both frames. tr() looks them up at construction, and
    // the accessible names reuse them without their final character.
    constexpr std::array<const char*, kCodeFieldCount> kCaptions {
        "Red:", "Green:", "Blue:", "Hue:", "Sat:", "Lum:", "HTML Hex:", "VB Hex:", "Delphi Hex:", "C++ Hex:"
    };

    // The object names of one row's copy button in each frame, and the tooltip source both frames
    // share.
    struct RowNames {
        const char* button1;
        const char* button2;
        const char* tooltip;
    };
    // Indexed by CodeRow.
    constexpr std::array<RowNames, kCodeRowCount> kRowNames { {
        { "Command13", "Command16", "Copy RGB value to the clipboard" },
        { "Command14", "Command15", "Copy HSL value to the clipboard" },
        { "Command7", "Command12", "Copy C++ Hex value to the clipboard" },
        { "Command6", "Command11", "Copy Delphi Hex value to the clipboard" },
        { "Command3", "Command8", "Copy HTML value to the clipboard" },
        { "Command5", "Command10", "Copy VB Hex value to the clipboard" },
    } };

    // The hex field of each hex row, in CodeRow order from CodeRow::Cpp on. Entry r belongs to row
    // r + 2, which also gives its copy button and its place in the Tab chain.
    constexpr CodeField kHexFieldOfRow[] = { CodeField::Cpp, CodeField::Delphi, CodeField::Html, CodeField::Vb };

    // The width a field needs to show text whole in its own font, with the frame and margins of the style.
    int FieldWidthFor(const QLineEdit* edit, const QString& text)
    {
        // For "255" with an advance of 21 pixels, a frame of 1 and no text margins, the width is
        // 21 + 2 + 0 + 4 + 2 = 29, which the spin fields then raise to their floor of 34.
        const QFontMetrics metrics = edit->fontMetrics();
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        const QMargins margins = edit->textMargins();
        // QLineEdit keeps two pixels on each side inside its frame, and room for the cursor.
        return metrics.horizontalAdvance(text) + 2 * frame + margins.left() + margins.right() + 2 * 2 + 2;
    }

    // The widest hex digit in a field's font.
    QChar WidestHexDigit(const QLineEdit* edit)
    {
        const QFontMetrics metrics = edit->fontMetrics();
        // The digit is replaced only by a strictly wider one, so among equal widths the earliest
        // in 0–9, A–F is kept.
        QChar widest = u'0';
        int widestAdvance = metrics.horizontalAdvance(widest);
        for (const QChar digit : QStringLiteral("123456789ABCDEF")) {
            const int advance = metrics.horizontalAdvance(digit);
            if (advance > widestAdvance) {
                widest = digit;
                widestAdvance = advance;
            }
        }
        return widest;
    }

    // The longest text a hex field shows: its prefix, six of the widest hex digit, its suffix.
    QString LongestCode(QChar widest, CodeField field)
    {
        const QString digits(6, widest);
        // The Delphi form comes out as nine characters, "$00" and six digits. CodeField::Cpp, and
        // any other field, falls to the "0x" form.
        switch (field) {
        case CodeField::Html:
            return u'#' + digits;
        case CodeField::Vb:
            return QStringLiteral("&H") + digits + u'&';
        case CodeField::Delphi:
            return QStringLiteral("$00") + digits;
        default:
            return QStringLiteral("0x") + digits;
        }
    }

    QScrollBar* MakeSpinButton(QWidget* parent, const char* name)
    {
        // Up steps +1, down steps -1; the handler puts the value back to 0 after every step.
        auto* spin = new QScrollBar(Qt::Vertical, parent);
        spin->setObjectName(QString::fromLatin1(name));
        // Only three values are allowed, so one click can move just one step away from the resting
        // 0.
        spin->setRange(-1, 1);
        spin->setValue(0);
        // Inverted so that the up arrow moves toward the maximum, which a vertical scroll bar
        // otherwise puts at the bottom.
        spin->setInvertedAppearance(true);
        spin->setInvertedControls(true);
        // Without focus, a click on it does not take the focus from the field being edited, and
        // Tab skips it.
        spin->setFocusPolicy(Qt::NoFocus);
        spin->setFixedSize(12, 22);
        return spin;
    }

} // namespace

CodeFrame::CodeFrame(ColorSlot slot, QWidget* parent)
    : QGroupBox(parent)
    , m_slot(slot)
{
    // Slot One selects the first table and names; any other slot builds the second frame.
    const bool first = slot == ColorSlot::One;
    setObjectName(first ? QStringLiteral("Frame1") : QStringLiteral("Frame2"));
    setTitle(first ? tr("Color #1 Code Values") : tr("Color #2 Code Values"));
    const auto& names = first ? kFieldNames1 : kFieldNames2;

    // The inner panel carries the rows; the colour schemes paint it with the frame.
    auto* panel = new QWidget(this);
    panel->setObjectName(first ? QStringLiteral("Picture2") : QStringLiteral("Picture3"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(panel);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(2);

    // Every field has the frame's font: the widest digit is looked for once.
    std::optional<QChar> widest;
    for (int i = 0; i < kCodeFieldCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Each caption and edit is stored at its field's index, so field(), caption() and the
        // layout below find them by CodeField.
        auto* caption = new QLabel(tr(kCaptions[index]), panel);
        caption->setObjectName(QString::fromLatin1(names[index].caption));
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(QString::fromLatin1(names[index].field));
        m_captions[index] = caption;
        m_fields[index] = edit;
        // "Red of Color #1": the caption without its colon, and the colour it serves.
        const QString what = tr(kCaptions[index]).chopped(1) + (first ? tr(" of Color #1") : tr(" of Color #2"));
        edit->setAccessibleName(what);
        // Only the first six fields (RGB and HSL) have a spin name, which keeps every index within
        // the six slots of m_spinButtons.
        if (names[index].spin) {
            m_spinButtons[index] = MakeSpinButton(panel, names[index].spin);
            m_spinButtons[index]->setAccessibleName(tr("Step %1").arg(what));
            // Spin fields get a fixed width that fits three digits, at least 34 pixels. Hex fields
            // get only a minimum, so their row's stretch can widen them.
            edit->setFixedWidth(std::max(34, FieldWidthFor(edit, QStringLiteral("255"))));
            edit->setMaxLength(32);
        } else {
            // The widest digit is computed on the first hex field (index 6) and reused for the
            // other three.
            if (!widest)
                widest = WidestHexDigit(edit);
            edit->setMinimumWidth(FieldWidthFor(edit, LongestCode(*widest, static_cast<CodeField>(i))));
        }
        // Only the first colour's RGB fields carry this tooltip.
        if (first && IsRgbField(static_cast<CodeField>(i)))
            edit->setToolTip(tr("Press Enter to confirm a new color code value"));
    }

    // Buttons are stored in CodeRow order, so copyButton(row) and kHexFieldOfRow line up with
    // them.
    for (int r = 0; r < kCodeRowCount; ++r) {
        const auto& row = kRowNames[static_cast<std::size_t>(r)];
        auto* button = new QPushButton(QStringLiteral("C"), panel);
        button->setObjectName(QString::fromLatin1(first ? row.button1 : row.button2));
        button->setToolTip(tr(row.tooltip));
        button->setAccessibleName(tr(row.tooltip) + (first ? tr(" (Color #1)") : tr(" (Color #2)")));
        button->setFixedSize(18, 20);
        button->setFocusPolicy(Qt::NoFocus);
        m_copyButtons[static_cast<std::size_t>(r)] = button;
    }

    // Rows top-down: RGB and HSL take two grid rows (captions over each field with its spin button); a hex
    // row is its caption beside its field. Every row ends in its copy button in the last column.
    int gridRow = 0;
    // The first pass (first3 = 0) puts Red, Green and Blue in columns 0 to 2 at grid rows 0 and 1.
    // The second (first3 = 3) puts Hue, Sat and Lum at rows 2 and 3, leaving gridRow at 4 for the
    // hex rows.
    for (const int first3 : { 0, 3 }) {
        for (int i = 0; i < 3; ++i) {
            const auto index = static_cast<std::size_t>(first3 + i);
            auto* unit = new QHBoxLayout;
            unit->setSpacing(0);
            unit->addWidget(m_fields[index]);
            // With spacing 0 the spin button sits flush against its field.
            unit->addWidget(m_spinButtons[index]);
            grid->addWidget(m_captions[index], gridRow, i);
            grid->addLayout(unit, gridRow + 1, i);
        }
        // Button 0 is CodeRow::Rgb and button 1 is CodeRow::Hsl; each sits on its fields' line,
        // not its captions' line.
        grid->addWidget(m_copyButtons[first3 == 0 ? 0 : 1], gridRow + 1, 3);
        gridRow += 2;
    }
    // Each hex row spans columns 0 to 2 and takes copy button r + 2, its CodeRow. The field has
    // stretch 1, so it fills whatever the 70-pixel caption leaves.
    for (int r = 0; r < 4; ++r) {
        const auto index = static_cast<std::size_t>(kHexFieldOfRow[r]);
        auto* row = new QHBoxLayout;
        row->setSpacing(2);
        m_captions[index]->setMinimumWidth(70);
        row->addWidget(m_captions[index]);
        row->addWidget(m_fields[index], 1);
        grid->addLayout(row, gridRow, 0, 1, 3);
        grid->addWidget(m_copyButtons[static_cast<std::size_t>(r + 2)], gridRow, 3);
        ++gridRow;
    }

    // Tab follows the rows as they stand: RGB, HSL, then the hex rows top-down. A hidden row is skipped.
    QWidget* previous = m_fields[0];
    // Red begins the chain, so the list starts at Green. The hex fields follow in row order,
    // matching firstField() and lastField().
    const CodeField order[] = { CodeField::Green, CodeField::Blue, CodeField::Hue, CodeField::Sat, CodeField::Lum,
        kHexFieldOfRow[0], kHexFieldOfRow[1], kHexFieldOfRow[2], kHexFieldOfRow[3] };
    for (const CodeField next : order) {
        setTabOrder(previous, field(next));
        previous = field(next);
    }
}

void CodeFrame::setRowShown(CodeRow row, bool shown)
{
    // Hidden widgets take no room in their layouts, which lets the rows below move up.
    for (const CodeField each : fieldsOfRow(row)) {
        field(each)->setVisible(shown);
        caption(each)->setVisible(shown);
        if (QScrollBar* spin = spinButton(each))
            spin->setVisible(shown);
    }
    copyButton(row)->setVisible(shown);
}

bool CodeFrame::rowShown(CodeRow row) const
{
    // isHidden() is used rather than isVisible(), so the answer reflects setRowShown() even while
    // the frame itself is not on screen.
    return !copyButton(row)->isHidden();
}

QLineEdit* CodeFrame::firstField() const
{
    return field(CodeField::Red);
}

QLineEdit* CodeFrame::lastField() const
{
    return field(kHexFieldOfRow[3]);
}

QScrollBar* CodeFrame::spinButton(CodeField field) const
{
    const auto index = static_cast<std::size_t>(field);
    // Hex fields have indices 6 to 9, past the six spin slots, so they get nullptr.
    return index < m_spinButtons.size() ? m_spinButtons[index] : nullptr;
}

const std::string& NotationOf(const core::Notations& notations, CodeField field)
{
    // CodeField::Cpp breaks out to the return below, which also serves any value outside the enum,
    // so every path returns a reference.
    switch (field) {
    case CodeField::Red:
        return notations.red;
    case CodeField::Green:
        return notations.green;
    case CodeField::Blue:
        return notations.blue;
    case CodeField::Hue:
        return notations.hue;
    case CodeField::Sat:
        return notations.sat;
    case CodeField::Lum:
        return notations.lum;
    case CodeField::Html:
        return notations.html;
    case CodeField::Vb:
        return notations.vb;
    case CodeField::Delphi:
        return notations.delphi;
    case CodeField::Cpp:
        break;
    }
    return notations.cpp;
}

void CodeFrame::show(const core::Notations& notations)
{
    for (int i = 0; i < kCodeFieldCount; ++i) {
        const auto which = static_cast<CodeField>(i);
        QLineEdit* edit = field(which);
        const QString text = QString::fromStdString(NotationOf(notations, which));
        // Writing an unchanged text would still reset the cursor and emit signals.
        if (edit->text() != text)
            edit->setText(text);
        // toInt() gives 0 for a text that is not a number, so such a field is painted black.
        if (IsRgbField(which))
            paintChannel(which, text.toInt());
    }
}

void CodeFrame::paintChannel(CodeField which, int channel)
{
    QLineEdit* edit = field(which);
    const QColor background = ChannelColor(which, channel);
    QPalette palette = edit->palette();
    // An unchanged colour returns before setPalette(), so repeated show() calls cause no palette
    // change.
    if (palette.color(QPalette::Base) == background)
        return;
    palette.setColor(QPalette::Base, background);
    // The number must stay readable on a dark channel colour.
    palette.setColor(QPalette::Text, channel < 128 ? Qt::white : Qt::black);
    edit->setPalette(palette);
}

QColor CodeFrame::ChannelColor(CodeField field, int channel)
{
    switch (field) {
    case CodeField::Red:
        return QColor(channel, 0, 0);
    case CodeField::Green:
        return QColor(0, channel, 0);
    // Blue, and any field that is not Red or Green, gets the blue channel.
    default:
        return QColor(0, 0, channel);
    }
}

std::vector<CodeField> CodeFrame::fieldsOfRow(CodeRow row)
{
    switch (row) {
    case CodeRow::Rgb:
        return { CodeField::Red, CodeField::Green, CodeField::Blue };
    case CodeRow::Hsl:
        return { CodeField::Hue, CodeField::Sat, CodeField::Lum };
    case CodeRow::Cpp:
        return { CodeField::Cpp };
    case CodeRow::Delphi:
        return { CodeField::Delphi };
    case CodeRow::Html:
        return { CodeField::Html };
    case CodeRow::Vb:
        return { CodeField::Vb };
    }
    // This is reached only for a value outside CodeRow, and gives an empty list.
    return {};
}

} // namespace tw
