/*
 * Shows how Color #1 contrasts with Color #2: the WCAG 2 ratio, the APCA value, five pass/fail
 * grades, two previews with each colour as text on the other, and a Swap button. The constructor
 * lays out a grid: ratio and APCA in column 0, grades in columns 1 and 2, previews and Swap in
 * column 3. It also listens to WorkingColors::changed. refresh runs on that signal only while the
 * panel is visible, and again at each show, so a hidden panel catches up when it appears. While
 * either colour is unset, every value shows a dash and Swap is disabled.
 */
#include "web/ContrastPanel.h"

#include "core/Contrast.h"
#include "model/WorkingColors.h"
#include "widgets/Buttons.h"

#include <QGridLayout>
#include <QLabel>

namespace tw {

namespace {

    // An object name plus an untranslated caption; QT_TRANSLATE_NOOP marks the caption under this
    // class's context, so tr() in refresh can translate it at run time.
    struct Grade {
        const char* name;
        const char* caption;
    };
    // The order must match the passes array built in refresh.
    constexpr std::array<Grade, 5> kGrades { {
        { "lblAANormal", QT_TRANSLATE_NOOP("tw::ContrastPanel", "AA normal text") },
        { "lblAALarge", QT_TRANSLATE_NOOP("tw::ContrastPanel", "AA large text") },
        { "lblAAANormal", QT_TRANSLATE_NOOP("tw::ContrastPanel", "AAA normal text") },
        { "lblAAALarge", QT_TRANSLATE_NOOP("tw::ContrastPanel", "AAA large text") },
        { "lblNonText", QT_TRANSLATE_NOOP("tw::ContrastPanel", "Non-text (3:1)") },
    } };

    QColor ToQColor(core::ColorValue value)
    {
        const core::Rgb rgb = core::SplitColor(value);
        return QColor(rgb.red, rgb.green, rgb.blue);
    }

} // namespace

ContrastPanel::ContrastPanel(WorkingColors& colors, QWidget* parent)
    : QGroupBox(tr("Contrast of Color #1 on Color #2"), parent)
    , m_colors(colors)
{
    setObjectName(QStringLiteral("fraContrast"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(2);

    m_ratio = new QLabel(this);
    m_ratio->setObjectName(QStringLiteral("lblContrastRatio"));
    QFont big = m_ratio->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    m_ratio->setFont(big);
    m_ratio->setToolTip(tr("WCAG 2 contrast ratio, rounded down to two decimals"));
    // The ratio spans rows 0 and 1; APCA sits under it in row 2.
    grid->addWidget(m_ratio, 0, 0, 2, 1, Qt::AlignCenter);
    m_apca = new QLabel(this);
    m_apca->setObjectName(QStringLiteral("lblApca"));
    m_apca->setToolTip(tr("APCA lightness contrast of Color #1 as text on Color #2: positive for dark text on a "
                          "light background, negative for light text on a dark one"));
    grid->addWidget(m_apca, 2, 0, Qt::AlignCenter);

    for (std::size_t i = 0; i < kGrades.size(); ++i) {
        m_grades[i] = new QLabel(this);
        m_grades[i]->setObjectName(QString::fromLatin1(kGrades[i].name));
        // Three grades per column: i = 0..2 fill rows 0..2 of column 1, i = 3 goes to row 0 of
        // column 2 and i = 4 to row 1 of column 2.
        grid->addWidget(m_grades[i], static_cast<int>(i % 3), 1 + static_cast<int>(i / 3));
    }

    for (std::size_t i = 0; i < m_previews.size(); ++i) {
        auto* preview = new QLabel(i == 0 ? tr("Color #1 on Color #2") : tr("Color #2 on Color #1"), this);
        preview->setObjectName(i == 0 ? QStringLiteral("lblPreview1") : QStringLiteral("lblPreview2"));
        // Without auto-filled background, the Window colour set in refresh would not be painted
        // behind the text.
        preview->setAutoFillBackground(true);
        preview->setAlignment(Qt::AlignCenter);
        preview->setMargin(4);
        m_previews[i] = preview;
        grid->addWidget(preview, static_cast<int>(i), 3);
    }
    m_swap = MakeButton(this, "cmdSwap", tr("Swap"), tr("Swap Color #1 and Color #2"));
    grid->addWidget(m_swap, 2, 3);
    grid->setColumnStretch(3, 1);
    // Swap only exchanges the colours; the changed signal that follows refreshes the panel.
    connect(m_swap, &QPushButton::clicked, this, &ContrastPanel::swap);

    connect(&m_colors, &WorkingColors::changed, this, [this] {
        // Work is skipped while hidden; showEvent refreshes on the next show.
        if (isVisible())
            refresh();
    });
}

void ContrastPanel::showEvent(QShowEvent* event)
{
    QGroupBox::showEvent(event);
    refresh();
}

void ContrastPanel::swap()
{
    m_colors.swap();
}

void ContrastPanel::refresh()
{
    const bool both = m_colors.isSet(ColorSlot::One) && m_colors.isSet(ColorSlot::Two);
    m_swap->setEnabled(both);
    if (!both) {
        // An en dash stands for every value while a colour is missing.
        m_ratio->setText(QStringLiteral("\u2013"));
        m_apca->setText(tr("APCA Lc: \u2013"));
        for (std::size_t i = 0; i < kGrades.size(); ++i)
            m_grades[i]->setText(tr("%1: \u2013").arg(tr(kGrades[i].caption)));
        return;
    }
    const core::Rgb first = core::SplitColor(m_colors.color(ColorSlot::One));
    const core::Rgb second = core::SplitColor(m_colors.color(ColorSlot::Two));
    const double ratio = core::ContrastRatio(first, second);
    // Two decimals of the shown ratio, e.g. a shown value of 4.5 reads "4.50:1".
    m_ratio->setText(QStringLiteral("%1:1").arg(core::ShownContrastRatio(ratio), 0, 'f', 2));
    // One decimal; the sign follows the polarity described in the tooltip.
    m_apca->setText(tr("APCA Lc: %1").arg(core::ApcaContrast(first, second), 0, 'f', 1));
    // Grades come from the unrounded ratio, not from the shown one.
    const core::ContrastGrades grades = core::GradeContrast(ratio);
    const bool passes[] { grades.aaNormal, grades.aaLarge, grades.aaaNormal, grades.aaaLarge, grades.nonText };
    for (std::size_t i = 0; i < kGrades.size(); ++i)
        m_grades[i]->setText(
            tr("%1: %2").arg(tr(kGrades[i].caption), passes[i] ? tr("\u2713 Pass") : tr("\u2717 Fail")));
    const QColor colors[] { ToQColor(m_colors.color(ColorSlot::One)), ToQColor(m_colors.color(ColorSlot::Two)) };
    for (std::size_t i = 0; i < m_previews.size(); ++i) {
        QPalette palette = m_previews[i]->palette();
        palette.setColor(QPalette::WindowText, colors[i]);
        // Preview i paints colors[i] on colors[1 - i]: preview 0 is #1 on #2 and preview 1 is #2
        // on #1.
        palette.setColor(QPalette::Window, colors[1 - i]);
        m_previews[i]->setPalette(palette);
    }
}

} // namespace tw
