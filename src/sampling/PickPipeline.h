#pragma once
#include "core/ColorSpaces.h"
#include "core/ColorValue.h"
#include "core/DisplayProfile.h"
#include "model/WorkingColors.h"

#include <QPoint>

#include <functional>
#include <optional>

class QImage;

namespace tw {

class Snapshot;

// What a pick gives: the colour, and, where a display profile took it outside sRGB, the colour it was before
// it was fitted into sRGB.
struct Picked {
    core::ColorValue color = 0;
    // sRGB, gamma-encoded, with channels beyond 0..1.
    std::optional<core::Triple> unmapped;
};

// Takes a pick into a working colour, with what it was before it was fitted into sRGB.
void TakePicked(WorkingColors& colors, ColorSlot slot, const Picked& picked, TakeOptions options = {});

// Every pick turns a device pixel of a picture of the desktop into a colour here, whatever its source (the
// target's drag, the magnifier's click, the mini picker, the frozen surface, the portal's picture, --pick): the
// square the user chose round the pixel (only the square's pixels on the picture count), then, where colour
// management is on and the pixel's monitor has a profile, the conversion from the monitor's values to sRGB. The
// plain mean is of the device values as they are; a converted square is averaged in linear light. One object
// serves every source of a window, so they cannot disagree.
class PickPipeline {
public:
    // The profile of the monitor that shows a pixel of the whole display (counted as Screen::snapshotArea
    // counts), or null where it has none.
    using ProfileLookup = std::function<const core::DisplayProfile*(QPoint displayPixel)>;

    // The side of the averaged square: 1, 3, 5 or 9; anything else is taken as 1.
    void setAverage(int size);
    int average() const { return m_average; }
    // Colour management on (a lookup) or off (nothing: every pick gives the display's values). While it is on, a
    // picture that carries its own profile (a portal's) is converted through that profile.
    void setProfiles(ProfileLookup lookup) { m_profiles = std::move(lookup); }
    bool converts() const { return static_cast<bool>(m_profiles); }

    // Nothing for a pixel outside the picture, or a snapshot that can no longer be read there. A snapshot made of
    // a picture (a portal's) is converted through the picture's own profile as the picture itself is.
    std::optional<Picked> pick(Snapshot& snapshot, QPoint devicePixel) const;
    // A pixel of a picture that shows displayPixel of the display.
    std::optional<Picked> pick(const QImage& picture, QPoint pixel, QPoint displayPixel) const;
    // One device value the user picked from a view of the display pixel (the magnifier's click).
    Picked convert(core::ColorValue device, QPoint displayPixel) const;

    // The profile a picture is converted through: its own, else the lookup's for the display pixel; null
    // while colour management is off or where there is none.
    const core::DisplayProfile* profileFor(const QImage& picture, QPoint displayPixel) const;

private:
    // The square round a pixel of a picture whose pixel lies at displayPixel of the display: its plain mean, or its
    // conversion through the picture's or the monitor's profile.
    std::optional<Picked> pickFrom(const QImage& picture, QPoint pixel, QPoint displayPixel) const;

    int m_average = 1;
    ProfileLookup m_profiles;
    // The profiles pictures carried, read once each.
    mutable core::ProfileCache m_embedded;
};

} // namespace tw
