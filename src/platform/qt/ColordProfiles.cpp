#include "platform/qt/ColordProfiles.h"

#include "core/DisplayProfile.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw::platform {

Q_LOGGING_CATEGORY(lcProfiles, "tw.profiles", QtWarningMsg)

namespace {

    const QString kService = QStringLiteral("org.freedesktop.ColorManager");
    const QString kPath = QStringLiteral("/org/freedesktop/ColorManager");
    const QString kInterface = QStringLiteral("org.freedesktop.ColorManager");
    const QString kDeviceInterface = QStringLiteral("org.freedesktop.ColorManager.Device");
    const QString kProfileInterface = QStringLiteral("org.freedesktop.ColorManager.Profile");

    // The manager's signals that may change which profile a monitor has. Each carries the object's path, which is
    // not needed: every monitor is asked again.
    constexpr const char* kChangeSignals[]
        = { "DeviceAdded", "DeviceRemoved", "DeviceChanged", "ProfileAdded", "ProfileRemoved", "ProfileChanged" };

    // Sends the call on the system bus and hands its answer, or the error that stands for it, to next. A call
    // that cannot go out (no system bus) is answered by an error later, as every other.
    template<typename Next>
    void Call(QObject* owner, const QDBusMessage& call, Next next)
    {
        auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::systemBus().asyncCall(call), owner);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, owner,
            [next = std::move(next)](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                next(finished->reply());
            });
    }

    QDBusMessage PropertyCall(const QString& path, const QString& interface, const QString& property)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            kService, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        call << interface << property;
        return call;
    }

    // What went wrong with an answer, for the log; empty when it is an answer of the signature expected. The
    // signature is checked before any value is read: reading a value of another type aborts inside the D-Bus
    // library.
    QString Problem(const QDBusMessage& reply, QLatin1String signature)
    {
        if (reply.type() == QDBusMessage::ErrorMessage)
            return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
        if (reply.type() != QDBusMessage::ReplyMessage)
            return QStringLiteral("no answer");
        if (reply.signature() != signature)
            return QStringLiteral("an answer of type \"%1\"").arg(reply.signature());
        return {};
    }

    // The value a Properties.Get answer carries (its signature checked to be "v" already).
    QVariant PropertyValue(const QDBusMessage& reply)
    {
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    // The device's profiles, the default one first; nothing for a value of any other type.
    QList<QDBusObjectPath> ProfilePaths(const QVariant& value)
    {
        QList<QDBusObjectPath> paths;
        if (value.userType() == qMetaTypeId<QList<QDBusObjectPath>>())
            return value.value<QList<QDBusObjectPath>>();
        if (value.userType() != qMetaTypeId<QDBusArgument>())
            return paths;
        const auto argument = value.value<QDBusArgument>();
        if (argument.currentSignature() == QLatin1String("ao"))
            argument >> paths;
        return paths;
    }

    // The profile file colord names, read only when it is a regular file no larger than a display profile can be:
    // opened without following a link and without waiting (a pipe in its place would hold the program for ever),
    // its kind and size taken from what was opened, and never more read than one byte past the largest profile
    // (a file that grew meanwhile is refused too).
    QByteArray ReadProfileFile(const QString& path, QString& problem)
    {
        if (path.isEmpty() || !QDir::isAbsolutePath(path)) {
            problem = QStringLiteral("no file of its own");
            return {};
        }
        const QByteArray native = QFile::encodeName(path);
        const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        struct stat info { };
        if (fd < 0 || ::fstat(fd, &info) != 0) {
            if (fd >= 0)
                ::close(fd);
            problem = QStringLiteral("%1 cannot be opened").arg(path);
            return {};
        }
        constexpr auto kLargest = static_cast<qint64>(core::kMaxProfileBytes);
        if (!S_ISREG(info.st_mode) || info.st_size > kLargest) {
            ::close(fd);
            problem = QStringLiteral("%1 is no profile file").arg(path);
            return {};
        }
        QFile file;
        QByteArray bytes;
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            bytes = file.read(kLargest + 1);
        else
            ::close(fd);
        if (bytes.isEmpty() || bytes.size() > kLargest) {
            problem = QStringLiteral("%1 cannot be read whole").arg(path);
            return {};
        }
        return bytes;
    }

} // namespace

ColordProfiles::ColordProfiles(QObject* parent)
    : QObject(parent)
{
    m_askAgain.setSingleShot(true);
    m_askAgain.setInterval(0);
    connect(&m_askAgain, &QTimer::timeout, this, [this] { lookUp(m_monitors.keys()); });
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        qCDebug(lcProfiles, "no system bus for colord: %s", qUtf8Printable(bus.lastError().message()));
        return;
    }
    for (const char* signal : kChangeSignals)
        bus.connect(
            kService, kPath, kInterface, QString::fromLatin1(signal), this, SLOT(onColordChanged(QDBusMessage)));
}

void ColordProfiles::watch(std::function<void()> changed)
{
    m_changed = std::move(changed);
}

QByteArray ColordProfiles::profile(const QString& name) const
{
    return m_monitors.value(name).icc;
}

bool ColordProfiles::lookingUp() const
{
    return std::any_of(m_monitors.cbegin(), m_monitors.cend(), [](const Entry& entry) { return entry.question != 0; });
}

void ColordProfiles::lookUp(const QStringList& names)
{
    bool forgotten = false;
    for (auto it = m_monitors.begin(); it != m_monitors.end();) {
        if (names.contains(it.key())) {
            ++it;
            continue;
        }
        forgotten = forgotten || !it->icc.isEmpty();
        it = m_monitors.erase(it);
    }
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        // The profile known so far stays until the answer replaces it.
        Entry& entry = m_monitors[name];
        entry.question = ++m_questions;
        ask(name, entry.question);
    }
    if (forgotten && m_changed)
        m_changed();
}

void ColordProfiles::onColordChanged(const QDBusMessage& message)
{
    qCDebug(lcProfiles, "colord: %s", qUtf8Printable(message.member()));
    m_askAgain.start();
}

bool ColordProfiles::isCurrent(const QString& name, quint64 question) const
{
    const auto it = m_monitors.constFind(name);
    return it != m_monitors.cend() && it->question == question;
}

void ColordProfiles::ask(const QString& name, quint64 question)
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("FindDeviceByProperty"));
    call << QStringLiteral("XRANDR_name") << name;
    Call(this, call, [this, name, question](const QDBusMessage& reply) {
        if (!isCurrent(name, question))
            return;
        const QString problem = Problem(reply, QLatin1String("o"));
        if (!problem.isEmpty()) {
            qCDebug(
                lcProfiles, "colord has no device for monitor %s: %s", qUtf8Printable(name), qUtf8Printable(problem));
            settle(name, question, {});
            return;
        }
        askProfiles(name, question, reply.arguments().value(0).value<QDBusObjectPath>().path());
    });
}

void ColordProfiles::askProfiles(const QString& name, quint64 question, const QString& device)
{
    Call(this, PropertyCall(device, kDeviceInterface, QStringLiteral("Profiles")),
        [this, name, question, device](const QDBusMessage& reply) {
            if (!isCurrent(name, question))
                return;
            const QString problem = Problem(reply, QLatin1String("v"));
            const QList<QDBusObjectPath> profiles
                = problem.isEmpty() ? ProfilePaths(PropertyValue(reply)) : QList<QDBusObjectPath>();
            if (profiles.isEmpty() || profiles.first().path().isEmpty()) {
                qCDebug(lcProfiles, "colord's device %s for monitor %s has no profile%s", qUtf8Printable(device),
                    qUtf8Printable(name), qUtf8Printable(problem.isEmpty() ? problem : QStringLiteral(": ") + problem));
                settle(name, question, {});
                return;
            }
            askFilename(name, question, profiles.first().path());
        });
}

void ColordProfiles::askFilename(const QString& name, quint64 question, const QString& profile)
{
    Call(this, PropertyCall(profile, kProfileInterface, QStringLiteral("Filename")),
        [this, name, question, profile](const QDBusMessage& reply) {
            if (!isCurrent(name, question))
                return;
            QString problem = Problem(reply, QLatin1String("v"));
            QByteArray icc;
            if (problem.isEmpty()) {
                const QVariant value = PropertyValue(reply);
                if (value.userType() == QMetaType::QString)
                    icc = ReadProfileFile(value.toString(), problem);
                else
                    problem = QStringLiteral("a file name of type %1").arg(QString::fromLatin1(value.typeName()));
            }
            if (icc.isEmpty())
                qCDebug(lcProfiles, "colord's profile %s for monitor %s is not read: %s", qUtf8Printable(profile),
                    qUtf8Printable(name), qUtf8Printable(problem));
            else
                qCDebug(lcProfiles, "monitor %s has colord's profile %s (%lld bytes)", qUtf8Printable(name),
                    qUtf8Printable(profile), static_cast<long long>(icc.size()));
            settle(name, question, std::move(icc));
        });
}

void ColordProfiles::settle(const QString& name, quint64 question, QByteArray icc)
{
    // Every answer is checked to be the one awaited before it comes here.
    Q_ASSERT(isCurrent(name, question));
    Q_UNUSED(question)
    Entry& entry = m_monitors[name];
    entry.question = 0;
    if (entry.icc == icc)
        return;
    entry.icc = std::move(icc);
    if (m_changed)
        m_changed();
}

} // namespace tw::platform
