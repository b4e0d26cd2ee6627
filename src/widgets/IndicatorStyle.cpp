/*
 * Draws check box and radio indicators through the proxied style, then adds an outline in the
 * window text colour. The outline is drawn only when the contrast ratio between the palette's Base
 * and Window colours is below 1.5.
 */
#include "widgets/IndicatorStyle.h"

#include "core/Contrast.h"

#include <QPainter>
#include <QStyleOption>

namespace tw {

namespace {

    core::Rgb ToRgb(const QColor& color)
    {
        return { color.red(), color.green(), color.blue() };
    }

    // Below this ratio between the indicator's fill and the window, the box does not stand out.
    constexpr double kVisibleRatio = 1.5;

} // namespace

void IndicatorStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if ((element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton) || !option)
        return;
    const QPalette& palette = option->palette;
    if (core::ContrastRatio(ToRgb(palette.color(QPalette::Base)), ToRgb(palette.color(QPalette::Window)))
        >= kVisibleRatio)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, element == PE_IndicatorRadioButton);
    painter->setPen(palette.color(QPalette::WindowText));
    painter->setBrush(Qt::NoBrush);
    // The half-pixel inset puts a one-pixel pen on pixel centres inside the indicator's rectangle.
    // Only the circle is antialiased.
    const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    if (element == PE_IndicatorRadioButton)
        painter->drawEllipse(box);
    else
        painter->drawRect(box);
    painter->restore();
}

} // namespace tw
