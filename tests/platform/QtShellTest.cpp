// The uninstaller's view of the program's folder: only the manual and pictures the program shipped, as it shipped
// them, are listed and removed; a file of the same name with other content, and anything reached through a link,
// stays where it is.
#include "platform/qt/QtShell.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace tw::platform;

namespace {

const QString kShipped = QStringLiteral(TW_SHIPPED_MANUAL);
// Names of the plain files in Help-images, sorted by name. The tests spoil the first one and use
// the count to check what is listed.
const QStringList kPictures = QDir(kShipped + QStringLiteral("/Help-images")).entryList(QDir::Files, QDir::Name);

void Copy(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    // QFile::copy never overwrites, so each target must not exist yet; the parent folders are made
    // first. QVERIFY2 returns from this helper only, so a failed copy is recorded while the
    // calling test goes on.
    QVERIFY2(QFile::copy(from, to), qPrintable(to));
}

// Missing parent folders are created, and any earlier content is replaced because WriteOnly
// truncates. The file is flushed and closed when it goes out of scope.
void Write(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The program's folder with the manual and its pictures as shipped.
void Install(const QString& folder)
{
    Copy(kShipped + QStringLiteral("/Help.html"), folder + QStringLiteral("/Help.html"));
    for (const QString& picture : kPictures)
        Copy(kShipped + QStringLiteral("/Help-images/") + picture, folder + QStringLiteral("/Help-images/") + picture);
}

QByteArray Content(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

} // namespace

class QtShellTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs a program path with whether the shell should count it as installed by the
    // package system. The first row's path is empty when dpkg-query is not on PATH, and the test
    // turns that into a skip.
    void onlyAFileOfAPackageIsTheSystems_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("bySystem");
        // A program every Debian system has from a package.
        QTest::newRow("a package's program") << QStandardPaths::findExecutable(QStringLiteral("dpkg-query")) << true;
        QTest::newRow("installed by hand under /usr/local") << "/usr/local/bin/tintwise-color-picker" << false;
        // The path is under /usr, but no package has it: the location alone must not make it the
        // system's.
        QTest::newRow("a file under /usr no package has") << "/usr/bin/tintwise-color-picker-not-installed" << false;
        QTest::newRow("the user's own folder") << QDir::homePath() + "/bin/tintwise-color-picker" << false;
    }
    void onlyAFileOfAPackageIsTheSystems()
    {
        QFETCH(QString, program);
        QFETCH(bool, bySystem);
        if (program.isEmpty())
            QSKIP("no package database on this system");
        QCOMPARE(QtShell(program, QDir::tempPath()).installedBySystem(), bySystem);
    }

    // The opener is started with the file's path; when it ends saying nothing could show it, that is reported.
    void anOpenerThatFindsNoBrowserIsReported()
    {
        QTemporaryDir bin;
        const QString heard = bin.path() + QStringLiteral("/heard");
        // A fake xdg-open writes its first argument into heard and exits with status 3. It is made
        // executable so the shell can run it.
        Write(bin.path() + QStringLiteral("/xdg-open"),
            QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit 3\n").arg(heard).toUtf8());
        QVERIFY(QFile::setPermissions(
            bin.path() + QStringLiteral("/xdg-open"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        // The fake's folder is put in front of PATH, so its xdg-open is found before any other.
        qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
        int failures = 0;
        // In a URL the space would need escaping and '#' would start a fragment. The opener must
        // still receive the plain path byte for byte, as the last check shows.
        const QString manual = bin.path() + QStringLiteral("/my manual #1.html");
        QtShell(QStringLiteral("/opt/t/tcp"), QDir::tempPath()).openUrl(QUrl::fromLocalFile(manual), [&] {
            ++failures;
        });
        // PATH is put back right after the call, so the checks below pass only if openUrl has
        // already started the fake.
        qputenv("PATH", path);
        // Started: nothing is said until the opener has ended.
        QCOMPARE(failures, 0);
        // QTRY_COMPARE runs the event loop for up to five seconds. That lets the opener's end be
        // noticed and the callback run exactly once.
        QTRY_COMPARE(failures, 1);
        QCOMPARE(Content(heard), manual.toUtf8());
    }

    // The toolkit's remembered state beside the settings goes; where there is none, nothing fails.
    void theToolkitSettingsBesideTheSettingsAreRemoved()
    {
        QTemporaryDir dir;
        const QString toolkit = dir.path() + QStringLiteral("/QtProject.conf");
        Write(toolkit, "[FileDialog]\nhistory=file:///tmp\n");
        QtShell shell(QStringLiteral("/opt/t/tcp"), dir.path());
        QVERIFY(shell.removeToolkitSettings().ok());
        QVERIFY(!QFileInfo::exists(toolkit));
        // A second removal, with the file already gone, must still report success.
        QVERIFY(shell.removeToolkitSettings().ok());
    }

    void theShippedFilesAreListedAndRemoved()
    {
        // Without this guard, an empty Help-images folder would let the size check below pass with
        // the manual alone.
        QVERIFY(!kPictures.isEmpty());
        QTemporaryDir dir;
        const QString program = dir.path() + QStringLiteral("/bin");
        Install(program);
        QtShell shell(program + QStringLiteral("/tintwise-color-picker"), dir.path() + QStringLiteral("/config"));
        const QStringList listed = shell.shippedFiles();
        // One entry per picture plus the manual, and the manual must come first.
        QCOMPARE(listed.size(), kPictures.size() + 1);
        QCOMPARE(listed.first(), program + QStringLiteral("/Help.html"));
        for (const QString& path : listed)
            QVERIFY2(shell.removeShippedFile(path).ok(), qPrintable(path));
        // Once the pictures are gone Help-images is empty. After it is removed the program folder
        // must hold nothing, hidden entries included.
        shell.removeEmptyFolder(program + QStringLiteral("/Help-images"));
        QCOMPARE(QDir(program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    void filesThatAreNotTheShippedOnesStay_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::newRow("another program's manual and picture") << "foreign";
        QTest::newRow("a shipped picture with a line added") << "edited";
        QTest::newRow("the pictures' folder is a link") << "folder link";
        QTest::newRow("the manual and a picture are links to shipped copies") << "file links";
        QTest::newRow("a folder where the manual should be") << "folder";
    }
    void filesThatAreNotTheShippedOnesStay()
    {
        QFETCH(QString, layout);
        QTemporaryDir dir;
        const QString program = dir.path() + QStringLiteral("/bin");
        const QString elsewhere = dir.path() + QStringLiteral("/elsewhere");
        Install(program);
        // A second full copy in elsewhere gives the link layouts shipped files to point at. It
        // also lets the end check that nothing reached through a link was removed.
        Install(elsewhere);
        const QString manual = program + QStringLiteral("/Help.html");
        const QString images = program + QStringLiteral("/Help-images");
        const QString picture = images + u'/' + kPictures.first();
        // Each layout spoils the manual and the first picture; the other pictures stay shipped copies unless the
        // whole folder is spoilt.
        bool allPicturesSpoilt = false;
        if (layout == QLatin1String("foreign")) {
            Write(manual, "<html>another program's help</html>");
            Write(picture, "not our picture");
        } else if (layout == QLatin1String("edited")) {
            Write(manual, Content(kShipped + QStringLiteral("/Help.html")) + "\n");
            // The manual gains a newline. The picture's last byte is replaced by 'x', so its size
            // stays the same and only its content can tell it apart.
            Write(picture, Content(kShipped + QStringLiteral("/Help-images/") + kPictures.first()).chopped(1) + "x");
        } else if (layout == QLatin1String("folder link")) {
            QVERIFY(QDir(images).removeRecursively());
            // Help-images itself becomes a link to elsewhere's copy, so every picture behind it
            // counts as spoilt and none may be listed.
            QVERIFY(QFile::link(elsewhere + QStringLiteral("/Help-images"), images));
            Write(manual, "someone's own manual");
            allPicturesSpoilt = true;
        } else if (layout == QLatin1String("file links")) {
            QVERIFY(QFile::remove(manual) && QFile::remove(picture));
            // The manual and the first picture become links to identical shipped files. The same
            // content reached through a link must still not count.
            QVERIFY(QFile::link(elsewhere + QStringLiteral("/Help.html"), manual));
            QVERIFY(QFile::link(elsewhere + QStringLiteral("/Help-images/") + kPictures.first(), picture));
        } else {
            // A folder takes the manual's name, so removing it as a shipped file must fail and
            // leave it in place.
            QVERIFY(QFile::remove(manual) && QDir().mkdir(manual));
            Write(picture, "not our picture");
        }
        QtShell shell(program + QStringLiteral("/tintwise-color-picker"), dir.path() + QStringLiteral("/config"));
        const QStringList listed = shell.shippedFiles();
        QVERIFY(!listed.contains(manual));
        QVERIFY(!listed.contains(picture));
        // Example: with five shipped pictures, four are listed in every layout except the folder
        // link, where none is.
        QCOMPARE(listed.size(), allPicturesSpoilt ? 0 : kPictures.size() - 1);

        // These are taken before any removal, so the end can show that both paths kept their
        // content.
        const QByteArray manualBefore = Content(manual);
        const QByteArray pictureBefore = Content(picture);
        for (const QString& path : { manual, picture }) {
            const Done removed = shell.removeShippedFile(path);
            // Each spoilt path must be refused outright, not merely left off the list.
            QVERIFY2(!removed.ok(), qPrintable(path));
        }
        for (const QString& path : listed)
            QVERIFY(shell.removeShippedFile(path).ok());
        shell.removeEmptyFolder(images);
        QCOMPARE(Content(manual), manualBefore);
        QCOMPARE(Content(picture), pictureBefore);
        // Nothing a link leads to was touched.
        QCOMPARE(QDir(elsewhere + QStringLiteral("/Help-images")).entryList(QDir::Files), kPictures);
        QVERIFY(QFileInfo::exists(elsewhere + QStringLiteral("/Help.html")));
    }
};

QTEST_MAIN(QtShellTest)
#include "QtShellTest.moc"
