/*
 * Turns a pixel of a desktop picture into a Picked colour. Both pick overloads end in pickFrom,
 * which asks profileFor for a profile (the picture's embedded ICC profile first, else the lookup)
 * and then either takes AverageOf's plain mean or gathers the clipped square into a fixed buffer
 * for ConvertPixels. convert does the same for one device value read from a view. Plain and
 * FromConverted build the result; the latter keeps the pre-fit sRGB triple only when the
 * conversion went outside sRGB.
 */
#include "sampling/PickPipeline.h"

#include "core/Desktop.h"
#include "sampling/Snapshot.h"

#include <QColorSpace>
#include <QImage>

#include <array>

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

void TakePicked(WorkingColors& colors, ColorSlot slot, const Picked& picked, TakeOptions options)
{
    // The pick's own unmapped value replaces whatever the caller put in options, so a plain pick
    // always hands over nullopt.
    options.unmapped = picked.unmapped;
    colors.take(slot, picked.color, options);
}

void PickPipeline::setAverage(int size)
{
    // A size the core does not accept falls back to a single pixel.
    m_average = core::IsAverageSize(size) ? size : 1;
}

std::optional<Picked> PickPipeline::pick(Snapshot& snapshot, QPoint devicePixel) const
{
    if (!QRect(QPoint(), snapshot.size()).contains(devicePixel))
        return std::nullopt;
    // With m_average 5, half is 2: the square round (10, 10) spans 8..12 on each axis; only that
    // part of the snapshot is read, and the pixel is rebased by held.origin into the part's
    // picture.
    const int half = m_average / 2;
    const Snapshot::Part held = snapshot.part(QRect(devicePixel - QPoint(half, half), QSize(m_average, m_average)));
    return pickFrom(held.picture, devicePixel - held.origin, snapshot.displayPixel(devicePixel));
}

std::optional<Picked> PickPipeline::pick(const QImage& picture, QPoint pixel, QPoint displayPixel) const
{
    return pickFrom(picture, pixel, displayPixel);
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

std::optional<Picked> PickPipeline::pickFrom(const QImage& picture, QPoint pixel, QPoint displayPixel) const
{
    const core::DisplayProfile* profile = profileFor(picture, displayPixel);
    if (!profile) {
        const std::optional<core::ColorValue> color = AverageOf(picture, pixel, m_average);
        // Nothing comes back whenever AverageOf gives no colour.
        return color ? std::optional(Plain(*color)) : std::nullopt;
    }
    if (!picture.rect().contains(pixel))
        return std::nullopt;
    const int half = m_average / 2;
    // Clipped to the picture: at pixel (0, 0) with a side of 3 the square runs from (-1, -1), so
    // only the 2 x 2 pixels from (0, 0) to (1, 1) are converted.
    const QRect square = QRect(pixel - QPoint(half, half), QSize(m_average, m_average)) & picture.rect();
    // At most 9 x 9 pixels: no allocation on the way of a drag.
    std::array<core::Rgb, 81> pixels;
    std::size_t count = 0;
    for (int y = square.top(); y <= square.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = square.left(); x <= square.right(); ++x)
            pixels[count++] = { qRed(row[x]), qGreen(row[x]), qBlue(row[x]) };
    }
    return FromConverted(core::ConvertPixels(*profile, std::span(pixels.data(), count)));
}

} // namespace tw
