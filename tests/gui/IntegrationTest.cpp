// The file associations at start and by hand, and the Help menu: manual, updates, About box, uninstaller.
#include "integration/AboutBox.h"
#include "integration/Associations.h"
#include "integration/HelpCommands.h"
#include "model/Options.h"
#include "tests/gui/MainWindowFixture.h"
#include "widgets/SettingsWrites.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tw;
using platform::PromptAnswer;
using platform::PromptButtons;
using tw::test::FakeFileAssociations;
using tw::test::FakePrompter;
using tw::test::FakeServices;
using tw::test::MainWindowFixture;

namespace {

// The message expected when the associations are missing and the program's folder cannot be
// written. The start-check table and the main-window test compare against it word for word.
const QString kAdministrator = QStringLiteral(
    "You must run Tintwise Color Picker as an administrator to successfully install its file associations (*.tcpc; "
    "*.tcpp). You are NOT running as an administrator.\n\nNext time you run Tintwise Color Picker as an "
    "administrator, the file associations will automatically be set.");

// Builds a HelpCommands over the fakes and four plain actions. Tests trigger the actions and then
// read what the fakes recorded. The paths set in the constructor body are assigned after help is
// built, and the tests change the manual's path between triggers and expect the new one. So the
// commands are expected to read these paths each time an action fires.
struct HelpFixture {
    FakeServices fakes;
    QWidget window;
    QAction tips, check, about, uninstallAction;
    Options options;
    // Members are built in declaration order, so the fakes, window, actions and options already
    // exist when help takes them.
    HelpCommands help { options, { fakes.shell, fakes.associations, fakes.settings, fakes.prompter, fakes.clipboard },
        { &tips, &check, &about, &uninstallAction }, window };
    // Set only by the uninstalled signal, so it tells whether the uninstall ran to its end.
    bool ended = false;
    // A temporary folder, deleted with the fixture, that holds the program's path, the manual and
    // its picture folder.
    QTemporaryDir dir;

    HelpFixture()
    {
        // The window is the context object, so the lambda is dropped together with the fixture's
        // window.
        QObject::connect(&help, &HelpCommands::uninstalled, &window, [this] { ended = true; });
        // The program's folder is a real one, so the check that it can be written has something to look at.
        fakes.shell.program = dir.path() + QStringLiteral("/tintwise-color-picker");
        fakes.shell.manual = dir.path() + QStringLiteral("/Help.html");
        // The files the uninstaller is expected to list and delete, with the manual first. The
        // picture lives in Help-images, which is why that folder shows up in the expected removed
        // folders.
        fakes.shell.shipped = { fakes.shell.manual, dir.path() + QStringLiteral("/Help-images/history.png") };
        // Opening for writing creates an empty manual, so the help command finds a real file;
        // qFatal stops the run if that fails.
        QFile manual(fakes.shell.manual);
        if (!manual.open(QIODevice::WriteOnly))
            qFatal("no manual");
        // A marker setting: settingsLeft reads it back to tell whether the uninstall wiped the
        // store.
        if (!fakes.settings.write(QStringLiteral("Main"), QStringLiteral("grid"), QStringLiteral("True")))
            qFatal("the memory store refused a write");
    }
    // The toolkit's own settings file in the settings folder. The uninstaller is expected to
    // delete it first.
    QString toolkitSettings() const { return fakes.shell.settings + QStringLiteral("/QtProject.conf"); }
    // True while the grid value written in the constructor can still be read.
    bool settingsLeft() const { return !fakes.settings.read(QStringLiteral("Main"), QStringLiteral("grid")).isEmpty(); }
};

} // namespace

class IntegrationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One row per start-up state. installs is how many times the check should reinstall, and
    // messages is every text the prompter should show, in order.
    void theStartCheckRepairsOrSaysWhyItCannot_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("paletteIcon");
        QTest::addColumn<bool>("otherCopy");
        QTest::addColumn<int>("installs");
        QTest::addColumn<QStringList>("messages");
        const QString noPaletteIcon = QStringLiteral(
            "Icon source for *.tcpp is missing! Please login to this computer as an administrator (if you currently "
            "are not), open Tintwise Color Picker, press Ctrl-R, and then press Ctrl-A. If the message comes back "
            "after that, please report it on the Tintwise Color Picker project's issue tracker.");
        QTest::newRow("registered") << true << true << true << false << 0 << QStringList();
        QTest::newRow("missing, repaired silently") << false << true << true << false << 1 << QStringList();
        // Registered, but to another copy of the program: this counts as wrong and is reinstalled.
        QTest::newRow("another copy's, mended silently") << true << true << true << true << 1 << QStringList();
        // One message, and no advice to add the registration by hand, which cannot work either.
        QTest::newRow("missing, folder not writable")
            << false << false << false << false << 0 << QStringList { kAdministrator };
        // Registered and writable, but the icon source is gone: nothing is installed and the user
        // is told how to repair it.
        QTest::newRow("an icon missing") << true << true << false << false << 0 << QStringList { noPaletteIcon };
    }
    void theStartCheckRepairsOrSaysWhyItCannot()
    {
        QFETCH(bool, registered);
        QFETCH(bool, writable);
        QFETCH(bool, paletteIcon);
        QFETCH(bool, otherCopy);
        QFETCH(int, installs);
        QFETCH(QStringList, messages);
        FakeServices fakes;
        fakes.associations.colorRegistered = registered;
        fakes.associations.otherCopysRegistration = otherCopy;
        fakes.associations.writable = writable;
        fakes.associations.paletteIcon = paletteIcon;
        QWidget window;
        // SettingsWrites, the fakes and the window are the only things the two checks below share.
        SettingsWrites writes(fakes.settings, fakes.prompter);
        Associations associations({ fakes.associations, fakes.prompter, writes }, window);
        // Runs synchronously, so the counters and the prompter can be compared right away.
        associations.checkAtStartUp();
        QCOMPARE(fakes.associations.installs, installs);
        QCOMPARE(fakes.prompter.texts(), messages);
        // A later start says it again only where it can still help.
        Associations later({ fakes.associations, fakes.prompter, writes }, window);
        later.checkAtStartUp();
        QCOMPARE(fakes.prompter.texts(), writable ? messages + messages : messages);
    }

    void theMainWindowChecksOnceItIsOnTheScreenAndGoesOn()
    {
        FakeServices fakes;
        // Stored before the window is built, so the window reads it during its load.
        QVERIFY(fakes.settings.writeBool(QStringLiteral("Main"), QStringLiteral("blnCodesTip"), true));
        // Unregistered and unwritable: the state that yields exactly the administrator text.
        fakes.associations.paletteRegistered = false;
        fakes.associations.writable = false;
        MainWindow window(fakes.services());
        // The load is finished before showing, as the application does. The check is expected only
        // once the window is exposed.
        window.continueFormLoad();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // QTRY_COMPARE keeps the event loop turning until the text arrives. The check may run
        // after the window is shown instead of inside show(). The window must still be visible
        // afterwards.
        QTRY_COMPARE(fakes.prompter.texts(), QStringList { kAdministrator });
        QVERIFY(window.isVisible());
    }

    void removingAndAddingByHandAskFirst()
    {
        FakeServices fakes;
        QWidget window;
        SettingsWrites writes(fakes.settings, fakes.prompter);
        Associations associations({ fakes.associations, fakes.prompter, writes }, window);
        // Each removeByHand or addByHand below asks exactly one question, so the list is refilled
        // with one answer before every call.
        fakes.prompter.answers = { PromptAnswer::Cancel };
        associations.removeByHand();
        // Cancel, which is also the default button, must leave the associations untouched.
        QCOMPARE(fakes.associations.removals, 0);
        const platform::Prompt& asked = fakes.prompter.prompts.last();
        QCOMPARE(asked.title, QStringLiteral("Debug"));
        QCOMPARE(asked.buttons, PromptButtons::OkCancel);
        QCOMPARE(asked.defaultButton, PromptAnswer::Cancel);
        QCOMPARE(asked.text,
            QStringLiteral("Click \"OK\" to remove all Tintwise Color Picker file associations.\n\nWarning: This is "
                           "for debugging purposes only. If you are unsure what this will do, click \"Cancel\"."));

        fakes.prompter.answers = { PromptAnswer::Ok };
        associations.removeByHand();
        QCOMPARE(fakes.associations.removals, 1);
        fakes.prompter.answers = { PromptAnswer::Ok };
        associations.addByHand();
        QCOMPARE(fakes.associations.installs, 1);
        QVERIFY(fakes.prompter.prompts.last().text.startsWith(
            QStringLiteral("Click \"OK\" to add all Tintwise Color Picker file associations.")));

        // A failed write is told with the path and the reason.
        fakes.associations.failure = QStringLiteral("/home/u/.local/share/applications: Permission denied");
        fakes.prompter.answers = { PromptAnswer::Ok };
        associations.addByHand();
        QCOMPARE(fakes.prompter.texts().last(),
            QStringLiteral("The file associations could not be changed:\n/home/u/.local/share/applications: "
                           "Permission denied"));

        // Where nothing can be registered, nothing is asked.
        fakes.prompter.clear();
        // Without write access both commands refuse before asking. The removal count stays at the
        // 1 left by the earlier OK.
        fakes.associations.writable = false;
        associations.removeByHand();
        associations.addByHand();
        QCOMPARE(fakes.prompter.texts(),
            QStringList(2, QStringLiteral("Cannot continue because you are not running as an administrator!")));
        QCOMPARE(fakes.associations.removals, 1);
    }

    void theManualAndTheUpdatePageOpenInTheBrowser()
    {
        HelpFixture f;
        f.tips.trigger();
        QCOMPARE(f.fakes.shell.opened, QList<QUrl> { QUrl::fromLocalFile(f.fakes.shell.manual) });
        // A path inside the temporary folder that does not exist. The message must carry that
        // exact path.
        f.fakes.shell.manual = f.dir.path() + QStringLiteral("/gone/Help.html");
        f.tips.trigger();
        QCOMPARE(f.fakes.prompter.texts().last(),
            QStringLiteral("Tintwise Color Picker Help file could not be found: ") + f.fakes.shell.manual);
        // The opener starts, and then finds no browser: that is said too, once.
        f.fakes.shell.manual = f.dir.path() + QStringLiteral("/Help.html");
        // The fake opener fails only after it has started, so the report arrives later.
        f.fakes.shell.openerFails = true;
        // Counting the texts first lets QTRY_COMPARE wait for exactly one new message and so prove
        // it is not doubled.
        const qsizetype told = f.fakes.prompter.texts().size();
        f.tips.trigger();
        QTRY_COMPARE(f.fakes.prompter.texts().size(), told + 1);
        QCOMPARE(f.fakes.prompter.texts().last(),
            QStringLiteral("The browser could not be started to show the manual: ") + f.fakes.shell.manual);
        // Restored so the update check below can open its page.
        f.fakes.shell.openerFails = false;

        f.fakes.shell.opened.clear();
        f.fakes.prompter.answers = { PromptAnswer::Cancel };
        // The update page is behind an OK/Cancel question. Cancel must open nothing.
        f.check.trigger();
        QVERIFY(f.fakes.shell.opened.isEmpty());
        QCOMPARE(f.fakes.prompter.prompts.last().buttons, PromptButtons::OkCancel);
        f.fakes.prompter.answers = { PromptAnswer::Ok };
        f.check.trigger();
        QCOMPARE(f.fakes.shell.opened.size(), 1);
        // Only the prefix is checked, so the URL may carry more after "update".
        QVERIFY(f.fakes.shell.opened[0].toString().startsWith(AboutBox::projectPage() + QStringLiteral("update")));
    }

    void theAboutBoxNamesVersionLicenceAndQtAndGivesTheSystemReport()
    {
        HelpFixture f;
        // Queued before the box is opened, so it runs once the event loop turns with the box in
        // place. Accepting the box at the end lets the trigger return.
        QTimer::singleShot(0, &f.window, [&f] {
            auto* box = f.window.findChild<AboutBox*>(QStringLiteral("frmAbout"));
            QVERIFY(box);
            const auto text
                = [box](const char* name) { return box->findChild<QLabel*>(QString::fromLatin1(name))->text(); };
            QCOMPARE(text("lblTitle"), QStringLiteral("Tintwise Color Picker"));
            QVERIFY(text("lblVersion").startsWith(QStringLiteral("Version ")));
            // The toolkit version at run time, from qVersion, must appear in the label.
            QVERIFY(text("Label4").contains(QString::fromLatin1(qVersion())));
            QVERIFY(text("Label6").contains(QStringLiteral("MIT")));
            // Clicking the label opens the project page through the fake shell.
            QTest::mouseClick(box->findChild<QLabel*>(QStringLiteral("Label1")), Qt::LeftButton);
            QCOMPARE(f.fakes.shell.opened.last(), QUrl(AboutBox::projectPage()));

            // The same pattern one level down: queued on the box before cmdSysInfo is clicked, it
            // checks the system-information dialog, then closes that dialog and the box.
            QTimer::singleShot(0, box, [&f, box] {
                auto* info = box->findChild<QDialog*>(QStringLiteral("frmSysInfo"));
                QVERIFY(info);
                QCOMPARE(info->findChild<QPlainTextEdit*>(QStringLiteral("txtSysInfo"))->toPlainText(),
                    f.fakes.shell.systemReport().join(QLatin1Char('\n')));
                info->findChild<QPushButton*>(QStringLiteral("cmdCopyInfo"))->click();
                QCOMPARE(f.fakes.clipboard.lastText, f.fakes.shell.systemReport().join(QLatin1Char('\n')));
                // The fake reports no desktop tool after one start attempt, and the user is told
                // so.
                info->findChild<QPushButton*>(QStringLiteral("cmdDesktopTool"))->click();
                QCOMPARE(f.fakes.shell.systemToolStarts, 1);
                QVERIFY(f.fakes.prompter.texts().last().startsWith(QStringLiteral("No system information tool")));
                info->reject();
                box->accept();
            });
            box->findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->click();
        });
        f.about.trigger();
    }

    // Each row gives the prompter's answers in the order the questions come. removed says whether
    // everything should be gone at the end.
    void uninstallingStopsAtEveryNoAndRemovesEverythingOnlyAfterBothYeses_data()
    {
        QTest::addColumn<bool>("bySystem");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QList<PromptAnswer>>("answers");
        QTest::addColumn<bool>("removed");
        // No answers: a package-managed install is refused before any question.
        QTest::newRow("installed by the package manager") << true << true << QList<PromptAnswer>() << false;
        QTest::newRow("No") << false << true << QList<PromptAnswer> { PromptAnswer::No } << false;
        QTest::newRow("Yes, then Cancel")
            << false << true << QList<PromptAnswer> { PromptAnswer::Yes, PromptAnswer::Cancel } << false;
        // Both answers are yes, yet nothing is removed. The administrator refusal comes after the
        // two questions.
        QTest::newRow("not allowed") << false << false << QList<PromptAnswer> { PromptAnswer::Yes, PromptAnswer::Ok }
                                     << false;
        QTest::newRow("Yes, then OK") << false << true << QList<PromptAnswer> { PromptAnswer::Yes, PromptAnswer::Ok }
                                      << true;
    }
    void uninstallingStopsAtEveryNoAndRemovesEverythingOnlyAfterBothYeses()
    {
        QFETCH(bool, bySystem);
        QFETCH(bool, writable);
        QFETCH(QList<PromptAnswer>, answers);
        QFETCH(bool, removed);
        HelpFixture f;
        f.fakes.shell.bySystem = bySystem;
        f.fakes.associations.writable = writable;
        f.fakes.prompter.answers = answers;
        f.uninstallAction.trigger();
        QCOMPARE(f.ended, removed);
        QCOMPARE(f.fakes.associations.removals, removed ? 1 : 0);
        QCOMPARE(f.settingsLeft(), !removed);
        // The expected removal order is the toolkit settings file, then the shipped files, then
        // the program. Nothing is removed on any other path.
        QCOMPARE(f.fakes.shell.removed,
            removed
                ? QStringList { f.toolkitSettings() } + f.fakes.shell.shipped + QStringList { f.fakes.shell.program }
                : QStringList());
        // The settings folder and the picture folder, emptied by the removals above, are removed
        // as folders.
        QCOMPARE(f.fakes.shell.removedFolders,
            removed ? QStringList({ f.fakes.shell.settings, f.dir.path() + QStringLiteral("/Help-images") })
                    : QStringList());
        if (bySystem)
            QVERIFY(f.fakes.prompter.texts().last().startsWith(
                QStringLiteral("This program was installed by the system's package manager.")));
        if (!writable)
            QCOMPARE(f.fakes.prompter.texts().last(),
                QStringLiteral("You must run Tintwise Color Picker as an administrator to uninstall it. You "
                               "are NOT running as an administrator."));
        // The question names the program first, then the manual and the picture. This order
        // differs from the order in which they are removed.
        const QStringList named { f.fakes.shell.program, f.fakes.shell.manual, f.fakes.shell.shipped[1] };
        // Every row that answers at least one question, the unwritable one included, gets this
        // full question first.
        if (!answers.isEmpty())
            QCOMPARE(f.fakes.prompter.prompts[0].text,
                QStringLiteral(
                    "Are you sure you want to uninstall Tintwise Color Picker?\n\nTintwise Color Picker "
                    "will close to finalize the uninstallation process. Tintwise Color Picker's settings, "
                    "file associations and its program file, tintwise-color-picker, will be deleted, effectively "
                    "removing any traces left by Tintwise Color Picker.\n\nThese files will be removed:\n")
                    + named.join(u'\n'));
    }

    void aMissingManualIsToldAndTheUninstallGoesOn()
    {
        // The manual is gone, or a file of its name is someone else's: it is neither named in the question nor
        // removed, it is said to be missing, and the pictures that are the program's own go all the same.
        HelpFixture f;
        // The manual still exists on disk but is no longer among the shipped files. It is
        // therefore treated as not the program's own.
        f.fakes.shell.shipped.removeFirst();
        f.fakes.prompter.answers = { PromptAnswer::Yes, PromptAnswer::Ok };
        f.uninstallAction.trigger();
        // The question lists only the program and the picture.
        QVERIFY(f.fakes.prompter.prompts[0].text.endsWith(QStringLiteral("These files will be removed:\n")
            + f.fakes.shell.program + u'\n' + f.fakes.shell.shipped[0]));
        QVERIFY(f.fakes.prompter.texts().contains(
            QStringLiteral("Tintwise Color Picker Help file could not be found. It is possible the file was moved, "
                           "renamed, or has already been deleted.\n\nThis will not affect the rest of the uninstall "
                           "process.")));
        QVERIFY(f.ended);
        // The manual is not removed, and the picture still is.
        QCOMPARE(f.fakes.shell.removed,
            QStringList { f.toolkitSettings() } + f.fakes.shell.shipped + QStringList { f.fakes.shell.program });
    }

    void anUninstalledProgramEndsWithoutWritingItsSettingsAgain()
    {
        MainWindowFixture f;
        QTemporaryDir dir;
        // A real temporary folder, so the check that the program's folder can be written has
        // something to look at.
        f.fakes.shell.program = dir.path() + QStringLiteral("/tintwise-color-picker");
        // Yes to the uninstall question and OK to the second one: the full uninstall.
        f.fakes.prompter.answers = { PromptAnswer::Yes, PromptAnswer::Ok };
        f.action("mnuUninstall")->trigger();
        QCOMPARE(f.fakes.associations.removals, 1);
        // Closing normally stores the window's settings. After an uninstall both reads must stay
        // empty, which shows nothing was written again.
        f->close();
        QCOMPARE(f.fakes.settings.read(QStringLiteral("Main"), QStringLiteral("grid")), QString());
        QCOMPARE(f.fakes.settings.read(QStringLiteral("Main"), QStringLiteral("blnCodesTip")), QString());
    }
};

// Creates the application object and runs every private slot as a test, with each _data slot
// feeding its test by rows.
QTEST_MAIN(IntegrationTest)
#include "IntegrationTest.moc"
