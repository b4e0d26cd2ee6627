/*
 * Reads the ICC profiles of monitors on an X server. RandR 1.5's monitor list supplies each area
 * and name. A monitor's profile comes from its first output's _ICC_PROFILE property, else from the
 * root window's numbered property for its index, else from colord by name. The constructor
 * subscribes to root property changes and RandR notifications. The native event filter turns
 * matching events into calls to the single watcher, and layout changes also ask colord again.
 * Without RandR 1.5 on the server, the root window counts as one monitor. Without RandR at build
 * time or without an X connection, monitors() returns none.
 */
#include "platform/qt/X11DisplayProfiles.h"

#include "core/DisplayProfile.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>

#include <algorithm>

#ifdef TW_HAVE_XCB_RANDR
#include <QtGui/qguiapplication_platform.h>
#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace tw::platform {

namespace {

#ifdef TW_HAVE_XCB_RANDR
    // Monitors beyond this many are rare enough to share the last root property name.
    constexpr int kNumberedProperties = 16;

    // Owns one libxcb reply and frees it with std::free. A failed request leaves a null reply,
    // which std::free ignores.
    template<typename Reply>
    struct Freed {
        Reply* reply;
        ~Freed() { std::free(reply); }
        Reply* operator->() const { return reply; }
        explicit operator bool() const { return reply != nullptr; }
    };

    // Every request goes out before the first answer is waited for: one round trip to the server, not one each.
    std::vector<xcb_atom_t> Atoms(xcb_connection_t* connection, const QList<QByteArray>& names)
    {
        std::vector<xcb_intern_atom_cookie_t> asked;
        for (const QByteArray& name : names)
            asked.push_back(xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData()));
        std::vector<xcb_atom_t> atoms;
        for (const xcb_intern_atom_cookie_t cookie : asked) {
            // A failed answer gives XCB_ATOM_NONE, which ReadProfile reads as no profile. The
            // result always keeps one atom per name, in order, and rootProfile depends on that by
            // indexing it.
            const Freed<xcb_intern_atom_reply_t> reply { xcb_intern_atom_reply(connection, cookie, nullptr) };
            atoms.push_back(reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE));
        }
        return atoms;
    }

    // A property's bytes, read no further than one byte past the largest profile taken: anything longer is
    // refused anyway, and a huge property must not be copied from the server.
    QByteArray ReadProfile(
        xcb_connection_t* connection, xcb_randr_output_t output, xcb_window_t window, xcb_atom_t atom)
    {
        if (atom == XCB_ATOM_NONE)
            return {};
        // Lengths count 4-byte words, so limit / 4 + 1 words always cover at least one byte past
        // the limit. For a limit of 1000 bytes that is 251 words, or 1004 bytes, so an over-long
        // profile still arrives longer than allowed.
        constexpr uint32_t kWords = static_cast<uint32_t>(core::kMaxProfileBytes / 4 + 1);
        // With an output given, the property is read from that RandR output and `window` is not
        // used.
        if (output != XCB_NONE) {
            const Freed<xcb_randr_get_output_property_reply_t> reply { xcb_randr_get_output_property_reply(connection,
                xcb_randr_get_output_property(connection, output, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, kWords, 0, 0),
                nullptr) };
            // Only 8-bit properties hold a profile's bytes; a property of 16- or 32-bit items is
            // ignored.
            if (!reply || reply->format != 8)
                return {};
            // The reply's own length is used, which may be shorter than the words requested.
            const int length = xcb_randr_get_output_property_data_length(reply.reply);
            return QByteArray(reinterpret_cast<const char*>(xcb_randr_get_output_property_data(reply.reply)), length);
        }
        const Freed<xcb_get_property_reply_t> reply { xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, kWords), nullptr) };
        if (!reply || reply->format != 8)
            return {};
        const int length = xcb_get_property_value_length(reply.reply);
        return QByteArray(reinterpret_cast<const char*>(xcb_get_property_value(reply.reply)), length);
    }

    QByteArray AtomName(xcb_connection_t* connection, xcb_atom_t atom)
    {
        const Freed<xcb_get_atom_name_reply_t> reply { xcb_get_atom_name_reply(
            connection, xcb_get_atom_name(connection, atom), nullptr) };
        if (!reply)
            return {};
        return QByteArray(xcb_get_atom_name_name(reply.reply), xcb_get_atom_name_name_length(reply.reply));
    }

    struct RandrMonitor {
        QRect area;
        QString name; // the output's, as colord knows it ("DP-1")
        xcb_randr_output_t output = XCB_NONE; // the first output that shows it
    };

    // The monitors as RandR lists them: in the order the root window's numbered properties count them (the order
    // Xinerama gives, the primary monitor first).
    std::vector<RandrMonitor> RandrMonitors(xcb_connection_t* connection, xcb_window_t root)
    {
        std::vector<RandrMonitor> monitors;
        // The final 1 asks for the active monitors only.
        const Freed<xcb_randr_get_monitors_reply_t> reply { xcb_randr_get_monitors_reply(
            connection, xcb_randr_get_monitors(connection, root, 1), nullptr) };
        if (!reply)
            return monitors;
        for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.reply); it.rem;
             xcb_randr_monitor_info_next(&it)) {
            const xcb_randr_monitor_info_t* info = it.data;
            RandrMonitor monitor;
            monitor.area = QRect(info->x, info->y, info->width, info->height);
            monitor.name = QString::fromLatin1(AtomName(connection, info->name));
            // A monitor with no output keeps XCB_NONE, so monitors() skips the output property for
            // it.
            if (xcb_randr_monitor_info_outputs_length(info) > 0)
                monitor.output = xcb_randr_monitor_info_outputs(info)[0];
            monitors.push_back(std::move(monitor));
        }
        return monitors;
    }
#endif

} // namespace

#ifdef TW_HAVE_XCB_RANDR
struct X11DisplayProfiles::X11 {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = XCB_NONE;
    // RandR numbers its events from this base; nativeEventFilter adds its offsets to it.
    uint8_t randrEvents = 0;
    // True only when the server speaks RandR 1.5, the first version with a monitor list.
    bool randr = false;
    // _ICC_PROFILE, _ICC_PROFILE_1, _ICC_PROFILE_2, ...
    std::vector<xcb_atom_t> rootProperties;

    // A linear search over at most 16 atoms.
    bool isProfileProperty(xcb_atom_t atom) const
    {
        return std::find(rootProperties.begin(), rootProperties.end(), atom) != rootProperties.end();
    }
};
#else
struct X11DisplayProfiles::X11 { };
#endif

X11DisplayProfiles::X11DisplayProfiles()
{
#ifdef TW_HAVE_XCB_RANDR
    // On any platform but X11 the interface is absent and m_x11 stays empty, so monitors() returns
    // nothing and the filter ignores everything.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    m_x11 = std::make_unique<X11>();
    m_x11->connection = connection;
    m_x11->root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // _ICC_PROFILE, then _ICC_PROFILE_1 through _ICC_PROFILE_15: 16 names, where entry i belongs
    // to monitor i.
    QList<QByteArray> names { QByteArrayLiteral("_ICC_PROFILE") };
    for (int n = 1; n < kNumberedProperties; ++n)
        names.push_back("_ICC_PROFILE_" + QByteArray::number(n));
    m_x11->rootProperties = Atoms(connection, names);

    // The root window's property changes reach this program (added to what the toolkit already asked for).
    const Freed<xcb_get_window_attributes_reply_t> attributes { xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, m_x11->root), nullptr) };
    // Setting the event mask replaces this client's earlier selection on the root window, so the
    // mask the toolkit already chose is merged in rather than lost.
    const uint32_t mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, m_x11->root, XCB_CW_EVENT_MASK, &mask);

    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_randr_id);
    if (extension && extension->present) {
        const Freed<xcb_randr_query_version_reply_t> version { xcb_randr_query_version_reply(
            connection, xcb_randr_query_version(connection, 1, 5), nullptr) };
        // Accepts any major version above 1, or 1.5 and later: 1.6 passes, 1.4 does not.
        m_x11->randr = version && (version->major_version > 1 || version->minor_version >= 5);
        if (m_x11->randr) {
            m_x11->randrEvents = extension->first_event;
            xcb_randr_select_input(connection, m_x11->root,
                XCB_RANDR_NOTIFY_MASK_OUTPUT_PROPERTY | XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE
                    | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE | XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE);
        }
    }
    // The subscriptions are sent now instead of waiting for the toolkit's next flush.
    xcb_flush(connection);
    // The filter is installed only after m_x11 is complete, because the filter reads it.
    QCoreApplication::instance()->installNativeEventFilter(this);
    // colord's answers come later, and are heard as the X server's changes are.
    m_colord.watch([this] { notify(); });
    // The first lookup, made with the RandR names known at start.
    lookUpColord();
#endif
}

X11DisplayProfiles::~X11DisplayProfiles()
{
    // The filter was installed only when m_x11 was made, and it can only be removed while the
    // application object still exists.
    if (m_x11 && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void X11DisplayProfiles::watch(std::function<void()> changed)
{
    // Screens are followed from here, not from the constructor; each call connects the screens
    // again.
    m_changed = std::move(changed);
    // Monitors coming, going or moving change which profile serves a pixel, on X11 and elsewhere.
    const auto follow
        = [this](QScreen* screen) { connect(screen, &QScreen::geometryChanged, this, &X11DisplayProfiles::notify); };
    if (!qGuiApp)
        return;
    for (QScreen* screen : QGuiApplication::screens())
        follow(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this, follow](QScreen* screen) {
        follow(screen);
        notify();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &X11DisplayProfiles::notify);
}

void X11DisplayProfiles::notify()
{
    if (m_changed)
        m_changed();
}

void X11DisplayProfiles::lookUpColord()
{
#ifdef TW_HAVE_XCB_RANDR
    // colord knows a monitor by its RandR output's name; without RandR there is none to ask for.
    QStringList names;
    if (m_x11 && m_x11->randr)
        for (const RandrMonitor& monitor : RandrMonitors(m_x11->connection, m_x11->root))
            names.push_back(monitor.name);
    // A layout change that keeps the same names, such as a monitor moved, does not ask colord
    // again.
    if (names == m_colordNames)
        return;
    m_colordNames = names;
    m_colord.lookUp(names);
#endif
}

std::vector<DisplayProfiles::Monitor> X11DisplayProfiles::monitors() const
{
    std::vector<Monitor> result;
#ifdef TW_HAVE_XCB_RANDR
    if (!m_x11)
        return result;
    xcb_connection_t* connection = m_x11->connection;
    // Monitors past the sixteenth share the last name: index 20 reads _ICC_PROFILE_15. The list
    // always holds 16 atoms while m_x11 exists, so size() - 1 does not wrap.
    const auto rootProfile = [&](std::size_t index, Monitor& monitor) {
        const std::size_t property = std::min(index, m_x11->rootProperties.size() - 1);
        monitor.icc = ReadProfile(connection, XCB_NONE, m_x11->root, m_x11->rootProperties[property]);
        if (!monitor.icc.isEmpty())
            monitor.origin = QString::fromLatin1(AtomName(connection, m_x11->rootProperties[property]));
    };
    if (m_x11->randr) {
        std::size_t index = 0;
        for (const RandrMonitor& listed : RandrMonitors(connection, m_x11->root)) {
            Monitor monitor;
            monitor.area = listed.area;
            monitor.name = listed.name;
            if (listed.output != XCB_NONE) {
                // The output's property uses the same atom as the root's unnumbered property,
                // _ICC_PROFILE.
                monitor.icc = ReadProfile(connection, listed.output, m_x11->root, m_x11->rootProperties[0]);
                if (!monitor.icc.isEmpty())
                    // Where the profile came from, for the log: not for translation.
                    monitor.origin = QStringLiteral("RandR output %1").arg(monitor.name);
            }
            // Falls back to the root property numbered by the monitor's place in RandR's list.
            if (monitor.icc.isEmpty())
                rootProfile(index, monitor);
            if (monitor.icc.isEmpty()) {
                monitor.icc = m_colord.profile(monitor.name);
                if (!monitor.icc.isEmpty())
                    monitor.origin = QStringLiteral("colord");
            }
            result.push_back(std::move(monitor));
            ++index;
        }
    }
    // Reached when RandR 1.5 is missing or lists no monitor.
    if (result.empty()) {
        // One screen as the root window is.
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        Monitor monitor;
        monitor.area = QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
        monitor.name = QStringLiteral("screen");
        // A single screen reads the unnumbered _ICC_PROFILE.
        rootProfile(0, monitor);
        result.push_back(std::move(monitor));
    }
    for (const Monitor& monitor : result)
        qCDebug(lcProfiles, "monitor %s at %d,%d %dx%d: %s", qUtf8Printable(monitor.name), monitor.area.x(),
            monitor.area.y(), monitor.area.width(), monitor.area.height(),
            monitor.icc.isEmpty()
                ? "no profile"
                : qPrintable(QStringLiteral("%1 bytes from %2").arg(monitor.icc.size()).arg(monitor.origin)));
#endif
    return result;
}

bool X11DisplayProfiles::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
#ifdef TW_HAVE_XCB_RANDR
    // Native events other than xcb's are left alone.
    if (!m_x11 || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit only marks an event sent by another client, so such an event is treated like
    // the server's own.
    const uint8_t type = event->response_type & 0x7F;
    if (type == XCB_PROPERTY_NOTIFY) {
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        // Only profile properties on the root window matter; other root property changes are
        // ignored.
        if (property->window == m_x11->root && m_x11->isProfileProperty(property->atom))
            notify();
    } else if (m_x11->randr && type == m_x11->randrEvents + XCB_RANDR_NOTIFY) {
        const auto* notice = reinterpret_cast<const xcb_randr_notify_event_t*>(event);
        // Output, CRTC and other changes may rename monitors, so colord is asked again before the
        // watcher hears of them.
        if (notice->subCode != XCB_RANDR_NOTIFY_OUTPUT_PROPERTY) {
            lookUpColord();
            notify();
        } else if (notice->u.op.atom == m_x11->rootProperties[0]) {
            notify();
        }
    } else if (m_x11->randr && type == m_x11->randrEvents + XCB_RANDR_SCREEN_CHANGE_NOTIFY) {
        lookUpColord();
        notify();
    }
#else
    Q_UNUSED(eventType)
    Q_UNUSED(message)
#endif
    // The toolkit still sees every event.
    return false;
}

} // namespace tw::platform
