// The registration of the two document types in a temporary home: what it writes, that doing it twice changes
// nothing, that removing gives the home back as it was, and that a desktop launcher starts the program at any
// path with the file as its one argument.
#include "platform/qt/XdgFileAssociations.h"

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <map>

#include <sys/stat.h>
#include <unistd.h>

using namespace tw::platform;

namespace {

// Every file below the folder with its content and modification time.
std::map<QString, std::pair<QByteArray, QDateTime>> Snapshot(const QString& root)
{
    // Keys are paths relative to root, with the leading slash kept, so two snapshots of the same
    // home compare entry by entry.
    std::map<QString, std::pair<QByteArray, QDateTime>> files;
    // Folders and hidden entries are included, so a folder left behind or a dot file that was
    // written shows up as a difference.
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // Folders, and files that cannot be read, get the marker "<folder>" in place of content
        // but still carry their modification time.
        QByteArray content = QByteArrayLiteral("<folder>");
        if (it.fileInfo().isFile() && file.open(QIODevice::ReadOnly))
            content = file.readAll();
        files[path.mid(root.size())] = { content, it.fileInfo().lastModified() };
    }
    return files;
}

// QVERIFY here ends only this helper; the calling test goes on with the failure recorded.
void WriteFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The constructor points the user's data and config variables, and the system data list, into one
// temporary folder, so registration reads and writes only there. system/ plays the folders a
// package would install into.
struct Home {
    QTemporaryDir dir;
    Home()
    {
        qputenv("XDG_DATA_HOME", (dir.path() + QStringLiteral("/data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toLocal8Bit());
        qputenv("XDG_DATA_DIRS", (dir.path() + QStringLiteral("/system")).toLocal8Bit());
    }
    // Example: path("config/mimeapps.list") gives the temporary folder followed by
    // /config/mimeapps.list, the file XDG_CONFIG_HOME makes the user's.
    QString path(const QString& relative) const { return dir.path() + QLatin1Char('/') + relative; }
};

} // namespace

class XdgFileAssociationsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void installingWritesTheRegistrationOnceAndRemovingGivesTheHomeBack()
    {
        Home home;
        // What the user had before: another program's defaults, another desktop entry and icon.
        WriteFile(home.path(QStringLiteral("config/mimeapps.list")),
            "[Default Applications]\ntext/html=firefox.desktop\n\n[Added Associations]\nimage/png=gimp.desktop;\n");
        WriteFile(home.path(QStringLiteral("data/applications/other.desktop")), "[Desktop Entry]\nName=Other\n");
        WriteFile(home.path(QStringLiteral("data/icons/hicolor/48x48/apps/other.png")), "png");
        // This snapshot is taken before installing, and the end compares against it to prove that
        // removal gives back exactly these three files.
        const auto before = Snapshot(home.dir.path());

        XdgFileAssociations associations(QStringLiteral("/opt/tintwise/tintwise-color-picker"));
        QVERIFY(associations.canRegister());
        // Before installing, neither type is registered and neither has an icon.
        QVERIFY(!associations.registered(DocumentType::Color));
        QVERIFY(!associations.iconPresent(DocumentType::Palette));
        QVERIFY(associations.install().ok());
        QVERIFY(associations.registered(DocumentType::Color));
        QVERIFY(associations.registered(DocumentType::Palette));
        QVERIFY(associations.iconPresent(DocumentType::Color));
        QVERIFY(associations.iconPresent(DocumentType::Palette));
        for (const QString& file : associations.ownFiles())
            QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));
        QFile mimeapps(home.path(QStringLiteral("config/mimeapps.list")));
        QVERIFY(mimeapps.open(QIODevice::ReadOnly));
        // The palette type's default in mimeapps.list must name this program's desktop entry, on a
        // line of its own.
        QVERIFY(mimeapps.readAll().contains("application/x-tintwise-palette=tintwise-color-picker.desktop\n"));

        // Twice: not one byte or time stamp of our own files changes.
        const auto installed = Snapshot(home.dir.path());
        QVERIFY(associations.install().ok());
        for (const QString& file : associations.ownFiles()) {
            const QString key = file.mid(home.dir.path().size());
            // Both the content and the modification time of each own file must match, so a second
            // install may not even rewrite identical bytes.
            QCOMPARE(Snapshot(home.dir.path())[key], installed.at(key));
        }

        // A program that moved registers again.
        XdgFileAssociations moved(QStringLiteral("/home/user/bin/tintwise-color-picker"));
        // Registration is tied to the program's path, so the same home seen from another path
        // counts as unregistered.
        QVERIFY(!moved.registered(DocumentType::Color));

        QVERIFY(associations.remove().ok());
        const auto after = Snapshot(home.dir.path());
        // Files that were added or changed, and files that are gone, count as differences. Times
        // are not compared, so a rewritten mimeapps.list with its old bytes back counts as given
        // back. A folder made by installing and left behind is a difference too.
        QStringList differences;
        for (const auto& [path, content] : after) {
            if (!before.count(path) || before.at(path).first != content.first)
                differences << path;
        }
        for (const auto& [path, content] : before) {
            if (!after.count(path))
                differences << path;
        }
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char(' '))));
    }

    // Whatever the umask, no other user can write the registration: files 0644, new folders 0755.
    void theRegistrationIsWritableByItsOwnerAloneWhateverTheUmask_data()
    {
        QTest::addColumn<int>("umask");
        QTest::newRow("000") << 0;
        QTest::newRow("002") << 02;
        QTest::newRow("022") << 022;
    }
    void theRegistrationIsWritableByItsOwnerAloneWhateverTheUmask()
    {
        QFETCH(int, umask);
        Home home;
        // ::umask returns the old mask, which is put back before any check. A failing check
        // therefore cannot leave the process with the test's mask.
        const mode_t before = ::umask(static_cast<mode_t>(umask));
        XdgFileAssociations associations(QStringLiteral("/opt/tintwise/tintwise-color-picker"));
        const bool installed = associations.install().ok();
        ::umask(before);
        QVERIFY(installed);
        QStringList paths = associations.ownFiles();
        // mimeapps.list is checked along with the files the registration owns, since install
        // writes it too.
        paths << home.path(QStringLiteral("config/mimeapps.list"));
        for (const QString& file : paths) {
            struct stat info { };
            QVERIFY2(::stat(QFile::encodeName(file).constData(), &info) == 0, qPrintable(file));
            // The mode must be exactly 0644 even with umask 000, where a file created with the
            // usual 0666 would let group and others write.
            QCOMPARE(info.st_mode & 07777, mode_t(0644));
            // Every folder the installation made on the way there.
            for (QString folder = QFileInfo(file).absolutePath(); folder.startsWith(home.dir.path() + u'/');
                 folder = QFileInfo(folder).absolutePath()) {
                // The walk climbs from the file's folder and stops above the temporary root. For
                // data/applications/x.desktop it checks data/applications, then data, and neither
                // group nor others may write either one.
                QVERIFY2(::stat(QFile::encodeName(folder).constData(), &info) == 0, qPrintable(folder));
                QVERIFY2((info.st_mode & 022) == 0, qPrintable(folder));
            }
        }
    }

    void anInstallationWithTheSystemCountsAndNothingIsAddedForIt()
    {
        Home home;
        // A desktop entry and a MIME package under system/, which XDG_DATA_DIRS names, play a
        // package's installation.
        WriteFile(home.path(QStringLiteral("system/applications/tintwise-color-picker.desktop")),
            "[Desktop Entry]\nExec=tintwise-color-picker %f\n"
            "MimeType=application/x-tintwise-color;application/x-tintwise-palette;\n");
        WriteFile(home.path(QStringLiteral("system/mime/packages/tintwise-color-picker.xml")),
            "<mime-type type=\"application/x-tintwise-color\"/><mime-type type=\"application/x-tintwise-palette\"/>");
        WriteFile(home.path(QStringLiteral("system/icons/hicolor/scalable/mimetypes/application-x-tintwise-color.svg")),
            "<svg/>");
        // No install is called, so both types must count as registered from the system's files
        // alone.
        XdgFileAssociations associations(QStringLiteral("/usr/bin/tintwise-color-picker"));
        QVERIFY(associations.registered(DocumentType::Color));
        QVERIFY(associations.registered(DocumentType::Palette));
        QVERIFY(associations.iconPresent(DocumentType::Color));
        // Only the colour icon exists under system/, so the palette's icon must be reported
        // missing.
        QVERIFY(!associations.iconPresent(DocumentType::Palette));
    }

    // A copy in a build tree registered itself for the user; then the program is installed with the system, or
    // started from another folder. Its start repairs what the other copy left, and leaves a hand-made entry alone.
    void anotherCopysRegistrationGivesWayToThisProgram_data()
    {
        QTest::addColumn<bool>("systemInstalled");
        QTest::addColumn<bool>("handMade");
        QTest::newRow("installed with the system") << true << false;
        QTest::newRow("started from another folder") << false << false;
        QTest::newRow("the user's own entry") << true << true;
    }
    void anotherCopysRegistrationGivesWayToThisProgram()
    {
        QFETCH(bool, systemInstalled);
        QFETCH(bool, handMade);
        Home home;
        if (systemInstalled) {
            WriteFile(home.path(QStringLiteral("system/applications/tintwise-color-picker.desktop")),
                "[Desktop Entry]\nExec=tintwise-color-picker %f\n"
                "MimeType=application/x-tintwise-color;application/x-tintwise-palette;\n");
            WriteFile(home.path(QStringLiteral("system/mime/packages/tintwise-color-picker.xml")),
                "<mime-type type=\"application/x-tintwise-color\"/>"
                "<mime-type type=\"application/x-tintwise-palette\"/>");
        }
        // A registration is written for a build-tree path, which the program at another path must
        // then deal with.
        XdgFileAssociations buildTree(QStringLiteral("/home/me/src/build/tintwise-color-picker"));
        QVERIFY(buildTree.install().ok());
        const QString entryPath = home.path(QStringLiteral("data/applications/tintwise-color-picker.desktop"));
        // An extra key makes the user's entry differ from what install wrote, and repair must
        // respect that by touching nothing.
        if (handMade) {
            QFile entry(entryPath);
            QVERIFY(entry.open(QIODevice::Append));
            entry.write("X-Mine=true\n");
        }
        const auto before = Snapshot(home.dir.path());

        const QString program = systemInstalled ? QStringLiteral("/usr/bin/tintwise-color-picker")
                                                : QStringLiteral("/opt/tintwise/tintwise-color-picker");
        XdgFileAssociations associations(program);
        QVERIFY(associations.repairRegistration().ok());
        QFile entry(entryPath);
        if (handMade) {
            // The whole home, modification times included, must be exactly as it was before
            // repair.
            QVERIFY(Snapshot(home.dir.path()) == before);
        } else if (systemInstalled) {
            // The system's registration is the one left, and nothing of the other copy's stays.
            QVERIFY(!entry.exists());
            // Every file the build copy owned must be gone, not only its desktop entry.
            for (const QString& file : buildTree.ownFiles())
                QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
        } else {
            QVERIFY(entry.open(QIODevice::ReadOnly));
            // The match is bounded by a newline and " %f", so the whole Exec line must name the
            // new path rather than merely contain it.
            QVERIFY(entry.readAll().contains("\nExec=/opt/tintwise/tintwise-color-picker %f\n"));
        }
        // In every row both types end up registered for this program, either through the system's
        // files or through the rewritten entry.
        QVERIFY(associations.registered(DocumentType::Color));
        QVERIFY(associations.registered(DocumentType::Palette));
        // Once repaired, a second start changes nothing.
        const auto repaired = Snapshot(home.dir.path());
        QVERIFY(associations.repairRegistration().ok());
        // Equality includes modification times, so the second repair may not rewrite anything.
        QVERIFY(Snapshot(home.dir.path()) == repaired);
    }

    void aDataFolderThatCannotBeWrittenRefusesRegistering()
    {
        // Permission bits do not stop root, so the refusal could not be observed.
        if (::geteuid() == 0)
            QSKIP("root writes into any folder");
        Home home;
        QVERIFY(QDir().mkpath(home.path(QStringLiteral("data"))));
        // The data folder stays readable and searchable but is no longer writable by its owner.
        QVERIFY(QFile::setPermissions(home.path(QStringLiteral("data")), QFile::ReadOwner | QFile::ExeOwner));
        XdgFileAssociations associations(QStringLiteral("/opt/tcp"));
        QVERIFY(!associations.canRegister());
        QVERIFY(!associations.install().ok());
        // Write access is given back so the temporary home can be deleted along with what is
        // inside it.
        QVERIFY(QFile::setPermissions(
            home.path(QStringLiteral("data")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // Each folder name would break a launcher that pastes the path into a command line unquoted.
    // launchable says whether gio is expected to start the program from that folder.
    void aDesktopLauncherStartsTheProgramAtAHostilePathWithTheFileByteExact_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("launchable");
        QTest::newRow("spaces and quotes") << QStringLiteral("my \"odd\" 'apps'") << true;
        QTest::newRow("command substitution") << QStringLiteral("$(touch INJECTED) `touch INJECTED2`") << true;
        QTest::newRow("backslashes") << QStringLiteral("a\\b\\\\c\\") << true;
        QTest::newRow("shell operators") << QStringLiteral("a;b|c&d>e<f*?#~") << true;
        QTest::newRow("non-ASCII") << QStringLiteral("Farbwähler ✓") << true;
        // Written as the rules say ("%%"), which validates; GLib's launcher looks for the program before it
        // reads the "%%" back, so it cannot start a program in such a folder.
        QTest::newRow("percent") << QStringLiteral("100% %f %u") << false;
    }
    void aDesktopLauncherStartsTheProgramAtAHostilePathWithTheFileByteExact()
    {
        QFETCH(QString, folder);
        QFETCH(bool, launchable);
        const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
        const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        if (gio.isEmpty() || validate.isEmpty())
            QSKIP("gio and desktop-file-validate are not installed");
        Home home;
        // The "program": records what it was started as and with.
        const QString program = home.path(folder + QStringLiteral("/tintwise-color-picker"));
        const QString record = home.path(QStringLiteral("record"));
        // The script writes $0, $1 and the argument count separated by newlines, with none at the
        // end, so splitting the record yields exactly three lines.
        WriteFile(program, "#!/bin/sh\nprintf '%s\\n%s\\n%s' \"$0\" \"$1\" \"$#\" > \"$TW_RECORD\"\n");
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        XdgFileAssociations associations(program);
        QVERIFY(associations.install().ok());
        const QString entry = home.path(QStringLiteral("data/applications/tintwise-color-picker.desktop"));
        QProcess validation;
        validation.start(validate, { entry });
        QVERIFY(validation.waitForFinished());
        // Validation must pass and print nothing, so a warning fails the row as well.
        QCOMPARE(validation.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(validation.readAllStandardOutput()), QString());

        if (!launchable)
            return;
        // The document's own name holds a semicolon, a command substitution and quotes, so the
        // file argument is tested as hostile too.
        const QString file = home.path(QStringLiteral("a palette; $(x) 'q'.tcpp"));
        WriteFile(file, "x");
        QProcess launch;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TW_RECORD"), record);
        launch.setProcessEnvironment(environment);
        // Working in the home puts any file an injected touch would create where the last two
        // checks look for it.
        launch.setWorkingDirectory(home.dir.path());
        launch.start(gio, { QStringLiteral("launch"), entry, file });
        QVERIFY(launch.waitForFinished());
        // gio may return before the started program has written its record, so the test waits for
        // it.
        QTRY_VERIFY(QFileInfo(record).size() > 0);
        QFile recorded(record);
        QVERIFY(recorded.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(recorded.readAll()).split(QLatin1Char('\n'));
        // Example: for the spaces-and-quotes row, line one is the program's full path with its
        // quotes, line two is the palette's path, and line three is 1.
        QCOMPARE(lines, QStringList({ program, file, QStringLiteral("1") }));
        QVERIFY(!QFileInfo::exists(home.path(QStringLiteral("INJECTED"))));
        QVERIFY(!QFileInfo::exists(home.path(QStringLiteral("INJECTED2"))));
    }
};

QTEST_GUILESS_MAIN(XdgFileAssociationsTest)
#include "XdgFileAssociationsTest.moc"
