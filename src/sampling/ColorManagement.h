#pragma once
#include "core/DisplayProfile.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

namespace tw::platform {
class DisplayProfiles;
}

namespace tw {

class Options;
class PickPipeline;

// Colour-managed picking: each monitor's profile, read once each time the desktop changes it, and the pipeline
// set to convert every pick from the profile of the pixel's monitor to sRGB while "Convert Picks to sRGB" is
// chosen (display values otherwise, or where a monitor has no usable profile).
class ColorManagement : public QObject {
    Q_OBJECT
public:
    ColorManagement(Options& options, platform::DisplayProfiles& profiles, PickPipeline& pipeline, QObject* parent);

    // The profile a pixel of the whole display is shown through: null where its monitor has none, or none that
    // can be used, whatever the option.
    const core::DisplayProfile* profileAt(QPoint displayPixel) const;
    // What the magnifier's frame says of a pixel of the whole display: the profile in use and what the picks give.
    QString noteAt(QPoint displayPixel, bool outsideSrgb) const;

Q_SIGNALS:
    // A monitor's profile, or the option, changed: what noteAt says may have changed.
    void changed();

private:
    struct MonitorProfile {
        QRect area;
        QString monitorName;
        core::DisplayProfile::Loaded loaded;
        bool hasProfile = false; // the desktop gave one, usable or not
        // What the magnifier's frame says of the monitor, for a colour inside sRGB and outside it: written when the
        // monitors or the choice change, not at every move of a drag.
        QString note;
        QString outsideNote;
    };
    const MonitorProfile* monitorAt(QPoint displayPixel) const;
    void reload();
    void followChoice();
    void describe();

    Options& m_options;
    platform::DisplayProfiles& m_profiles;
    PickPipeline& m_pipeline;
    core::ProfileCache m_cache;
    std::vector<MonitorProfile> m_monitors;
};

} // namespace tw
