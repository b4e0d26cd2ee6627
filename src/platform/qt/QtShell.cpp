#include "platform/qt/QtShell.h"

#include "platform/qt/ShippedFiles.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

#include <algorithm>

namespace tw::platform {

namespace {

    const QString kManual = QStringLiteral("Help.html");

    // How long an opener's failure counts as its answer, in milliseconds.
    constexpr qint64 kOpenerAnswers = 10000;

    // The desktops' own system information tools, the first one installed is started.
    const QList<QStringList> kSystemInformationTools = {
        { QStringLiteral("kinfocenter") },
        { QStringLiteral("gnome-control-center"), QStringLiteral("info-overview") },
        { QStringLiteral("xfce4-about") },
        { QStringLiteral("hardinfo") },
    };

} // namespace

QtShell::QtShell(QString programPath, QString settingsFolder)
    : m_programPath(std::move(programPath))
    , m_settingsFolder(std::move(settingsFolder))
{
}

bool QtShell::installedBySystem() const
{
    // The package database knows whether a package installed the file; the folder alone does not (a copy made
    // with "cmake --install" into /usr/local is the user's own to remove).
    const QList<QStringList> databases = {
        { QStringLiteral("dpkg-query"), QStringLiteral("--search") },
        { QStringLiteral("rpm"), QStringLiteral("--query"), QStringLiteral("--file") },
    };
    for (const QStringList& database : databases) {
        const QString tool = QStandardPaths::findExecutable(database.first());
        if (tool.isEmpty())
            continue;
        QProcess query;
        query.setProgram(tool);
        query.setArguments(database.mid(1) << m_programPath);
        query.setStandardOutputFile(QProcess::nullDevice());
        query.setStandardErrorFile(QProcess::nullDevice());
        query.start();
        if (query.waitForFinished(10000) && query.exitStatus() == QProcess::NormalExit)
            return query.exitCode() == 0;
    }
    // No database to ask: what the system's package manager installs lives under /usr, outside /usr/local.
    return m_programPath.startsWith(QStringLiteral("/usr/"))
        && !m_programPath.startsWith(QStringLiteral("/usr/local/"));
}

QString QtShell::manualPath() const
{
    const QString folder = QFileInfo(m_programPath).absolutePath();
    const QString beside = folder + QLatin1Char('/') + kManual;
    const QString installed = QDir::cleanPath(folder + QStringLiteral("/../share/tintwise-color-picker/") + kManual);
    if (!QFileInfo(beside).isFile() && QFileInfo(installed).isFile())
        return installed;
    return beside;
}

void QtShell::openUrl(const QUrl& url, std::function<void()> failed)
{
    // xdg-open finds the program for the address and ends with a status that says whether one was found; the
    // toolkit's own opener would only say whether it started. Where it is missing, the toolkit's opener is all.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(url))
            failed();
        return;
    }
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({ url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded) });
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer started;
    started.start();
    QObject::connect(
        process, &QProcess::finished, process, [process, started, failed](int code, QProcess::ExitStatus status) {
            // Some openers wait for the browser they started: its own status much later is not the opener's.
            if ((status != QProcess::NormalExit || code != 0) && started.elapsed() < kOpenerAnswers)
                failed();
            process->deleteLater();
        });
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        failed();
    }
}

bool QtShell::startSystemInformation()
{
    for (const QStringList& tool : kSystemInformationTools) {
        const QString program = QStandardPaths::findExecutable(tool.first());
        if (!program.isEmpty() && QProcess::startDetached(program, tool.mid(1)))
            return true;
    }
    return false;
}

QStringList QtShell::shippedFiles() const
{
    const QString folder = QFileInfo(manualPath()).absolutePath();
    QStringList present;
    for (const ShippedFile& file : ShippedManual()) {
        if (IsAsShipped(folder, file))
            present << folder + u'/' + QString::fromUtf8(file.name);
    }
    // The manual first: the rest are its pictures.
    std::stable_partition(
        present.begin(), present.end(), [&](const QString& path) { return path == folder + u'/' + kManual; });
    return present;
}

Done QtShell::removeShippedFile(const QString& path)
{
    const QString folder = QFileInfo(manualPath()).absolutePath();
    for (const ShippedFile& file : ShippedManual()) {
        if (path == folder + u'/' + QString::fromUtf8(file.name))
            return RemoveIfAsShipped(folder, file);
    }
    return Failure { path, QCoreApplication::translate("ShippedFiles", "it is not a file the program came with") };
}

Done QtShell::removeFile(const QString& path)
{
    QFile file(path);
    if (file.remove())
        return {};
    return Failure { path, file.errorString() };
}

Done QtShell::removeToolkitSettings()
{
    // The toolkit's settings of the organisation "QtProject", which the program keeps in its settings folder.
    const QString path = m_settingsFolder + QStringLiteral("/QtProject.conf");
    if (!QFileInfo::exists(path))
        return {};
    return removeFile(path);
}

void QtShell::removeEmptyFolder(const QString& path)
{
    QDir().rmdir(path);
}

QStringList QtShell::systemReport() const
{
    // The report is for the developers who read bug reports, and stays in English (not for translation).
    QStringList lines;
    lines
        << QStringLiteral("Tintwise Color Picker %1").arg(QCoreApplication::applicationVersion())
        << QStringLiteral("Qt %1 (built with %2)").arg(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR))
        << QStringLiteral("System: %1, kernel %2 %3")
               .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion())
        << QStringLiteral("CPU: %1").arg(QSysInfo::currentCpuArchitecture())
        // not for translation
        << QStringLiteral("Platform plugin: %1").arg(QGuiApplication::platformName());
    const auto env = [](const char* name) {
        const QString value = qEnvironmentVariable(name);
        return value.isEmpty() ? QStringLiteral("(not set)") : value;
    };
    // not for translation
    lines << QStringLiteral("Session type: %1").arg(env("XDG_SESSION_TYPE"))
          << QStringLiteral("Desktop: %1").arg(env("XDG_CURRENT_DESKTOP"));
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QScreen* screen = screens[i];
        const QRect geometry = screen->geometry();
        lines << QStringLiteral("Screen %1%2: %3, %4×%5 at (%6, %7), scale %8, %9 dpi")
                     .arg(i + 1)
                     .arg(screen == QGuiApplication::primaryScreen() ? QStringLiteral(" (primary)") : QString())
                     .arg(screen->name())
                     .arg(geometry.width())
                     .arg(geometry.height())
                     .arg(geometry.x())
                     .arg(geometry.y())
                     .arg(screen->devicePixelRatio())
                     .arg(qRound(screen->logicalDotsPerInch()));
    }
    return lines;
}

} // namespace tw::platform
