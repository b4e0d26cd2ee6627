#include "platform/qt/DBusScreenshotPortal.h"

#include "platform/ColorConversion.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace tw::platform {

namespace {

    Q_LOGGING_CATEGORY(lcPortal, "tw.portal", QtWarningMsg)

    const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
    const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
    const QString kInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
    const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");

    // The portal names the request object after the caller's bus name and the token the caller chose.
    QString RequestPath(const QDBusConnection& bus, const QString& token)
    {
        QString sender = bus.baseService();
        sender.remove(0, 1); // the leading ':'
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    }

    // The colour answer is a struct of three doubles, 0..1. Anything else is no colour: the signature is checked
    // before a value is read, as reading a value of another type aborts inside the D-Bus library.
    std::optional<core::ColorValue> ColorOf(const QVariant& value)
    {
        if (value.userType() != qMetaTypeId<QDBusArgument>())
            return std::nullopt;
        const auto argument = value.value<QDBusArgument>();
        if (argument.currentSignature() != QLatin1String("(ddd)"))
            return std::nullopt;
        double channels[3] {};
        argument.beginStructure();
        argument >> channels[0] >> channels[1] >> channels[2];
        argument.endStructure();
        if (!std::all_of(std::begin(channels), std::end(channels),
                [](double v) { return std::isfinite(v) && v >= 0.0 && v <= 1.0; }))
            return std::nullopt;
        const auto channel = [](double v) { return static_cast<int>(std::lround(v * 255)); };
        return core::MakeColor(channel(channels[0]), channel(channels[1]), channel(channels[2]));
    }

    // The largest picture file the desktop can have made: its pixels uncompressed, twice over, and a margin for
    // the file format. Nothing the portal writes for a screenshot comes near it.
    qint64 LargestPictureFile()
    {
        return LargestDesktopPixels() * 4 * 2 + (1 << 20);
    }

    // The most Qt may allocate for one decoded picture here, in MiB: 16384 x 16384 pixels.
    constexpr qint64 kLargestDecodeMiB = 1024;

    QString Refusal(const char* text)
    {
        return QCoreApplication::translate("DBusScreenshotPortal", text);
    }

    // The picture the portal wrote for this request. Only a file:// address of a regular file is read: made for
    // this request (not before it started), owned by the user, no larger than the desktop can make, opened without
    // following a link and without waiting (a pipe in its place would hold the program for ever). Only such a
    // file, which the program's own request made, is deleted afterwards; any other address is refused and left
    // alone, whatever it names.
    ScreenshotPortal::Result ImageOf(const QVariantMap& results, const timespec& started)
    {
        ScreenshotPortal::Result result;
        result.outcome = ScreenshotPortal::Outcome::Failed;
        const QVariant given = results.value(QStringLiteral("uri"));
        const QUrl uri(given.userType() == QMetaType::QString ? given.toString() : QString());
        const QString path = uri.isLocalFile() ? uri.toLocalFile() : QString();
        if (path.isEmpty() || !uri.host().isEmpty() || QDir::cleanPath(path) != path || !QDir::isAbsolutePath(path)) {
            result.detail = Refusal(
                QT_TRANSLATE_NOOP("DBusScreenshotPortal", "the screenshot did not come as a file of its own"));
            qCWarning(lcPortal, "refused the screenshot address %s", qUtf8Printable(uri.toString()));
            return result;
        }
        const QByteArray native = QFile::encodeName(path);
        const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        struct stat info { };
        if (fd < 0 || ::fstat(fd, &info) != 0) {
            if (fd >= 0)
                ::close(fd);
            result.detail = Refusal(QT_TRANSLATE_NOOP("DBusScreenshotPortal", "the screenshot could not be read"));
            return result;
        }
        // Timestamps may be kept in whole seconds: a second's grace.
        const bool fresh = info.st_mtim.tv_sec >= started.tv_sec - 1;
        if (!S_ISREG(info.st_mode) || info.st_uid != ::getuid() || !fresh || info.st_size > LargestPictureFile()) {
            ::close(fd);
            result.detail = Refusal(
                QT_TRANSLATE_NOOP("DBusScreenshotPortal", "the screenshot was not a picture made for this pick"));
            qCWarning(lcPortal, "refused the screenshot file %s", qUtf8Printable(path));
            return result;
        }
        QFile file;
        QByteArray bytes;
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            bytes = file.read(info.st_size + 1);
        else
            ::close(fd);
        QImage image;
        if (bytes.size() == info.st_size)
            image = DecodeDesktopPicture(bytes, LargestDesktopPixels());
        // The file was made for this pick alone; left behind it would fill the user's picture folder. It goes only
        // while the name still is the file that was read.
        struct stat now { };
        if (::lstat(native.constData(), &now) == 0 && now.st_dev == info.st_dev && now.st_ino == info.st_ino
            && ::unlink(native.constData()) != 0)
            qCDebug(lcPortal, "the screenshot %s stays behind", qUtf8Printable(path));
        if (image.isNull()) {
            result.detail = Refusal(QT_TRANSLATE_NOOP("DBusScreenshotPortal", "the screenshot could not be read"));
            return result;
        }
        result.outcome = ScreenshotPortal::Outcome::Taken;
        result.image = image.convertToFormat(QImage::Format_RGB32);
        return result;
    }

    // One request: it answers exactly once, by the Response signal, a failed call or the time running out.
    class PendingRequest : public QObject {
        Q_OBJECT
    public:
        PendingRequest(bool color, ScreenshotPortal::Done done, QObject* parent)
            : QObject(parent)
            , m_color(color)
            , m_done(std::move(done))
        {
            ::clock_gettime(CLOCK_REALTIME, &m_started);
        }

        void finish(const ScreenshotPortal::Result& result)
        {
            if (m_finished)
                return;
            m_finished = true;
            QDBusConnection::sessionBus().disconnect(kService, m_path, kRequestInterface, QStringLiteral("Response"),
                this, SLOT(onResponse(uint, QVariantMap)));
            // The callback may start another request; this one goes once it has run.
            deleteLater();
            m_done(result);
        }

        void setPath(const QString& path) { m_path = path; }

        void follow(const QString& path)
        {
            if (m_finished || path.isEmpty() || path == m_path)
                return;
            QDBusConnection bus = QDBusConnection::sessionBus();
            bus.disconnect(kService, m_path, kRequestInterface, QStringLiteral("Response"), this,
                SLOT(onResponse(uint, QVariantMap)));
            m_path = path;
            bus.connect(kService, m_path, kRequestInterface, QStringLiteral("Response"), this,
                SLOT(onResponse(uint, QVariantMap)));
        }

    public Q_SLOTS:
        void onResponse(uint response, const QVariantMap& results)
        {
            ScreenshotPortal::Result result;
            if (response == 1) {
                result.outcome = ScreenshotPortal::Outcome::Refused;
                result.detail = Refusal(QT_TRANSLATE_NOOP("DBusScreenshotPortal", "the request was cancelled"));
            } else if (response != 0) {
                result.outcome = ScreenshotPortal::Outcome::Failed;
                result.detail
                    = Refusal(QT_TRANSLATE_NOOP("DBusScreenshotPortal", "the desktop ended the request (response %1)"))
                          .arg(response);
            } else if (m_color) {
                result.color = ColorOf(results.value(QStringLiteral("color")));
                result.outcome = result.color ? ScreenshotPortal::Outcome::Taken : ScreenshotPortal::Outcome::Failed;
                if (!result.color)
                    result.detail = Refusal(QT_TRANSLATE_NOOP("DBusScreenshotPortal", "the answer held no colour"));
            } else {
                result = ImageOf(results, m_started);
            }
            finish(result);
        }

    private:
        bool m_color = false;
        bool m_finished = false;
        // When the request was made: the picture it asks for is newer.
        timespec m_started {};
        QString m_path;
        ScreenshotPortal::Done m_done;
    };

} // namespace

qint64 LargestDesktopPixels()
{
    qint64 added = 0;
    QRect bounds;
    qreal sharpest = 1;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QSize size = screen->geometry().size() * screen->devicePixelRatio();
        added += qint64(size.width()) * size.height();
        bounds |= screen->geometry();
        sharpest = std::max(sharpest, screen->devicePixelRatio());
    }
    const qint64 drawn = qint64(std::ceil(bounds.width() * sharpest)) * qint64(std::ceil(bounds.height() * sharpest));
    return std::max({ added, drawn, qint64(1920) * 1080 });
}

bool PngWithoutIccProfile(const QByteArray& file)
{
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (!file.startsWith(QByteArray::fromRawData(kSignature, 8)))
        return false;
    // Chunks: a 4-byte big-endian length, a 4-byte type, the data and a 4-byte check; the profile comes before the
    // first image data.
    qsizetype at = 8;
    while (at + 8 <= file.size()) {
        const auto byte = [&](qsizetype i) { return quint32(quint8(file[at + i])); };
        const quint32 length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        const QByteArray type = file.mid(at + 4, 4);
        if (type == "iCCP")
            return false;
        if (type == "IDAT" || type == "IEND")
            return true;
        if (length > quint32(file.size()))
            return true;
        at += 12 + qsizetype(length);
    }
    return true;
}

QImage DecodeDesktopPicture(const QByteArray& file, qint64 largestPixels)
{
    QBuffer buffer;
    buffer.setData(file);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    const qint64 pixels = qint64(size.width()) * size.height();
    if (!size.isValid() || pixels > largestPixels)
        return {};
    // Four bytes a pixel, and one MiB over for the rounding; Qt's own budget where that is more.
    const int previous = QImageReader::allocationLimit();
    const qint64 needed = std::min(kLargestDecodeMiB, (pixels * 4 >> 20) + 1);
    QImageReader::setAllocationLimit(std::max(previous, int(needed)));
    QImage image = reader.read();
    QImageReader::setAllocationLimit(previous);
    // Only a profile the desktop embedded tells how its monitors show their values: the gamma and primaries many
    // tools write into every PNG describe sRGB loosely and would shift every pick by a step.
    if (PngWithoutIccProfile(file))
        image.setColorSpace(QColorSpace());
    return image;
}

DBusScreenshotPortal::DBusScreenshotPortal(std::chrono::milliseconds answerTime, QObject* parent)
    : QObject(parent)
    , m_answerTime(answerTime)
{
}

void DBusScreenshotPortal::takeScreenshot(Done done)
{
    request(Kind::Screenshot, std::move(done));
}

void DBusScreenshotPortal::pickColor(Done done)
{
    request(Kind::Color, std::move(done));
}

void DBusScreenshotPortal::request(Kind kind, Done done)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        Result result;
        result.outcome = Outcome::Missing;
        result.detail = Refusal(QT_TRANSLATE_NOOP("DBusScreenshotPortal", "there is no session bus"));
        // Answered later, as every request is.
        QTimer::singleShot(0, this, [done = std::move(done), result] { done(result); });
        return;
    }
    auto* pending = new PendingRequest(kind == Kind::Color, std::move(done), this);
    const QString token = QStringLiteral("tintwise%1").arg(++m_tokens);
    const QString path = RequestPath(bus, token);
    pending->setPath(path);
    bus.connect(
        kService, path, kRequestInterface, QStringLiteral("Response"), pending, SLOT(onResponse(uint, QVariantMap)));

    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, kPath, kInterface, kind == Kind::Color ? QStringLiteral("PickColor") : QStringLiteral("Screenshot"));
    QVariantMap options { { QStringLiteral("handle_token"), token } };
    if (kind == Kind::Screenshot) {
        options.insert(QStringLiteral("interactive"), false);
        options.insert(QStringLiteral("modal"), false);
    }
    call << QString() << options;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), pending);
    connect(watcher, &QDBusPendingCallWatcher::finished, pending, [pending](QDBusPendingCallWatcher* finished) {
        const QDBusPendingReply<QDBusObjectPath> reply = *finished;
        finished->deleteLater();
        if (!reply.isError()) {
            // An older portal names the request object itself: the answer comes from there.
            pending->follow(reply.value().path());
            return;
        }
        const QDBusError error = reply.error();
        Result result;
        switch (error.type()) {
        case QDBusError::ServiceUnknown:
        case QDBusError::UnknownObject:
        case QDBusError::UnknownInterface:
        case QDBusError::UnknownMethod:
            result.outcome = Outcome::Missing;
            break;
        case QDBusError::NoReply:
        case QDBusError::Timeout:
            result.outcome = Outcome::NoAnswer;
            break;
        default:
            result.outcome = Outcome::Failed;
            break;
        }
        result.detail = error.message();
        qCDebug(lcPortal, "the portal call failed: %s", qUtf8Printable(error.message()));
        pending->finish(result);
    });
    QTimer::singleShot(m_answerTime, pending, [pending] {
        Result result;
        result.outcome = Outcome::NoAnswer;
        result.detail = Refusal(QT_TRANSLATE_NOOP("DBusScreenshotPortal", "the desktop did not answer"));
        pending->finish(result);
    });
}

} // namespace tw::platform

#include "DBusScreenshotPortal.moc"
