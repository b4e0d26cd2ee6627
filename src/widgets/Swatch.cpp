/*
 * Paints a fixed-size box in its colour value, with a frame that leaves out joined edges, and lays
 * an optional "Empty" label inside that frame. Press and double-click are passed on as signals
 * after the base handling. The accessible description follows the colour set.
 */
#include "widgets/Swatch.h"

#include "platform/ColorConversion.h"
#include "widgets/BoxFrame.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace tw {

Swatch::Swatch(QWidget* parent)
    : QWidget(parent)
{
    // The 48-pixel size is only the start: another caller may set a different fixed size, for
    // example 49 when the boxes stand apart.
    setFixedSize(48, 48);
    setFocusPolicy(Qt::ClickFocus);
    // paintEvent fills the whole rect, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Swatch::setColor(core::ColorValue color)
{
    // m_color starts at 0, so a first setColor(0) would match it. The empty-description test lets
    // that first call still set the description.
    if (color == m_color && !accessibleDescription().isEmpty())
        return;
    m_color = color;
    // A screen reader says the colour the box shows.
    const core::Rgb rgb = core::SplitColor(color);
    setAccessibleDescription(tr("Red %1, green %2, blue %3").arg(rgb.red).arg(rgb.green).arg(rgb.blue));
    update();
}

QLabel* Swatch::addEmptyLabel(const QString& objectName)
{
    m_emptyLabel = new QLabel(tr("Empty"), this);
    m_emptyLabel->setObjectName(objectName);
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->setAutoFillBackground(true);
    m_emptyLabel->setGeometry(labelArea());
    return m_emptyLabel;
}

bool Swatch::isEmptyShown() const
{
    // False when addEmptyLabel was never called.
    return m_emptyLabel && !m_emptyLabel->isHidden();
}

QImage Swatch::image() const
{
    QImage picture(size(), QImage::Format_RGB32);
    // A uniform fill of the colour at the widget's size, without the frame that paintEvent draws.
    picture.fill(platform::ToQColor(m_color));
    return picture;
}

QSize Swatch::sizeHint() const
{
    return { 48, 48 };
}

void Swatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor color = platform::ToQColor(m_color);
    painter.fillRect(rect(), color);
    // Drawn over the fill, so the frame takes its colours from the box and the window background
    // and skips the edges in m_joined.
    DrawBoxFrame(painter, rect(), color, palette().color(QPalette::Window), m_joined);
}

void Swatch::setJoinedEdges(Qt::Edges edges)
{
    m_joined = edges;
    update();
}

void Swatch::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    Q_EMIT pressed(event->button());
}

void Swatch::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    Q_EMIT doubleClicked();
}

QRect Swatch::labelArea() const
{
    // Inside the box's frame, so that an empty box stays outlined.
    return rect().adjusted(1, 1, -1, -1);
}

void Swatch::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Keeps the label one pixel inside the frame after any resize, such as 48 to 49.
    if (m_emptyLabel)
        m_emptyLabel->setGeometry(labelArea());
}

} // namespace tw
