#pragma once
#include <QProxyStyle>

namespace tw {

// The desktop's style, with check box and radio indicators that stay visible on every window colour: where the
// indicator's fill hardly differs from the window behind it (a dark scheme, a dark palette), the style's own
// outline, a shade of that window, cannot be seen either, and the indicator gets an outline in the window's text
// colour.
class IndicatorStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(
        PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override;
};

} // namespace tw
