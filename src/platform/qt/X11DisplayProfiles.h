#pragma once
#include "platform/DisplayProfiles.h"
#include "platform/qt/ColordProfiles.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <memory>

namespace tw::platform {

// The monitors' profiles on X11, where colour managers publish them as the "ICC Profiles in X" convention
// describes: the _ICC_PROFILE property of a RandR output, else _ICC_PROFILE on the root window for the first
// monitor and _ICC_PROFILE_n for monitor n. A change of one of these properties, or of the monitors, is heard from
// the X server as it happens; nothing is polled. A monitor none of these properties gives a profile to has the one
// colord assigns its RandR output, asked for when the program starts and when the monitors change, and followed as
// colord announces changes. Outside X11 (or without a display) every monitor has no profile.
class X11DisplayProfiles : public QObject, public DisplayProfiles, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    X11DisplayProfiles();
    ~X11DisplayProfiles() override;

    std::vector<Monitor> monitors() const override;
    void watch(std::function<void()> changed) override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void notify();
    // Asks colord for the profiles of the monitors RandR lists, when they are others than last asked for.
    void lookUpColord();

    ColordProfiles m_colord;
    QStringList m_colordNames;

    struct X11;
    std::unique_ptr<X11> m_x11;
    std::function<void()> m_changed;
};

} // namespace tw::platform
