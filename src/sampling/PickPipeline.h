#pragma once
#include "core/ColorValue.h"

#include <QPoint>

#include <functional>
#include <optional>

class QImage;

namespace tw {

class Snapshot;

// Every pick turns a device pixel of a picture of the desktop into a colour here, whatever its source (the
// target's drag, the mini picker's target, the frozen surface, the portal's picture, --pick): the mean of the
// square the user chose round the pixel (only the square's pixels on the picture count), then the colour
// transform, where one is set. One object serves every source of a window, so they cannot disagree.
class PickPipeline {
public:
    // Takes a colour of the desktop's pixel at devicePixel to the colour handed out.
    using Transform = std::function<core::ColorValue(core::ColorValue color, QPoint devicePixel)>;

    // The side of the averaged square: 1, 3, 5 or 9; anything else is taken as 1.
    void setAverage(int size);
    int average() const { return m_average; }
    void setTransform(Transform transform) { m_transform = std::move(transform); }

    // Nothing for a pixel outside the picture, or a snapshot that can no longer be read there.
    std::optional<core::ColorValue> pick(Snapshot& snapshot, QPoint devicePixel) const;
    std::optional<core::ColorValue> pick(const QImage& picture, QPoint devicePixel) const;

private:
    std::optional<core::ColorValue> transformed(std::optional<core::ColorValue> color, QPoint devicePixel) const;

    int m_average = 1;
    Transform m_transform;
};

} // namespace tw
