/*
 * Maps monitor geometry to a picture of the desktop and back, and averages colours in that
 * picture. LayOutDesktop places each monitor's device-sized rectangle in one picture whose origin
 * is the desktop's top-left corner. PicturePixelAt and ScaledPointOf convert between global scaled
 * positions and picture pixels, pairing monitors[i] with picture.monitors[i], so both need the
 * same monitor list LayOutDesktop was given. PlacePicture decides whether a captured picture is
 * pixel for pixel or stretched, and DisplayPixelOf uses that decision. AverageSquare stands apart
 * and reads raw 0xAARRGGBB rows.
 */
#include "core/Desktop.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace tw::core {

namespace {

    // Rounds to the nearest device pixel: 1366 scaled pixels at scale 1.5 give 2049.
    int DeviceLength(int scaled, double scale)
    {
        return static_cast<int>(std::lround(static_cast<double>(scaled) * scale));
    }

    // Only the size is scaled; the corner stays as given, because monitors are placed in device
    // pixels.
    PixelRect DeviceRect(const MonitorGeometry& monitor)
    {
        return { monitor.scaled.x, monitor.scaled.y, DeviceLength(monitor.scaled.width, monitor.scale),
            DeviceLength(monitor.scaled.height, monitor.scale) };
    }

    // Half-open: the right and bottom edges lie outside, so a point on a seam belongs to the
    // monitor that starts there.
    bool Holds(const PixelRect& rect, double x, double y)
    {
        return x >= rect.x && y >= rect.y && x < rect.x + rect.width && y < rect.y + rect.height;
    }

} // namespace

DesktopPicture LayOutDesktop(std::span<const MonitorGeometry> monitors)
{
    DesktopPicture picture;
    if (monitors.empty())
        return picture;
    // Start at the extremes so the first monitor sets every bound. For 1920x1080 at (0,0), scale
    // 1, and 1280x720 at (1920,0), scale 2, the bounds come out as 0,0,4480,1440.
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    for (const MonitorGeometry& monitor : monitors) {
        const PixelRect device = DeviceRect(monitor);
        left = std::min(left, device.x);
        top = std::min(top, device.y);
        right = std::max(right, device.x + device.width);
        bottom = std::max(bottom, device.y + device.height);
    }
    picture.bounds = { left, top, right - left, bottom - top };
    for (const MonitorGeometry& monitor : monitors) {
        PixelRect device = DeviceRect(monitor);
        // Shifting by the bounds' corner makes the picture start at 0,0 even when a monitor sits
        // at negative global coordinates.
        device.x -= left;
        device.y -= top;
        picture.monitors.push_back(device);
    }
    return picture;
}

std::optional<PicturePoint> PicturePixelAt(
    std::span<const MonitorGeometry> monitors, const DesktopPicture& picture, double globalX, double globalY)
{
    // A picture laid out from a different number of monitors cannot be indexed in parallel, so it
    // yields nothing.
    if (picture.monitors.size() != monitors.size())
        return std::nullopt;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const MonitorGeometry& monitor = monitors[i];
        // Monitors are tried in the given order, and the first whose scaled rectangle holds the
        // point wins.
        if (!Holds(monitor.scaled, globalX, globalY))
            continue;
        const PixelRect& part = picture.monitors[i];
        // A device position converted to scaled pixels and back may come out a hair below the whole number.
        const double dx = (globalX - monitor.scaled.x) * monitor.scale;
        const double dy = (globalY - monitor.scaled.y) * monitor.scale;
        // Without the 1e-6, an offset of 299.9999999 would floor to 299 instead of 300. The clamp
        // keeps the result inside the part, whose size was rounded by lround.
        const int x = std::clamp(static_cast<int>(std::floor(dx + 1e-6)), 0, part.width - 1);
        const int y = std::clamp(static_cast<int>(std::floor(dy + 1e-6)), 0, part.height - 1);
        return PicturePoint { part.x + x, part.y + y };
    }
    return std::nullopt;
}

std::optional<ScaledPoint> ScaledPointOf(
    std::span<const MonitorGeometry> monitors, const DesktopPicture& picture, PicturePoint pixel)
{
    if (picture.monitors.size() != monitors.size())
        return std::nullopt;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const PixelRect& part = picture.monitors[i];
        if (!Holds(part, pixel.x, pixel.y))
            continue;
        const MonitorGeometry& monitor = monitors[i];
        // The 0.5 aims at the pixel's centre: at scale 2, picture pixel 5 of a part maps to 2.75
        // scaled pixels past the monitor's corner.
        return ScaledPoint { monitor.scaled.x + (pixel.x - part.x + 0.5) / monitor.scale,
            monitor.scaled.y + (pixel.y - part.y + 0.5) / monitor.scale };
    }
    return std::nullopt;
}

std::vector<PixelRect> MonitorPartsOf(std::span<const MonitorGeometry> monitors, int pictureWidth, int pictureHeight)
{
    std::vector<PixelRect> parts;
    if (monitors.empty())
        return parts;
    // The desktop's extent here is in scaled pixels, not device pixels, because the picture is
    // stretched over the scaled desktop.
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    for (const MonitorGeometry& monitor : monitors) {
        left = std::min(left, monitor.scaled.x);
        top = std::min(top, monitor.scaled.y);
        right = std::max(right, monitor.scaled.x + monitor.scaled.width);
        bottom = std::max(bottom, monitor.scaled.y + monitor.scaled.height);
    }
    // A desktop of zero width or height would divide by zero, so its factor stays 1.
    const double fx = right > left ? static_cast<double>(pictureWidth) / (right - left) : 1.0;
    const double fy = bottom > top ? static_cast<double>(pictureHeight) / (bottom - top) : 1.0;
    for (const MonitorGeometry& monitor : monitors) {
        // Both edges are rounded from the same scaled coordinate, so abutting monitors get parts
        // that share an edge, with no gap or overlap from rounding.
        const auto x0 = static_cast<int>(std::lround((monitor.scaled.x - left) * fx));
        const auto y0 = static_cast<int>(std::lround((monitor.scaled.y - top) * fy));
        const auto x1 = static_cast<int>(std::lround((monitor.scaled.x + monitor.scaled.width - left) * fx));
        const auto y1 = static_cast<int>(std::lround((monitor.scaled.y + monitor.scaled.height - top) * fy));
        parts.push_back({ x0, y0, x1 - x0, y1 - y0 });
    }
    return parts;
}

PicturePlacement PlacePicture(std::span<const MonitorGeometry> monitors, int pictureWidth, int pictureHeight)
{
    PicturePlacement placement;
    placement.desktop = LayOutDesktop(monitors);
    // Only a picture of exactly the desktop's device size counts as device pixels; any other size
    // is stretched per monitor.
    placement.devicePixels
        = pictureWidth == placement.desktop.bounds.width && pictureHeight == placement.desktop.bounds.height;
    placement.parts
        = placement.devicePixels ? placement.desktop.monitors : MonitorPartsOf(monitors, pictureWidth, pictureHeight);
    return placement;
}

PicturePoint DisplayPixelOf(const PicturePlacement& placement, PicturePoint pixel)
{
    const PixelRect& bounds = placement.desktop.bounds;
    // Also taken when there are no parts, which is the case for an empty monitor list.
    if (placement.devicePixels || placement.parts.empty())
        return { bounds.x + pixel.x, bounds.y + pixel.y };
    // The part that holds the pixel, else the one nearest to it.
    std::size_t nearest = 0;
    long long nearestDistance = LLONG_MAX;
    for (std::size_t i = 0; i < placement.parts.size(); ++i) {
        const PixelRect& part = placement.parts[i];
        // The distance outside the part along each axis, 0 when inside. Squares are summed in long
        // long, and the strict < keeps the earlier part on a tie.
        const long long dx = std::max({ part.x - pixel.x, 0, pixel.x - (part.x + part.width - 1) });
        const long long dy = std::max({ part.y - pixel.y, 0, pixel.y - (part.y + part.height - 1) });
        if (dx * dx + dy * dy < nearestDistance) {
            nearestDistance = dx * dx + dy * dy;
            nearest = i;
        }
    }
    const PixelRect& part = placement.parts[nearest];
    const PixelRect& device = placement.desktop.monitors[nearest];
    // Maps a position in a part proportionally onto the device rectangle, truncating. For a part
    // 1600 wide over 3200 device pixels, position 800 gives 1600. An empty part or device maps to
    // its start.
    const auto along = [](int position, int start, int length, int deviceStart, int deviceLength) {
        if (length <= 0 || deviceLength <= 0)
            return deviceStart;
        const long long inside = std::clamp(position - start, 0, length - 1);
        return deviceStart + static_cast<int>(inside * deviceLength / length);
    };
    return { bounds.x + along(pixel.x, part.x, part.width, device.x, device.width),
        bounds.y + along(pixel.y, part.y, part.height, device.y, device.height) };
}

bool IsAverageSize(int size)
{
    // Exact membership: sizes not listed, such as 2 or 7, are refused.
    return std::find(std::begin(kAverageSizes), std::end(kAverageSizes), size) != std::end(kAverageSizes);
}

std::optional<ColorValue> AverageSquare(const PixelRows& rows, int x, int y, int size)
{
    // Size is not checked against kAverageSizes here. The square spans 2*(size/2)+1 pixels per
    // side, so size 4 covers 5 pixels.
    if (!rows.pixels || x < 0 || y < 0 || x >= rows.width || y >= rows.height || size < 1)
        return std::nullopt;
    const int half = size / 2;
    const int left = std::max(0, x - half);
    const int top = std::max(0, y - half);
    // Clipping to the picture means a 9x9 square centred on (0,0) averages only its 5x5 = 25
    // pixels in the picture.
    const int right = std::min(rows.width - 1, x + half);
    const int bottom = std::min(rows.height - 1, y + half);
    long long red = 0;
    long long green = 0;
    long long blue = 0;
    long long count = 0;
    for (int row = top; row <= bottom; ++row) {
        // The row offset is computed in ptrdiff_t because row * stride can exceed int; stride may
        // exceed width when rows are padded.
        const std::uint32_t* line = rows.pixels + static_cast<std::ptrdiff_t>(row) * rows.stride;
        for (int column = left; column <= right; ++column) {
            const std::uint32_t pixel = line[column];
            red += (pixel >> 16) & 0xFF;
            green += (pixel >> 8) & 0xFF;
            blue += pixel & 0xFF;
            ++count;
        }
    }
    // Adding half before dividing rounds halves up: a sum of 5 over 2 pixels gives (10+2)/4 = 3.
    // Count is at least 1 because the centre lies in the picture.
    const auto mean = [count](long long sum) { return static_cast<int>((2 * sum + count) / (2 * count)); };
    return MakeColor(mean(red), mean(green), mean(blue));
}

} // namespace tw::core
