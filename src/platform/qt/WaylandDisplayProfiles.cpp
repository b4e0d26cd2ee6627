/*
 * Lists a Wayland session's monitors from the toolkit's screens and pairs each with colord's
 * profile for its name. Each monitor takes the rectangle at the same index in the desktop laid out
 * by core::LayOutDesktop. MakeDisplayProfiles chooses between this reader and the X11 one by the
 * toolkit's platform name. The constructor follows screen geometry, additions and removals, and
 * asks colord once. Each change and each colord announcement goes to the single watcher stored by
 * watch, and a later call to watch replaces it.
 */
#include "platform/qt/WaylandDisplayProfiles.h"

#include "core/Desktop.h"
#include "platform/Screen.h"
#include "platform/qt/X11DisplayProfiles.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>

namespace tw::platform {

namespace {

    QStringList ScreenNames()
    {
        QStringList names;
        for (const QScreen* screen : QGuiApplication::screens())
            names.push_back(screen->name());
        return names;
    }

} // namespace

WaylandDisplayProfiles::WaylandDisplayProfiles()
{
    // colord's answers come later and reach the watcher the same way the screens' changes do.
    m_colord.watch([this] { notify(); });
    // Without an application object there are no screens to follow, and monitors() returns none.
    if (!qGuiApp)
        return;
    for (QScreen* screen : QGuiApplication::screens())
        follow(screen);
    // The new screen is followed before colord is asked again, so its later moves are heard as
    // well.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        follow(screen);
        screensChanged();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &WaylandDisplayProfiles::screensChanged);
    m_names = ScreenNames();
    m_colord.lookUp(m_names);
}

void WaylandDisplayProfiles::follow(QScreen* screen)
{
    // A monitor moved or scaled lies elsewhere in the desktop's device pixels.
    connect(screen, &QScreen::geometryChanged, this, &WaylandDisplayProfiles::notify);
}

void WaylandDisplayProfiles::screensChanged()
{
    const QStringList names = ScreenNames();
    if (names != m_names) {
        m_names = names;
        m_colord.lookUp(names);
    }
    notify();
}

void WaylandDisplayProfiles::watch(std::function<void()> changed)
{
    m_changed = std::move(changed);
}

void WaylandDisplayProfiles::notify()
{
    if (m_changed)
        m_changed();
}

std::vector<DisplayProfiles::Monitor> WaylandDisplayProfiles::monitors() const
{
    std::vector<Monitor> result;
    if (!qGuiApp)
        return result;
    const QList<QScreen*> screens = QGuiApplication::screens();
    const core::DesktopPicture desktop = core::LayOutDesktop(CurrentMonitors());
    // Screens and laid-out monitors are paired by index and the loop stops at the shorter list:
    // three screens with two laid-out monitors give two entries.
    for (qsizetype i = 0; i < screens.size() && static_cast<std::size_t>(i) < desktop.monitors.size(); ++i) {
        const core::PixelRect& area = desktop.monitors[static_cast<std::size_t>(i)];
        Monitor monitor;
        // The laid-out offset is added to the corner of the desktop's bounds: bounds at (-1920, 0)
        // and an offset of (1920, 0) give (0, 0).
        monitor.area = QRect(desktop.bounds.x + area.x, desktop.bounds.y + area.y, area.width, area.height);
        monitor.name = screens[i]->name();
        // An empty profile means colord holds none for that name, and the origin then stays empty.
        monitor.icc = m_colord.profile(monitor.name);
        if (!monitor.icc.isEmpty())
            monitor.origin = QStringLiteral("colord");
        qCDebug(lcProfiles, "monitor %s at %d,%d %dx%d: %d bytes of profile from colord", qUtf8Printable(monitor.name),
            monitor.area.x(), monitor.area.y(), monitor.area.width(), monitor.area.height(),
            static_cast<int>(monitor.icc.size()));
        result.push_back(std::move(monitor));
    }
    return result;
}

std::unique_ptr<DisplayProfiles> MakeDisplayProfiles()
{
    // Any name starting with "wayland" (such as "wayland-egl") gets this reader. Every other
    // platform gets the X11 reader, which finds no monitors when no X connection exists.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return std::make_unique<WaylandDisplayProfiles>();
    return std::make_unique<X11DisplayProfiles>();
}

} // namespace tw::platform
