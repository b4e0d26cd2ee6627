// A stand-in for colord on a private bus, reached as the system bus through DBUS_SYSTEM_BUS_ADDRESS. It owns
// org.freedesktop.ColorManager and knows one display device, the RandR output DP-1, in the state its argument
// names (and, as a second argument, another output name in place of DP-1): "file:PATH" (one profile whose Filename is
// PATH), "absent" (FindDeviceByProperty answers NotFound), "no-profiles" (the device has none), and the answers of a
// broken or malicious colord: "device-type" (the device path given as a string), "profiles-type" (Profiles as a list of
// strings), "filename-type" (Filename as a number) and "unwrapped" (Filename answered as a bare string, not a variant).
// Every other output is unknown to it. Each line on standard input puts the device in another state, under a new
// profile object, and is announced with the manager's DeviceChanged signal. It prints "ready" once the name is its own.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QSocketNotifier>
#include <QStringList>

#include <cstdio>
#include <unistd.h>

namespace {

const QString kManagerPath = QStringLiteral("/org/freedesktop/ColorManager");
const QString kDevicePath = QStringLiteral("/org/freedesktop/ColorManager/devices/xrandr_DP_1");

class FakeColord : public QDBusVirtualObject {
    Q_OBJECT
public:
    FakeColord(QString state, QString output)
        : m_state(std::move(state))
        , m_output(std::move(output))
    {
    }

    void setState(const QString& state)
    {
        m_state = state;
        ++m_profile;
        QDBusMessage signal = QDBusMessage::createSignal(
            kManagerPath, QStringLiteral("org.freedesktop.ColorManager"), QStringLiteral("DeviceChanged"));
        signal << QVariant::fromValue(QDBusObjectPath(kDevicePath));
        QDBusConnection::systemBus().send(signal);
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        connection.send(answer(message));
        return true;
    }

private:
    QString profilePath() const
    {
        return QStringLiteral("/org/freedesktop/ColorManager/profiles/icc_%1").arg(m_profile);
    }

    QDBusMessage answer(const QDBusMessage& message) const
    {
        const QString notFound = QStringLiteral("org.freedesktop.ColorManager.NotFound");
        const QVariantList arguments = message.arguments();
        if (message.path() == kManagerPath && message.member() == QLatin1String("FindDeviceByProperty")) {
            if (arguments.value(0).toString() != QLatin1String("XRANDR_name")
                || arguments.value(1).toString() != m_output || m_state == QLatin1String("absent"))
                return message.createErrorReply(notFound, QStringLiteral("no such device"));
            if (m_state == QLatin1String("device-type"))
                return message.createReply(kDevicePath);
            return message.createReply(QVariant::fromValue(QDBusObjectPath(kDevicePath)));
        }
        if (message.member() != QLatin1String("Get"))
            return message.createErrorReply(QDBusError::UnknownMethod, message.member());
        const QString property = arguments.value(1).toString();
        if (message.path() == kDevicePath && property == QLatin1String("Profiles")) {
            if (m_state == QLatin1String("profiles-type"))
                return message.createReply(QVariant::fromValue(QDBusVariant(QStringList { profilePath() })));
            QList<QDBusObjectPath> profiles;
            if (m_state != QLatin1String("no-profiles"))
                profiles.push_back(QDBusObjectPath(profilePath()));
            return message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(profiles))));
        }
        if (message.path() == profilePath() && property == QLatin1String("Filename")) {
            if (m_state == QLatin1String("filename-type"))
                return message.createReply(QVariant::fromValue(QDBusVariant(7u)));
            if (m_state == QLatin1String("unwrapped"))
                return message.createReply(QStringLiteral("/usr/share/color/icc/colord/AdobeRGB1998.icc"));
            return message.createReply(QVariant::fromValue(QDBusVariant(m_state.mid(5))));
        }
        return message.createErrorReply(QDBusError::UnknownObject, message.path());
    }

    QString m_state;
    QString m_output;
    int m_profile = 1;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    FakeColord colord(app.arguments().value(1), app.arguments().value(2, QStringLiteral("DP-1")));
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.registerVirtualObject(kManagerPath, &colord, QDBusConnection::SubPath)
        || !bus.registerService(QStringLiteral("org.freedesktop.ColorManager"))) {
        std::fprintf(stderr, "colord helper: cannot own colord's name: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    QByteArray input;
    QSocketNotifier lines(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&lines, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (read <= 0) {
            QCoreApplication::quit();
            return;
        }
        input.append(buffer, read);
        for (qsizetype end = input.indexOf('\n'); end >= 0; end = input.indexOf('\n')) {
            colord.setState(QString::fromUtf8(input.left(end)));
            input.remove(0, end + 1);
        }
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "ColordHelper.moc"
