#include "platform/qt/ColordProfiles.h"
#include "platform/qt/WaylandDisplayProfiles.h"
#include "tests/platform/StandIns.h"

#include "core/DisplayProfile.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using tw::platform::ColordProfiles;

namespace {

const QString kAdobe = QStringLiteral("/usr/share/color/icc/colord/AdobeRGB1998.icc");
const QString kSrgb = QStringLiteral("/usr/share/color/icc/colord/sRGB.icc");

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Asks a stand-in colord on a private bus of the test's own, which this process and the stand-in take for the
// system bus: no colord and no system bus of the machine is needed or touched.
class ColordProfilesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(kAdobe) && QFile::exists(kSrgb), "colord's profiles (package colord-data) are needed");
        tw::test::StartPrivateBus(m_bus, "DBUS_SYSTEM_BUS_ADDRESS");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QDBusConnection::systemBus().isConnected());

        // A pipe nobody writes to, a link to a real profile, and a file one byte larger than any profile taken.
        QVERIFY(m_files.isValid());
        QVERIFY(::mkfifo(QFile::encodeName(file("pipe")).constData(), 0600) == 0);
        QVERIFY(QFile::link(kAdobe, file("link.icc")));
        QFile large(file("large.icc"));
        QVERIFY(large.open(QIODevice::WriteOnly));
        QVERIFY(large.write(Contents(kAdobe)) > 0);
        QVERIFY(large.resize(static_cast<qint64>(tw::core::kMaxProfileBytes) + 1));
    }

    void cleanupTestCase()
    {
        m_bus.kill();
        m_bus.waitForFinished();
    }

    // Only DP-1 is known to the stand-in; each row is the state it answers in and the file whose bytes the monitor
    // ends with (none: no profile). Whatever colord answers, every question is answered, and nothing waits on a
    // file that never ends.
    void eachMonitorGetsTheProfileFileColordNames_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("expected");
        QTest::newRow("found") << "file:" + kAdobe << kAdobe;
        QTest::newRow("no such device") << QStringLiteral("absent") << QString();
        QTest::newRow("a device without profiles") << QStringLiteral("no-profiles") << QString();
        QTest::newRow("a file that is not there") << "file:" + file("missing.icc") << QString();
        QTest::newRow("a relative file name") << QStringLiteral("file:AdobeRGB1998.icc") << QString();
        QTest::newRow("an endless device") << QStringLiteral("file:/dev/zero") << QString();
        QTest::newRow("a pipe") << "file:" + file("pipe") << QString();
        QTest::newRow("a link") << "file:" + file("link.icc") << QString();
        QTest::newRow("a file larger than any profile") << "file:" + file("large.icc") << QString();
        QTest::newRow("a folder") << QStringLiteral("file:/usr/share/color/icc/colord") << QString();
        QTest::newRow("the device as a string") << QStringLiteral("device-type") << QString();
        QTest::newRow("the profiles as strings") << QStringLiteral("profiles-type") << QString();
        QTest::newRow("the file name as a number") << QStringLiteral("filename-type") << QString();
        QTest::newRow("the file name not in a variant") << QStringLiteral("unwrapped") << QString();
    }
    void eachMonitorGetsTheProfileFileColordNames()
    {
        QFETCH(QString, state);
        QFETCH(QString, expected);
        QProcess colord;
        startColord(colord, state);
        ColordProfiles profiles;
        int changes = 0;
        profiles.watch([&] { ++changes; });
        profiles.lookUp({ QStringLiteral("DP-1"), QStringLiteral("HDMI-1") });
        QVERIFY(profiles.lookingUp());
        QTRY_VERIFY_WITH_TIMEOUT(!profiles.lookingUp(), 5000);
        const QByteArray bytes = expected.isEmpty() ? QByteArray() : Contents(expected);
        QVERIFY(expected.isEmpty() || !bytes.isEmpty());
        QCOMPARE(profiles.profile(QStringLiteral("DP-1")), bytes);
        QVERIFY(profiles.profile(QStringLiteral("HDMI-1")).isEmpty());
        // Only a profile found is a change from having none.
        QCOMPARE(changes, expected.isEmpty() ? 0 : 1);
        stopColord(colord);
    }

    // colord announces each change of the device; the monitor's profile follows it, and a monitor no longer
    // looked up is forgotten.
    void theProfileFollowsColordsChanges()
    {
        QProcess colord;
        startColord(colord, "file:" + kAdobe);
        ColordProfiles profiles;
        int changes = 0;
        profiles.watch([&] { ++changes; });
        profiles.lookUp({ QStringLiteral("DP-1") });
        QTRY_COMPARE_WITH_TIMEOUT(changes, 1, 5000);
        QCOMPARE(profiles.profile(QStringLiteral("DP-1")), Contents(kAdobe));

        colord.write(("file:" + kSrgb + "\n").toUtf8());
        QTRY_COMPARE_WITH_TIMEOUT(changes, 2, 5000);
        QCOMPARE(profiles.profile(QStringLiteral("DP-1")), Contents(kSrgb));

        colord.write("absent\n");
        QTRY_COMPARE_WITH_TIMEOUT(changes, 3, 5000);
        QVERIFY(profiles.profile(QStringLiteral("DP-1")).isEmpty());

        colord.write(("file:" + kAdobe + "\n").toUtf8());
        QTRY_COMPARE_WITH_TIMEOUT(changes, 4, 5000);
        QCOMPARE(profiles.profile(QStringLiteral("DP-1")), Contents(kAdobe));

        profiles.lookUp({ QStringLiteral("HDMI-1") });
        QCOMPARE(changes, 5);
        QVERIFY(profiles.profile(QStringLiteral("DP-1")).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!profiles.lookingUp(), 5000);
        stopColord(colord);
    }

    void withoutColordNoMonitorHasAProfile()
    {
        ColordProfiles profiles;
        int changes = 0;
        profiles.watch([&] { ++changes; });
        profiles.lookUp({ QStringLiteral("DP-1") });
        QTRY_VERIFY_WITH_TIMEOUT(!profiles.lookingUp(), 5000);
        QVERIFY(profiles.profile(QStringLiteral("DP-1")).isEmpty());
        QCOMPARE(changes, 0);
    }

    // In a Wayland session the toolkit's monitors are the ones asked for, by their output names: each gets the
    // profile colord assigns it, where the monitor lies in the desktop's device pixels, and follows colord's changes.
    // The test runs on two offscreen monitors, DP-1 (800x600) and, right of it, HDMI-1 (640x480 at scale 2).
    void theToolkitsMonitorsGetTheirProfilesFromColord()
    {
        if (QGuiApplication::screens().size() != 2)
            QSKIP("needs the two monitors of TwoMonitors.json");
        QProcess colord;
        startColord(colord, "file:" + kAdobe, QStringLiteral("HDMI-1"));
        tw::platform::WaylandDisplayProfiles profiles;
        int changes = 0;
        profiles.watch([&] { ++changes; });
        QTRY_COMPARE_WITH_TIMEOUT(changes, 1, 5000);
        const std::vector<tw::platform::DisplayProfiles::Monitor> monitors = profiles.monitors();
        QCOMPARE(monitors.size(), std::size_t(2));
        QCOMPARE(monitors[0].name, QStringLiteral("DP-1"));
        QCOMPARE(monitors[0].area, QRect(0, 0, 800, 600));
        QVERIFY(monitors[0].icc.isEmpty());
        QCOMPARE(monitors[1].name, QStringLiteral("HDMI-1"));
        QCOMPARE(monitors[1].area, QRect(800, 0, 1280, 960));
        QCOMPARE(monitors[1].icc, Contents(kAdobe));

        colord.write("absent\n");
        QTRY_COMPARE_WITH_TIMEOUT(changes, 2, 5000);
        QVERIFY(profiles.monitors()[1].icc.isEmpty());
        stopColord(colord);
    }

private:
    QString file(const char* name) const { return m_files.filePath(QString::fromLatin1(name)); }

    // The stand-in knows one output: DP-1, or the one named.
    void startColord(QProcess& colord, const QString& state, const QString& output = QString())
    {
        tw::test::StartStandIn(colord, QStringLiteral(TW_COLORD_HELPER),
            output.isEmpty() ? QStringList { state } : QStringList { state, output });
    }

    void stopColord(QProcess& colord)
    {
        colord.closeWriteChannel();
        tw::test::AwaitStandInGone(
            colord, QDBusConnection::systemBus(), QStringLiteral("org.freedesktop.ColorManager"));
    }

    QProcess m_bus;
    QTemporaryDir m_files;
};

QTEST_MAIN(ColordProfilesTest)
#include "ColordProfilesTest.moc"
