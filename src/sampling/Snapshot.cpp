/*
 * Reads pictures of the screen and serves their pixels, finds a piece of a window in a picture of
 * the desktop, and words the messages shown when no picture comes. Take reads only a small first
 * part of the snapshot area and remembers where it lies. Later, part or readRest read more of the
 * screen. readRest paints the first part over a fresh read of the whole, so pixels already handed
 * out keep their values. Of wraps a picture taken elsewhere: it has no screen, counts as whole
 * from the start, and its reads give nothing. displayPixel maps snapshot pixels back to the
 * display, either by the area's corner or by a placement.
 */
#include "sampling/Snapshot.h"

#include "core/Desktop.h"
#include "platform/Screen.h"

#include <QCoreApplication>
#include <QPainter>

#include <cstdint>
#include <cstring>
#include <vector>

namespace tw {

namespace {

    // A rectangle of the display as a picture whose pixels read fast, or nothing.
    std::optional<QImage> Read(platform::Screen& screen, QRect rectangle)
    {
        std::optional<QImage> grabbed = screen.grab(rectangle);
        // A grab of any other size than asked counts as a failure, so later indexing by the
        // rectangle's coordinates stays on the picture.
        if (!grabbed || grabbed->size() != rectangle.size())
            return std::nullopt;
        // RGB32 lets AverageOf and FindInPicture read each pixel as one 32-bit word.
        if (grabbed->format() != QImage::Format_RGB32)
            *grabbed = grabbed->convertToFormat(QImage::Format_RGB32);
        // A ratio of 1 makes sizes and drawing count one image pixel per device pixel.
        grabbed->setDevicePixelRatio(1.0);
        return grabbed;
    }

} // namespace

std::optional<QImage> TakeSnapshot(platform::Screen& screen)
{
    const QRect area = screen.snapshotArea();
    if (area.isEmpty())
        return std::nullopt;
    std::optional<QImage> picture = Read(screen, area);
    if (picture)
        picture->setOffset(area.topLeft());
    return picture;
}

std::optional<Snapshot> Snapshot::Take(platform::Screen& screen, QRect first)
{
    const QRect area = screen.snapshotArea();
    if (area.isEmpty())
        return std::nullopt;
    // first counts from the snapshot's top-left corner and is clipped to its size: in a 1920x1080
    // area, (-64,-64) sized 128x128 becomes (0,0) sized 64x64.
    QRect part = first & QRect(QPoint(), area.size());
    if (part.isEmpty())
        part = QRect(0, 0, 1, 1);
    // The snapshot is built before its picture because read needs m_screen and m_area set.
    Snapshot snapshot(&screen, area, QImage(), part.topLeft());
    std::optional<QImage> picture = snapshot.read(part);
    if (!picture)
        return std::nullopt;
    snapshot.m_picture = std::move(*picture);
    // A first part that covers the whole area makes readRest and part read nothing more.
    snapshot.m_whole = part.size() == area.size();
    return snapshot;
}

Snapshot Snapshot::Of(QImage picture)
{
    if (picture.format() != QImage::Format_RGB32)
        picture = picture.convertToFormat(QImage::Format_RGB32);
    picture.setDevicePixelRatio(1.0);
    core::PicturePlacement placement
        = core::PlacePicture(platform::CurrentMonitors(), picture.width(), picture.height());
    // A picture in device pixels lies where its offset says (the snapshot area's corner, for the program's own).
    const QRect area(placement.devicePixels ? picture.offset() : QPoint(), picture.size());
    Snapshot snapshot(nullptr, area, std::move(picture), QPoint());
    snapshot.m_whole = true;
    // The placement is kept only for a picture not in device pixels; without it displayPixel adds
    // the area's corner instead.
    if (!placement.devicePixels)
        snapshot.m_placement = std::move(placement);
    return snapshot;
}

QPoint Snapshot::displayPixel(QPoint pixel) const
{
    if (!m_placement)
        return m_area.topLeft() + pixel;
    const core::PicturePoint display = core::DisplayPixelOf(*m_placement, { pixel.x(), pixel.y() });
    return { display.x, display.y };
}

QPoint DisplayPixelOf(const core::PicturePlacement& placement, const QImage& picture, QPoint pixel)
{
    if (placement.devicePixels)
        return picture.offset() + pixel;
    const core::PicturePoint display = core::DisplayPixelOf(placement, { pixel.x(), pixel.y() });
    return { display.x, display.y };
}

Snapshot::Snapshot(platform::Screen* screen, QRect area, QImage first, QPoint firstOrigin)
    : m_screen(screen)
    , m_area(area)
    , m_picture(std::move(first))
    , m_origin(firstOrigin)
{
}

std::optional<QImage> Snapshot::read(QRect rectangle) const
{
    const QRect inside = rectangle & QRect(QPoint(), m_area.size());
    // Without a screen (a picture from Of), nothing can be read.
    if (inside.isEmpty() || !m_screen)
        return std::nullopt;
    // Read works in the screen's own coordinates, so the clipped rectangle is moved back by the
    // area's corner.
    return Read(*m_screen, inside.translated(m_area.topLeft()));
}

bool Snapshot::holds(QRect rectangle) const
{
    // Only the part of the rectangle that lies on the snapshot has to be covered by the pixels
    // read so far.
    return QRect(m_origin, m_picture.size()).contains(rectangle & QRect(QPoint(), m_area.size()));
}

void Snapshot::readRest()
{
    // readRest runs from the posted event and from part, whichever comes first; after a failure it
    // is never retried.
    if (m_whole || m_restUnreadable)
        return;
    std::optional<QImage> whole = read(QRect(QPoint(), m_area.size()));
    if (!whole) {
        // Not tried again: from now on each use reads the part it needs.
        m_restUnreadable = true;
        return;
    }
    QPainter painter(&*whole);
    // Source mode copies the first part's pixels unchanged over the fresh read, keeping the
    // colours already handed out.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(m_origin, m_picture);
    painter.end();
    m_picture = std::move(*whole);
    // The picture now covers the whole snapshot from its corner.
    m_origin = QPoint();
    m_whole = true;
}

Snapshot::Part Snapshot::part(QRect rectangle)
{
    if (!holds(rectangle)) {
        readRest();
        if (!m_whole) {
            // Once the rest is unreadable, each use replaces the picture with just the rectangle
            // it needs; a failed read keeps the old picture, which then may not hold the
            // rectangle.
            if (std::optional<QImage> needed = read(rectangle)) {
                m_picture = std::move(*needed);
                // The origin is the clipped rectangle's corner, the same rectangle that read
                // grabbed.
                m_origin = (rectangle & QRect(QPoint(), m_area.size())).topLeft();
            }
        }
    }
    return { m_picture, m_origin };
}

std::optional<core::ColorValue> AverageOf(const QImage& picture, QPoint pixel, int size)
{
    // The row stride is counted in 32-bit words, since rows may be longer than width pixels.
    const core::PixelRows rows { reinterpret_cast<const std::uint32_t*>(picture.constBits()), picture.width(),
        picture.height(), static_cast<int>(picture.bytesPerLine() / 4) };
    return core::AverageSquare(rows, pixel.x(), pixel.y(), size);
}

Notice ScreenUnreadableMessage()
{
    // A Wayland session never comes here: there the desktop's portal takes the picture.
    return { QCoreApplication::translate(
                 "Snapshot", "The screen could not be read, so no color was picked and your colors are unchanged."),
        core::MessageIcon::Exclamation };
}

Notice PortalMessage(const platform::ScreenshotPortal::Result& result)
{
    using Outcome = platform::ScreenshotPortal::Outcome;
    QString text;
    switch (result.outcome) {
    case Outcome::Refused:
        text = QCoreApplication::translate("Snapshot",
            "The desktop did not allow a picture of the screen to be taken, so no color was picked "
            "and your colors are unchanged.");
        break;
    case Outcome::Missing:
        text = QCoreApplication::translate("Snapshot",
            "This desktop does not let programs read the screen, and its screenshot service (the "
            "desktop portal) is missing, so no color was picked and your colors are unchanged.\n\n"
            "Install the desktop portal of your desktop (the package xdg-desktop-portal with the one "
            "for GNOME, KDE or wlroots) to pick colors from the screen.");
        break;
    case Outcome::NoAnswer:
        text = QCoreApplication::translate("Snapshot",
            "The desktop did not answer the request for a picture of the screen, so no color was "
            "picked and your colors are unchanged.");
        break;
    case Outcome::Failed:
    // A Taken outcome that still reaches this message is told as a failure.
    case Outcome::Taken:
        text = QCoreApplication::translate("Snapshot",
            "The desktop could not take a picture of the screen, so no color was picked and your "
            "colors are unchanged.");
        if (!result.detail.isEmpty())
            text += QCoreApplication::translate("Snapshot", "\n\nThe desktop said: %1").arg(result.detail);
        break;
    }
    return { text, core::MessageIcon::Exclamation };
}

QPoint FollowPointer(QPoint last, QPoint pointer, QSize screen)
{
    QPoint followed = last;
    // Each axis follows on its own: last (100,200), pointer (-50,300) on 1920x1080 gives
    // (100,300).
    if (pointer.x() >= 0 && pointer.x() < screen.width())
        followed.setX(pointer.x());
    if (pointer.y() >= 0 && pointer.y() < screen.height())
        followed.setY(pointer.y());
    return followed;
}

std::optional<QPoint> FindInPicture(const QImage& picture, const QImage& part, QRect ignored)
{
    if (part.isNull() || picture.width() < part.width() || picture.height() < part.height())
        return std::nullopt;
    // Both pictures are converted to RGB32 so that memcmp compares the same layout.
    const QImage whole = picture.convertToFormat(QImage::Format_RGB32);
    const QImage wanted = part.convertToFormat(QImage::Format_RGB32);
    const int width = wanted.width();
    // Only the part of ignored that lies on the part matters; an empty result leaves every row
    // compared whole.
    ignored &= wanted.rect();
    // The pixels of each row of the part that are compared (first column, count): the whole row, or what lies left
    // and right of the ignored rectangle where the row crosses it.
    std::vector<std::vector<std::pair<int, int>>> rowSpans(static_cast<std::size_t>(wanted.height()));
    for (int row = 0; row < wanted.height(); ++row) {
        auto& spans = rowSpans[static_cast<std::size_t>(row)];
        if (row < ignored.top() || row > ignored.bottom()) {
            spans.emplace_back(0, width);
            continue;
        }
        if (ignored.left() > 0)
            spans.emplace_back(0, ignored.left());
        if (ignored.right() + 1 < width)
            spans.emplace_back(ignored.right() + 1, width - ignored.right() - 1);
    }
    // The row compared first is the busiest whole one: a place that differs mostly differs there within a few
    // pixels, and a busy row is found in few places.
    int key = -1;
    int busiest = -1;
    for (int row = 0; row < wanted.height(); ++row) {
        const auto& spans = rowSpans[static_cast<std::size_t>(row)];
        // Only rows compared in full can be the key; when every row crosses the ignored rectangle,
        // nothing is found.
        if (spans.size() != 1 || spans.front().second != width)
            continue;
        const auto* line = reinterpret_cast<const QRgb*>(wanted.constScanLine(row));
        int changes = 0;
        for (int x = 1; x < width; ++x)
            changes += line[x] != line[x - 1] ? 1 : 0;
        if (changes > busiest) {
            busiest = changes;
            key = row;
        }
    }
    if (key < 0)
        return std::nullopt;
    const auto bytes = static_cast<std::size_t>(width) * sizeof(QRgb);
    const auto* keyLine = reinterpret_cast<const QRgb*>(wanted.constScanLine(key));
    const auto matchesAt = [&](int x, int y) {
        for (int row = 0; row < wanted.height(); ++row) {
            // The loop bounds keep y + row and x + width on the picture.
            const auto* there = reinterpret_cast<const QRgb*>(whole.constScanLine(y + row)) + x;
            const auto* here = reinterpret_cast<const QRgb*>(wanted.constScanLine(row));
            for (const auto& [first, count] : rowSpans[static_cast<std::size_t>(row)]) {
                if (std::memcmp(there + first, here + first, static_cast<std::size_t>(count) * sizeof(QRgb)) != 0)
                    return false;
            }
        }
        return true;
    };
    std::optional<QPoint> found;
    for (int y = 0; y + wanted.height() <= whole.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(whole.constScanLine(y + key));
        for (int x = 0; x + width <= whole.width(); ++x) {
            // A cheap test of the key row's first pixel comes before comparing the key row, and
            // only then the whole part.
            if (line[x] != keyLine[0] || std::memcmp(line + x, keyLine, bytes) != 0 || !matchesAt(x, y))
                continue;
            if (found)
                return std::nullopt;
            found = QPoint(x, y);
        }
    }
    return found;
}

} // namespace tw
