#include "sampling/PickPipeline.h"

#include "core/Desktop.h"
#include "sampling/Snapshot.h"

#include <QImage>

namespace tw {

void PickPipeline::setAverage(int size)
{
    m_average = core::IsAverageSize(size) ? size : 1;
}

std::optional<core::ColorValue> PickPipeline::pick(Snapshot& snapshot, QPoint devicePixel) const
{
    return transformed(snapshot.average(devicePixel, m_average), devicePixel);
}

std::optional<core::ColorValue> PickPipeline::pick(const QImage& picture, QPoint devicePixel) const
{
    return transformed(AverageOf(picture, devicePixel, m_average), devicePixel);
}

std::optional<core::ColorValue> PickPipeline::transformed(
    std::optional<core::ColorValue> color, QPoint devicePixel) const
{
    if (color && m_transform)
        return m_transform(*color, devicePixel);
    return color;
}

} // namespace tw
