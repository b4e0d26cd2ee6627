#pragma once
#include <QByteArray>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

namespace tw::platform {

// The colour profiles the desktop's colour manager gave the monitors: the numbers a monitor is sent are its own
// device values, and its profile says which colours they show.
class DisplayProfiles {
public:
    struct Monitor {
        // In device pixels of the whole display, as Screen::snapshotArea counts them.
        QRect area;
        // The monitor's ICC profile as the desktop holds it, unchecked: empty when it has none. A profile larger
        // than any display profile is handed on cut short, and is refused where it is read.
        QByteArray icc;
        // The monitor's name ("DP-1") and where its profile came from, for the log.
        QString name;
        QString origin;
    };

    virtual ~DisplayProfiles() = default;
    // Every monitor, as the desktop sets them now.
    virtual std::vector<Monitor> monitors() const = 0;
    // changed runs on the user-interface thread each time a monitor or its profile may have changed.
    virtual void watch(std::function<void()> changed) = 0;
};

} // namespace tw::platform
