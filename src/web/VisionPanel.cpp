/*
 * Fills the "Names and Color Vision" box: the nearest colour name of each working colour, and for
 * each of four simulated colour visions a sample of Color #1 on Color #2 as seen, with the
 * contrast ratio of that pair. The constructor lays everything out on one grid; refresh recomputes
 * every label from WorkingColors, on each colour change while visible and again in showEvent.
 * Entry i of kVisions, of core::kColorVisions and of the contrast result's simulated array
 * describe the same vision, so the three must keep the same order.
 */
#include "web/VisionPanel.h"

#include "core/ColorNames.h"
#include "core/ColorVision.h"
#include "core/Contrast.h"
#include "model/WorkingColors.h"

#include <QGridLayout>
#include <QLabel>

namespace tw {

namespace {

    // name is untranslated and goes into object names; caption and description are marked with
    // QT_TRANSLATE_NOOP under the context tw::VisionPanel so that tr() in VisionPanel finds their
    // translations.
    struct Vision {
        const char* name;
        const char* caption;
        const char* description;
    };
    // Sized from core::kColorVisions so that entry i labels vision kColorVisions[i].
    constexpr std::array<Vision, core::kColorVisions.size()> kVisions { {
        { "Protanopia", QT_TRANSLATE_NOOP("tw::VisionPanel", "Protanopia"),
            QT_TRANSLATE_NOOP("tw::VisionPanel", "No red-sensitive cones") },
        { "Deuteranopia", QT_TRANSLATE_NOOP("tw::VisionPanel", "Deuteranopia"),
            QT_TRANSLATE_NOOP("tw::VisionPanel", "No green-sensitive cones") },
        { "Tritanopia", QT_TRANSLATE_NOOP("tw::VisionPanel", "Tritanopia"),
            QT_TRANSLATE_NOOP("tw::VisionPanel", "No blue-sensitive cones") },
        { "Achromatopsia", QT_TRANSLATE_NOOP("tw::VisionPanel", "Achromatopsia"),
            QT_TRANSLATE_NOOP("tw::VisionPanel", "No color vision: lightness only") },
    } };

    QColor ToQColor(core::Rgb rgb)
    {
        return QColor(rgb.red, rgb.green, rgb.blue);
    }

    QString Ratio(double ratio)
    {
        // Formats the value core::ShownContrastRatio gives with two decimals: a shown value of 4.5
        // reads "4.50:1".
        return QStringLiteral("%1:1").arg(core::ShownContrastRatio(ratio), 0, 'f', 2);
    }

} // namespace

VisionPanel::VisionPanel(WorkingColors& colors, QWidget* parent)
    : QGroupBox(tr("Names and Color Vision"), parent)
    , m_colors(colors)
{
    setObjectName(QStringLiteral("fraVision"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(2);

    for (std::size_t i = 0; i < m_names.size(); ++i) {
        // Row 0 holds Color #1's caption in column 0 with its name across columns 1–2, and Color
        // #2's caption in column 3 with its name across 4–5.
        auto* caption = new QLabel(i == 0 ? tr("Color #1:") : tr("Color #2:"), this);
        m_names[i] = new QLabel(this);
        m_names[i]->setObjectName(i == 0 ? QStringLiteral("lblName1") : QStringLiteral("lblName2"));
        m_names[i]->setTextFormat(Qt::PlainText);
        m_names[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_names[i]->setToolTip(tr("The nearest CSS or xkcd color name, and its distance in OKLab (ΔE OK)"));
        caption->setBuddy(m_names[i]);
        // The names side by side, then the four ways of seeing two by two.
        grid->addWidget(caption, 0, 3 * static_cast<int>(i));
        grid->addWidget(m_names[i], 0, 3 * static_cast<int>(i) + 1, 1, 2);
    }

    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        // Two visions per grid row: i = 0 and 1 fill row 1 at columns 0 and 3, i = 2 and 3 fill
        // row 2; each takes caption, preview and ratio in three adjacent columns.
        const int row = 1 + static_cast<int>(i / 2);
        const int column = 3 * static_cast<int>(i % 2);
        auto* caption = new QLabel(tr(kVisions[i].caption), this);
        caption->setToolTip(tr(kVisions[i].description));
        Row& shown = m_rows[i];
        shown.preview = new QLabel(tr("Color #1 on Color #2"), this);
        shown.preview->setObjectName(QStringLiteral("lblSeen%1").arg(QLatin1String(kVisions[i].name)));
        // Without autoFillBackground the label would not paint the Window colour that refresh sets
        // to the second colour as seen.
        shown.preview->setAutoFillBackground(true);
        shown.preview->setAlignment(Qt::AlignCenter);
        shown.preview->setMargin(2);
        shown.preview->setAccessibleName(tr("%1: Color #1 on Color #2 as seen").arg(tr(kVisions[i].caption)));
        shown.ratio = new QLabel(this);
        shown.ratio->setObjectName(QStringLiteral("lblRatio%1").arg(QLatin1String(kVisions[i].name)));
        grid->addWidget(caption, row, column);
        grid->addWidget(shown.preview, row, column + 1);
        grid->addWidget(shown.ratio, row, column + 2);
    }
    // Only the two preview columns stretch, so the samples take the spare width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);

    // The changed slot is ignored; refresh redraws both names and all four rows.
    connect(&m_colors, &WorkingColors::changed, this, [this] {
        if (isVisible())
            refresh();
    });
}

void VisionPanel::showEvent(QShowEvent* event)
{
    QGroupBox::showEvent(event);
    refresh();
}

void VisionPanel::refresh()
{
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        const ColorSlot slot = i == 0 ? ColorSlot::One : ColorSlot::Two;
        // An unset colour shows an en dash in place of a name.
        if (!m_colors.isSet(slot)) {
            m_names[i]->setText(QStringLiteral("\u2013"));
            continue;
        }
        const core::ColorName name = core::NearestColorName(core::SplitColor(m_colors.color(slot)));
        const QString text = QString::fromUtf8(name.name.data(), static_cast<qsizetype>(name.name.size()));
        // An exact match shows the bare name; otherwise it gets an approximately-equal sign and
        // the OKLab distance as core::FormatDeltaE writes it.
        m_names[i]->setText(name.exact
                ? text
                : tr("\u2248 %1, \u0394E %2").arg(text, QString::fromStdString(core::FormatDeltaE(name.deltaE))));
    }

    const bool both = m_colors.isSet(ColorSlot::One) && m_colors.isSet(ColorSlot::Two);
    const core::Rgb first = core::SplitColor(m_colors.color(ColorSlot::One));
    const core::Rgb second = core::SplitColor(m_colors.color(ColorSlot::Two));
    // The contrasts for all visions come from one call per refresh, made before the rows are
    // walked.
    const core::ContrastUnderVision contrast = core::CompareContrastUnderVision(first, second);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const Row& shown = m_rows[i];
        shown.preview->setVisible(both);
        // Without both colours the samples are hidden and each ratio shows an en dash.
        if (!both) {
            shown.ratio->setText(QStringLiteral("\u2013"));
            continue;
        }
        const core::ColorVision vision = core::kColorVisions[i];
        QPalette palette = shown.preview->palette();
        // The text takes Color #1 and the background Color #2, each put through the same
        // simulation, so the sample shows the pair as that vision sees it.
        palette.setColor(QPalette::WindowText, ToQColor(core::SimulateColorVision(first, vision)));
        palette.setColor(QPalette::Window, ToQColor(core::SimulateColorVision(second, vision)));
        shown.preview->setPalette(palette);
        const core::SimulatedContrast& seen = contrast.simulated[i];
        // A ratio flagged belowThreshold is followed by a warning sign and "below" with
        // contrast.threshold, so the user sees which vision loses the contrast the pair has as it
        // is.
        shown.ratio->setText(seen.belowThreshold
                ? tr("%1 \u26a0 below %2:1").arg(Ratio(seen.ratio), QString::number(contrast.threshold))
                : Ratio(seen.ratio));
    }
}

} // namespace tw
