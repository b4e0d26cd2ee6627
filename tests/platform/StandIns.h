#pragma once
#include <QByteArray>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTest>

// A private bus and the stand-ins for desktop services the platform tests start on it, as other processes.
namespace tw::test {

// Starts a bus of the test's own and makes it the one this process (and every process it starts) takes for the
// given bus ("DBUS_SESSION_BUS_ADDRESS" or "DBUS_SYSTEM_BUS_ADDRESS"): set before the first use of that bus.
inline void StartPrivateBus(QProcess& bus, const char* variable)
{
    bus.setProgram(QStringLiteral("dbus-daemon"));
    bus.setArguments({ QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address") });
    bus.start();
    QVERIFY2(bus.waitForStarted(), "dbus-daemon (package dbus-daemon) is needed");
    QTRY_VERIFY(bus.canReadLine());
    const QByteArray address = bus.readLine().trimmed();
    QVERIFY(!address.isEmpty());
    qputenv(variable, address);
}

// Starts a stand-in and waits until it says it owns its name.
inline void StartStandIn(QProcess& standIn, const QString& program, const QStringList& arguments)
{
    standIn.setProgram(program);
    standIn.setArguments(arguments);
    standIn.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    standIn.start();
    QVERIFY(standIn.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(standIn.canReadLine(), 5000);
    QCOMPARE(standIn.readLine().trimmed(), QByteArray("ready"));
}

// Waits until a stand-in that was told to end is gone and the bus has let go of its name.
inline void AwaitStandInGone(QProcess& standIn, const QDBusConnection& bus, const QString& name)
{
    if (!standIn.waitForFinished(3000))
        standIn.kill();
    QTRY_VERIFY(!bus.interface()->isServiceRegistered(name));
}

} // namespace tw::test
