#pragma once
#include "platform/DisplayProfiles.h"

#include <QFile>

#include <vector>

namespace tw::test {

// The monitors' profiles as the test sets them; change() tells the program as the X server would.
class FakeDisplayProfiles : public platform::DisplayProfiles {
public:
    std::vector<Monitor> monitors() const override { return list; }
    void watch(std::function<void()> changed) override { m_changed = std::move(changed); }

    void change(std::vector<Monitor> monitors)
    {
        list = std::move(monitors);
        if (m_changed)
            m_changed();
    }

    // One monitor of the given area showing through a profile file (empty path: no profile).
    static Monitor MonitorWith(QRect area, const QString& profilePath, const QString& name = QStringLiteral("DP-1"))
    {
        Monitor monitor;
        monitor.area = area;
        monitor.name = name;
        if (!profilePath.isEmpty()) {
            QFile file(profilePath);
            if (file.open(QIODevice::ReadOnly))
                monitor.icc = file.readAll();
            monitor.origin = QStringLiteral("test");
        }
        return monitor;
    }

    std::vector<Monitor> list;

private:
    std::function<void()> m_changed;
};

} // namespace tw::test
