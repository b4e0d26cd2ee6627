#pragma once
#include "platform/DisplayProfiles.h"
#include "platform/qt/ColordProfiles.h"

#include <QObject>

#include <memory>

class QScreen;

namespace tw::platform {

// The monitors' profiles where the program cannot ask the display server (a Wayland session): the monitors as the
// toolkit lists them, each with the profile colord assigns to its output ("eDP-1"), as the desktop registers its
// monitors there. A monitor's area is its place among the device pixels of the whole desktop, where a picture of
// the desktop (a portal's) shows it. Monitors coming, going or changing, and colord's announcements, are followed as
// they happen.
class WaylandDisplayProfiles : public QObject, public DisplayProfiles {
    Q_OBJECT
public:
    WaylandDisplayProfiles();

    std::vector<Monitor> monitors() const override;
    void watch(std::function<void()> changed) override;

private:
    void follow(QScreen* screen);
    // Asks colord afresh when the monitors' names changed, and tells the watcher.
    void screensChanged();
    void notify();

    ColordProfiles m_colord;
    QStringList m_names;
    std::function<void()> m_changed;
};

// The profiles of the session the program runs in: X11's properties and colord on X11, colord by the toolkit's
// monitors in a Wayland session.
std::unique_ptr<DisplayProfiles> MakeDisplayProfiles();

} // namespace tw::platform
