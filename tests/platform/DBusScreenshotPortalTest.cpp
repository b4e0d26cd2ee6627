#include "platform/qt/DBusScreenshotPortal.h"
#include "tests/platform/StandIns.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <optional>
#include <sys/stat.h>

using tw::platform::DBusScreenshotPortal;
using Outcome = tw::platform::ScreenshotPortal::Outcome;
using Result = tw::platform::ScreenshotPortal::Result;

Q_DECLARE_METATYPE(Outcome)

// Drives the portal client against a stand-in portal on a private session bus of its own, so no desktop is
// needed and the user's session bus is never touched.
class DBusScreenshotPortalTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        tw::test::StartPrivateBus(m_bus, "DBUS_SESSION_BUS_ADDRESS");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(m_files.isValid());
        m_image = QImage(7, 5, QImage::Format_RGB32);
        for (int y = 0; y < m_image.height(); ++y)
            for (int x = 0; x < m_image.width(); ++x)
                m_image.setPixel(x, y, qRgb(30 * x, 40 * y, 99));
        QVERIFY(m_image.save(m_files.filePath(QStringLiteral("desktop.png"))));
    }

    void cleanupTestCase()
    {
        m_bus.kill();
        m_bus.waitForFinished();
    }

    // The stand-in answers one request after another from its script; each row names the answers and what
    // the client makes of them, in order.
    void answersEachRequestOnce_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QList<Outcome>>("outcomes");
        QTest::newRow("picture, refusal, failure, silence") << QStringList { "image", "refuse", "fail",
            "silent" } << QList<Outcome> { Outcome::Taken, Outcome::Refused, Outcome::Failed, Outcome::NoAnswer };
        QTest::newRow("a second picture after a refusal")
            << QStringList { "refuse", "image" } << QList<Outcome> { Outcome::Refused, Outcome::Taken };
    }
    void answersEachRequestOnce()
    {
        QFETCH(QStringList, script);
        QFETCH(QList<Outcome>, outcomes);
        QProcess portal;
        startPortal(portal, script);
        DBusScreenshotPortal client(std::chrono::milliseconds(1500));
        for (const Outcome expected : outcomes) {
            int answers = 0;
            std::optional<Result> result;
            client.takeScreenshot([&](const Result& answer) {
                ++answers;
                result = answer;
            });
            QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 5000);
            QCOMPARE(result->outcome, expected);
            if (expected == Outcome::Taken) {
                QCOMPARE(result->image.size(), m_image.size());
                QCOMPARE(result->image.pixel(6, 4), m_image.pixel(6, 4));
                QCOMPARE(result->image.pixel(3, 2), qRgb(90, 80, 99));
            } else {
                QVERIFY(result->image.isNull());
            }
            // Nothing answers the same request twice, not even the time running out later.
            QTest::qWait(0);
            QCOMPARE(answers, 1);
        }
        stopPortal(portal);
    }

    void theDesktopsOwnPickerGivesOneColor()
    {
        QProcess portal;
        startPortal(portal, { QStringLiteral("color:255,128,0") });
        DBusScreenshotPortal client;
        std::optional<Result> result;
        client.pickColor([&](const Result& answer) { result = answer; });
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 5000);
        QCOMPARE(result->outcome, Outcome::Taken);
        QVERIFY(result->color.has_value());
        QCOMPARE(*result->color, 0x0080FF); // 0x00BBGGRR
        stopPortal(portal);
    }

    // A colour of any other shape, or outside 0..1, is no colour; reading it must not bring the program down.
    void aColourOfAnotherShapeIsNoColour_data()
    {
        QTest::addColumn<QString>("step");
        for (const char* step : { "variant:(d)", "variant:a{sv}", "variant:((d)dd)", "variant:(iii)", "variant:(sss)",
                 "color:nan,0,0", "color:400,0,0", "color:-1,0,0" })
            QTest::newRow(step) << QString::fromLatin1(step);
    }
    void aColourOfAnotherShapeIsNoColour()
    {
        QFETCH(QString, step);
        QProcess portal;
        startPortal(portal, { step });
        DBusScreenshotPortal client;
        std::optional<Result> result;
        client.pickColor([&](const Result& answer) { result = answer; });
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 5000);
        QCOMPARE(result->outcome, Outcome::Failed);
        QVERIFY(!result->color);
        stopPortal(portal);
    }

    // The picture's address may name anything. Only a regular file made for this request is read (and then
    // deleted); any other is refused at once, without waiting on it, and left as it was.
    void anAddressThatIsNoFreshPictureIsRefusedAndLeftAlone_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("kept");
        const QString old = m_files.filePath(QStringLiteral("photo.png"));
        const QString oldUri = QUrl::fromLocalFile(old).toString();
        QTest::newRow("the user's older picture") << oldUri << old;
        QTest::newRow("dot-dot segments")
            << QStringLiteral("file://%1/sub/%2e%2e/photo.png").arg(m_files.path()) << old;
        QTest::newRow("a link to a fresh picture")
            << QUrl::fromLocalFile(m_files.filePath(QStringLiteral("link.png"))).toString()
            << m_files.filePath(QStringLiteral("link.png"));
        QTest::newRow("a pipe") << QUrl::fromLocalFile(m_files.filePath(QStringLiteral("pipe"))).toString()
                                << m_files.filePath(QStringLiteral("pipe"));
        QTest::newRow("a device") << QStringLiteral("file:///dev/urandom") << QStringLiteral("/dev/urandom");
        QTest::newRow("standard input") << QStringLiteral("file:///proc/self/fd/0") << QString();
        QTest::newRow("another host") << QStringLiteral("file://elsewhere%1").arg(old) << old;
        QTest::newRow("not a file") << QStringLiteral("https://example.com/shot.png") << QString();
        QTest::newRow("no address") << QString() << QString();
    }
    void anAddressThatIsNoFreshPictureIsRefusedAndLeftAlone()
    {
        QFETCH(QString, address);
        QFETCH(QString, kept);
        // A picture of the user's from an hour ago, a link to a fresh copy of it, and a pipe nobody writes to.
        const QString photo = m_files.filePath(QStringLiteral("photo.png"));
        QVERIFY(m_image.save(photo));
        QFile stamped(photo);
        QVERIFY(stamped.open(QIODevice::ReadWrite));
        QVERIFY(stamped.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        stamped.close();
        const QString fresh = m_files.filePath(QStringLiteral("fresh.png"));
        QVERIFY(m_image.save(fresh));
        QFile::remove(m_files.filePath(QStringLiteral("link.png")));
        QVERIFY(QFile::link(fresh, m_files.filePath(QStringLiteral("link.png"))));
        QFile::remove(m_files.filePath(QStringLiteral("pipe")));
        QVERIFY(::mkfifo(QFile::encodeName(m_files.filePath(QStringLiteral("pipe"))).constData(), 0600) == 0);

        QProcess portal;
        startPortal(portal, { QStringLiteral("uri:") + address });
        DBusScreenshotPortal client;
        std::optional<Result> result;
        client.takeScreenshot([&](const Result& answer) { result = answer; });
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 5000);
        QCOMPARE(result->outcome, Outcome::Failed);
        QVERIFY(result->image.isNull());
        if (!kept.isEmpty())
            QVERIFY2(QFileInfo(kept).exists() || QFileInfo(kept).isSymLink(), qPrintable(kept));
        QVERIFY(QFileInfo::exists(photo));
        QVERIFY(QFileInfo::exists(fresh));
        stopPortal(portal);
    }

    void aPictureOfALargeDesktopIsReadAndALargerClaimRefused()
    {
        // 6000 x 6000 pixels decode to more than Qt's default budget of 128 MiB.
        QImage large(6000, 6000, QImage::Format_RGB32);
        large.fill(qRgb(1, 2, 3));
        large.setPixel(5999, 5999, qRgb(200, 100, 50));
        QByteArray file;
        QBuffer buffer(&file);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && large.save(&buffer, "PNG"));
        large = QImage();
        const QImage read = tw::platform::DecodeDesktopPicture(file, qint64(6000) * 6000);
        QCOMPARE(read.size(), QSize(6000, 6000));
        QCOMPARE(read.pixel(5999, 5999), qRgb(200, 100, 50));
        // A desktop with fewer pixels cannot have made it.
        QVERIFY(tw::platform::DecodeDesktopPicture(file, qint64(6000) * 6000 - 1).isNull());
        QVERIFY(tw::platform::DecodeDesktopPicture("not a picture", qint64(6000) * 6000).isNull());
    }

    // A picture keeps the profile its file embeds (the monitors'), and nothing else: the gamma and primaries a PNG
    // states without a profile are no monitor's profile. A broken chunk list is read as no profile.
    void onlyAnEmbeddedProfileGivesThePictureAColourSpace()
    {
        const auto png = [](const QImage& image) {
            QByteArray file;
            QBuffer buffer(&file);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            return file;
        };
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(qRgb(200, 120, 80));
        QImage withProfile = picture;
        withProfile.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
        const QByteArray embedded = png(withProfile);
        QVERIFY(embedded.contains("iCCP"));
        QVERIFY(tw::platform::DecodeDesktopPicture(embedded, 64).colorSpace().isValid());

        // The gamma and primaries of sRGB, as image tools write them into a PNG.
        QByteArray stated = png(picture);
        const QByteArray gama = QByteArray::fromHex("00000004"
                                                    "67414d41"
                                                    "0000b18f"
                                                    "0bfc6105");
        stated.insert(33, gama);
        QVERIFY(!tw::platform::DecodeDesktopPicture(stated, 64).colorSpace().isValid());
        QCOMPARE(tw::platform::DecodeDesktopPicture(stated, 64).pixel(3, 3), qRgb(200, 120, 80));

        QVERIFY(tw::platform::PngWithoutIccProfile(png(picture)));
        QVERIFY(!tw::platform::PngWithoutIccProfile(embedded));
        QVERIFY(!tw::platform::PngWithoutIccProfile("not a picture"));
        QByteArray broken = embedded.left(40);
        broken[33] = char(0xFF); // a chunk length beyond the file
        QVERIFY(tw::platform::PngWithoutIccProfile(broken));
    }

    void withoutAPortalTheServiceIsMissing()
    {
        DBusScreenshotPortal client;
        std::optional<Result> result;
        client.takeScreenshot([&](const Result& answer) { result = answer; });
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 5000);
        QCOMPARE(result->outcome, Outcome::Missing);
        QVERIFY(!result->detail.isEmpty());
    }

private:
    void startPortal(QProcess& portal, const QStringList& script)
    {
        tw::test::StartStandIn(portal, QStringLiteral(TW_PORTAL_HELPER),
            QStringList { QStringLiteral("--image"), m_files.filePath(QStringLiteral("desktop.png")) } + script);
    }

    void stopPortal(QProcess& portal)
    {
        portal.terminate();
        tw::test::AwaitStandInGone(
            portal, QDBusConnection::sessionBus(), QStringLiteral("org.freedesktop.portal.Desktop"));
    }

    QProcess m_bus;
    QTemporaryDir m_files;
    QImage m_image;
};

QTEST_MAIN(DBusScreenshotPortalTest)
#include "DBusScreenshotPortalTest.moc"
