/*
 * Draws the one-pixel outline of a colour box in black, white or grey, whichever has a weighted
 * lightness farthest from the nearer of the box colour and the background. DrawBoxFrame takes its
 * pen colour from BoxFrameColor and leaves out the joined edges.
 */
#include "widgets/BoxFrame.h"

#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

    double Lightness(const QColor& color)
    {
        return 0.299 * color.red() + 0.587 * color.green() + 0.114 * color.blue();
    }

} // namespace

// Each candidate is scored by its smaller distance. For a white box on black, black and white both
// score 0 and grey scores 127, so grey wins; on a tie the earlier candidate stays.
QColor BoxFrameColor(const QColor& box, const QColor& background)
{
    const QColor candidates[] = { QColor(0, 0, 0), QColor(255, 255, 255), QColor(128, 128, 128) };
    QColor best = candidates[0];
    double bestDistance = -1;
    for (const QColor& candidate : candidates) {
        const double distance = std::min(
            std::abs(Lightness(candidate) - Lightness(box)), std::abs(Lightness(candidate) - Lightness(background)));
        if (distance > bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

void DrawBoxFrame(QPainter& painter, const QRect& box, const QColor& color, const QColor& background, Qt::Edges joined)
{
    painter.save();
    painter.setPen(BoxFrameColor(color, background));
    painter.setBrush(Qt::NoBrush);
    // A QRect outline drawn with a one-pixel pen covers one pixel past the right and bottom edges,
    // so the rectangle is shrunk to keep the frame inside the box.
    const QRect frame = box.adjusted(0, 0, -1, -1);
    if (!joined) {
        painter.drawRect(frame);
    } else {
        if (!joined.testFlag(Qt::TopEdge))
            painter.drawLine(frame.topLeft(), frame.topRight());
        if (!joined.testFlag(Qt::BottomEdge))
            painter.drawLine(frame.bottomLeft(), frame.bottomRight());
        if (!joined.testFlag(Qt::LeftEdge))
            painter.drawLine(frame.topLeft(), frame.bottomLeft());
        if (!joined.testFlag(Qt::RightEdge))
            painter.drawLine(frame.topRight(), frame.bottomRight());
    }
    painter.restore();
}

} // namespace tw
