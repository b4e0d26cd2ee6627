#include "sampling/PickPipeline.h"

#include "core/Desktop.h"
#include "sampling/Snapshot.h"

#include <QColorSpace>
#include <QImage>

#include <vector>

namespace tw {

namespace {

    Picked Plain(core::ColorValue color)
    {
        return { color, std::nullopt };
    }

    Picked FromConverted(const core::ConvertedColor& converted)
    {
        Picked picked { converted.color, std::nullopt };
        if (converted.outsideSrgb)
            picked.unmapped = converted.srgb;
        return picked;
    }

} // namespace

void PickPipeline::setAverage(int size)
{
    m_average = core::IsAverageSize(size) ? size : 1;
}

std::optional<Picked> PickPipeline::pick(Snapshot& snapshot, QPoint devicePixel) const
{
    const core::DisplayProfile* profile = m_profiles ? m_profiles(snapshot.origin() + devicePixel) : nullptr;
    if (!profile) {
        const std::optional<core::ColorValue> color = snapshot.average(devicePixel, m_average);
        return color ? std::optional(Plain(*color)) : std::nullopt;
    }
    if (!QRect(QPoint(), snapshot.size()).contains(devicePixel))
        return std::nullopt;
    const int half = m_average / 2;
    const Snapshot::Part held = snapshot.part(QRect(devicePixel - QPoint(half, half), QSize(m_average, m_average)));
    return converted(held.picture, devicePixel - held.origin, *profile);
}

std::optional<Picked> PickPipeline::pick(const QImage& picture, QPoint devicePixel) const
{
    if (const core::DisplayProfile* profile = profileFor(picture, picture.offset() + devicePixel))
        return converted(picture, devicePixel, *profile);
    const std::optional<core::ColorValue> color = AverageOf(picture, devicePixel, m_average);
    return color ? std::optional(Plain(*color)) : std::nullopt;
}

Picked PickPipeline::convert(core::ColorValue device, QPoint displayPixel) const
{
    const core::DisplayProfile* profile = m_profiles ? m_profiles(displayPixel) : nullptr;
    if (!profile)
        return Plain(device);
    const core::Rgb rgb = core::SplitColor(device);
    return FromConverted(core::ConvertPixels(*profile, std::span(&rgb, 1)));
}

const core::DisplayProfile* PickPipeline::profileFor(const QImage& picture, QPoint displayPixel) const
{
    if (!m_profiles)
        return nullptr;
    // A picture the desktop took with the profile of its monitors (a portal's PNG with its ICC chunk).
    const QColorSpace space = picture.colorSpace();
    if (space.isValid()) {
        const QByteArray icc = space.iccProfile();
        const core::DisplayProfile::Loaded loaded = m_embedded.get(
            std::span(reinterpret_cast<const std::uint8_t*>(icc.constData()), static_cast<std::size_t>(icc.size())));
        if (loaded.profile)
            return loaded.profile.get();
    }
    return m_profiles(displayPixel);
}

std::optional<Picked> PickPipeline::converted(
    const QImage& picture, QPoint pixel, const core::DisplayProfile& profile) const
{
    if (!picture.rect().contains(pixel))
        return std::nullopt;
    const int half = m_average / 2;
    const QRect square = QRect(pixel - QPoint(half, half), QSize(m_average, m_average)) & picture.rect();
    std::vector<core::Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(square.width() * square.height()));
    for (int y = square.top(); y <= square.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = square.left(); x <= square.right(); ++x)
            pixels.push_back({ qRed(row[x]), qGreen(row[x]), qBlue(row[x]) });
    }
    return FromConverted(core::ConvertPixels(profile, pixels));
}

} // namespace tw
