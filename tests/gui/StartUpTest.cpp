/*
 * Drives the main window's start-up under Qt Test with fake services: the first-start tip, the
 * window and tray icons, the single-instance claim or hand-over of a command-line file, the
 * shutdown on exit and the whole menu tree. Each test builds its own FakeServices or
 * MainWindowFixture, so settings writes, prompts and tray state count from zero per test. The
 * order of start-up matters: ClaimOrHandOver runs before MainWindow is built, then
 * continueFormLoad, then show, and the tip, the tray and the icons appear only once the shown
 * window has run its events. Describe flattens menus into indented lines so that a whole tree
 * compares as one string list.
 */
#include "mainwindow/StartUp.h"
#include "core/FileText.h"
#include "core/PaletteText.h"
#include "files/EncodedFile.h"
#include "tests/fakes/FakeSingleInstance.h"
#include "tests/gui/MainWindowFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

using namespace tw;
using tw::test::FakeServices;
using tw::test::FakeSingleInstance;
using tw::test::Look;
using tw::test::MainWindowFixture;
using Role = platform::SingleInstance::Role;

namespace {

// Settings section that holds every start-up key these tests read: blnCodesTip, Cmd and Cap.
const QString kMain = QStringLiteral("Main");

// Exact text the tip prompt must carry, so any change in its wording fails the first test.
const QString kCodesTip = QStringLiteral(
    "Shrink the window size of this program by hiding color codes you don't use. Click on \"Visible Color Codes\" "
    "in the \"Options\" menu.\n\nThis tip will not appear again.");

// One line per entry: caption (or "-" for a separator), "[x]" for a check item, "(o)" for a radio item,
// sub-menus indented.
void Describe(const QMenu& menu, const QString& indent, QStringList& lines)
{
    // Walks the actions in their menu order, so a reordered menu gives a different list.
    for (const QAction* action : menu.actions()) {
        // A separator has no caption, so it stands as "-" at its depth.
        if (action->isSeparator()) {
            lines << indent + u'-';
            continue;
        }
        QString line = indent + action->text();
        // Only the kind of item is recorded, not whether it is checked: a checkable action in an
        // action group counts as a radio item, any other checkable action as a check item.
        if (action->isCheckable())
            line += action->actionGroup() ? QStringLiteral(" (o)") : QStringLiteral(" [x]");
        lines << line;
        // The sub-menu's lines follow their parent's caption, two spaces deeper per level.
        if (action->menu())
            Describe(*action->menu(), indent + QStringLiteral("  "), lines);
    }
}

} // namespace

// Each private slot runs as its own test case, and each slot ending in _data supplies the rows for
// the slot of the same name.
class StartUpTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The tip is queued for after show(), so the prompt list is empty right after show() and fills
    // only once the event loop runs, which QTRY_COMPARE provides by polling; the tip also sets
    // blnCodesTip so that a later start stays silent.
    void aFirstStartShowsTheCodesTipOnceOverTheWindow()
    {
        FakeServices fakes;
        {
            // The inner scope destroys the first window before the second is built on the same
            // fakes.
            MainWindow window(fakes.services());
            window.continueFormLoad();
            window.show();
            QVERIFY(fakes.prompter.prompts.isEmpty()); // not before the window is there
            QTRY_COMPARE(fakes.prompter.texts(), QStringList { kCodesTip });
            QCOMPARE(fakes.prompter.prompts[0].title, QStringLiteral("Tintwise Color Picker Tip"));
            QCOMPARE(fakes.prompter.prompts[0].icon, core::MessageIcon::Information);
            QCOMPARE(fakes.prompter.prompts[0].buttons, platform::PromptButtons::Ok);
            // The flag is stored as the text "True".
            QCOMPARE(fakes.settings.read(kMain, QStringLiteral("blnCodesTip")), QStringLiteral("True"));
        }
        // Built on the same fakes, so it reads the blnCodesTip written by the first window.
        MainWindow again(fakes.services());
        again.continueFormLoad();
        again.show();
        // The tip waits only for the events already queued when the window was shown.
        QCoreApplication::processEvents();
        // Still one prompt, so the second start showed no tip.
        QCOMPARE(fakes.prompter.prompts.size(), 1);
    }

    // blnCodesTip is set first so that no tip prompt runs meanwhile. Before show() the window has
    // no icon, the tray is hidden and mnuExitMin is disabled; after the first frame the icon
    // offers both 16 and 128 pixel sizes, the tray has an icon and mnuExitMin is enabled.
    void theIconsOfTheWindowAndTheTrayFollowTheFirstFrame()
    {
        FakeServices fakes;
        QVERIFY(fakes.settings.writeBool(kMain, QStringLiteral("blnCodesTip"), true));
        MainWindow window(fakes.services());
        window.continueFormLoad();
        QVERIFY(window.windowIcon().isNull());
        QVERIFY(!fakes.tray.shown);
        QVERIFY(!Look(window).action("mnuExitMin")->isEnabled());
        window.show();
        // The tray appears from the event loop, so this polls instead of checking once.
        QTRY_VERIFY(fakes.tray.shown);
        const QList<QSize> sizes = window.windowIcon().availableSizes();
        QVERIFY(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(128, 128)));
        QVERIFY(!fakes.tray.icon.isNull());
        QVERIFY(Look(window).action("mnuExitMin")->isEnabled());
    }

    // With no other copy running, ClaimOrHandOver claims once, keeps the start here and stores the
    // path in Cmd; building and loading the window must add no write of its own, so the count
    // stays at exactly 1.
    void aFirstStartWritesOnlyTheCommandLine()
    {
        FakeServices fakes;
        FakeSingleInstance instance;
        QCOMPARE(ClaimOrHandOver(fakes.settings, fakes.prompter, instance, QStringLiteral("/home/u/a.tcpc")),
            StartDecision::RunHere);
        MainWindow window(fakes.services());
        window.continueFormLoad();
        QCOMPARE(fakes.settings.writeCount(), 1);
        QCOMPARE(fakes.settings.read(kMain, QStringLiteral("Cmd")), QStringLiteral("/home/u/a.tcpc"));
        QCOMPARE(instance.claims, 1);
        QVERIFY(instance.handedOver.isEmpty());
        // The path is only stored: the start-up flag is off and both colour slots stay 0.
        QVERIFY(!Look(window).startupFlag());
        QCOMPARE(Look(window).color(ColorSlot::One), 0);
        QCOMPARE(Look(window).color(ColorSlot::Two), 0);
    }

    // The usual start, without a file, finds "Cmd" empty already and writes nothing at all.
    void aStartWithTheStoredCommandLineWritesNothing()
    {
        FakeServices fakes;
        FakeSingleInstance instance;
        // Cmd is stored as an empty string first, and the count is taken after that write.
        QVERIFY(fakes.settings.write(kMain, QStringLiteral("Cmd"), QString()));
        const int writes = fakes.settings.writeCount();
        // An empty command line matches the stored empty Cmd, so nothing is written.
        QCOMPARE(ClaimOrHandOver(fakes.settings, fakes.prompter, instance, QString()), StartDecision::RunHere);
        QCOMPARE(fakes.settings.writeCount(), writes);
        QCOMPARE(ClaimOrHandOver(fakes.settings, fakes.prompter, instance, QStringLiteral("/home/u/a.tcpc")),
            StartDecision::RunHere);
        // A new path differs from the stored one and costs exactly one write.
        QCOMPARE(fakes.settings.writeCount(), writes + 1);
        QCOMPARE(ClaimOrHandOver(fakes.settings, fakes.prompter, instance, QString()), StartDecision::RunHere);
        // Going back to an empty command line writes again, leaving Cmd empty.
        QCOMPARE(fakes.settings.read(kMain, QStringLiteral("Cmd")), QString());
    }

    // Two rows: the running copy either accepts the path or not.
    void aSecondStartHandsOverAndEnds_data()
    {
        QTest::addColumn<bool>("delivered");
        QTest::newRow("delivered") << true;
        QTest::newRow("not delivered") << false;
    }
    // In both rows the path is handed over exactly once and also stored in Cmd; only a failed
    // delivery shows a prompt, a critical one with a single Ok button.
    void aSecondStartHandsOverAndEnds()
    {
        QFETCH(bool, delivered);
        FakeServices fakes;
        FakeSingleInstance instance;
        // AnotherRuns makes the fake report that another copy already holds the claim.
        instance.role = Role::AnotherRuns;
        instance.delivered = delivered;
        QCOMPARE(ClaimOrHandOver(fakes.settings, fakes.prompter, instance, QStringLiteral("/tmp/b.tcpp")),
            delivered ? StartDecision::HandedOver : StartDecision::HandOverFailed);
        QCOMPARE(instance.handedOver, QStringList { QStringLiteral("/tmp/b.tcpp") });
        QCOMPARE(fakes.settings.read(kMain, QStringLiteral("Cmd")), QStringLiteral("/tmp/b.tcpp"));
        if (delivered) {
            QVERIFY(fakes.prompter.prompts.isEmpty());
            return;
        }
        QCOMPARE(fakes.prompter.texts(), QStringList { "Message could not be sent to the application." });
        QCOMPARE(fakes.prompter.prompts[0].icon, core::MessageIcon::Critical);
        QCOMPARE(fakes.prompter.prompts[0].buttons, platform::PromptButtons::Ok);
        QCOMPARE(fakes.prompter.prompts[0].title, QStringLiteral("Tintwise Color Picker"));
    }

    // The file is written in the program's encoded form so that receiveHandOver can read it; the
    // color text is built from the values 1 and 255, and 255 is then expected in Color #1. The
    // window starts minimised and must end visible and restored.
    void theRunningCopyTakesTheHandOver()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("c.tcpc"));
        // ok() must hold, or the rest of the test would read a missing file.
        QVERIFY(WriteEncodedFile(path, core::BuildColorText({ 1, 255 }), core::SystemUnitRandom()).ok());
        MainWindowFixture f;
        f->showMinimized();
        f->receiveHandOver(path);
        QCOMPARE(f.fakes.settings.read(kMain, QStringLiteral("Cmd")), path);
        QCOMPARE(f->commandLine(), path);
        QCOMPARE(Look(f.window).color(ColorSlot::One), 255);
        QVERIFY(f->isVisible());
        QVERIFY(!f->isMinimized());
        // The later start wrote "Cmd" already: nothing more to write but the caption.
        const int writes = f.fakes.settings.writeCount();
        f->receiveHandOver(path);
        // The second hand-over of the same path adds exactly one write.
        QCOMPARE(f.fakes.settings.writeCount(), writes + 1);
    }

    // An empty path stays empty, an absolute path is unchanged, and a relative one is joined to
    // the current directory with a slash.
    void theCommandLinePathBecomesAbsolute()
    {
        QCOMPARE(AbsoluteCommandLinePath(QString()), QString());
        QCOMPARE(AbsoluteCommandLinePath(QStringLiteral("/abs/x.tcpc")), QStringLiteral("/abs/x.tcpc"));
        QCOMPARE(AbsoluteCommandLinePath(QStringLiteral("rel/x.tcpc")), QDir::currentPath() + "/rel/x.tcpc");
    }

    // Exit hides the window and writes Cap as an empty value; the later show, close and explicit
    // shutdown add no writes, which shows the shutdown work runs only once.
    void exitRunsTheShutdownOnce()
    {
        MainWindowFixture f;
        QVERIFY(
            f.fakes.settings.write(kMain, QStringLiteral("Cap"), QStringLiteral("Tintwise Color Picker - sky.tcpc")));
        QAction* exit = Look(f.window).action("mnuExit");
        QVERIFY(exit->isEnabled());
        exit->trigger();
        QVERIFY(!f->isVisible());
        QCOMPARE(f.fakes.settings.read(kMain, QStringLiteral("Cap"), QStringLiteral("<none>")), QString());
        const int writes = f.fakes.settings.writeCount();
        f->show();
        f->close();
        f->shutdown();
        QCOMPARE(f.fakes.settings.writeCount(), writes);
    }

    void theMenuItemsOfThisAreaWork()
    {
        MainWindowFixture f;
        // The fixture's fakes offer a tray, so all three items start enabled.
        QVERIFY(Look(f.window).action("mnuHistory")->isEnabled());
        QVERIFY(Look(f.window).action("mnuExit")->isEnabled());
        // Minimising to the tray needs a tray.
        QVERIFY(Look(f.window).action("mnuExitMin")->isEnabled());
        test::FakeServices noTray;
        noTray.tray.available = false;
        // Checked right after construction, without continueFormLoad or show.
        MainWindow window(noTray.services());
        // QVERIFY2 names the failing item in the message.
        for (const char* item : { "mnuExitMin", "mnuPOpen", "mnuPMini", "mnuPExit" })
            QVERIFY2(!Look(window).action(item)->isEnabled(), item);
    }

    // The whole menu bar is compared as one list, so an added, removed, renamed or reordered item,
    // a moved mnemonic or a check item turned into a radio item all fail here.
    void theMenuTreeIsComplete()
    {
        MainWindowFixture f;
        QStringList bar;
        // Every action on the bar must carry a menu, since its menu is dereferenced unchecked.
        for (const QAction* action : f->menuBar()->actions()) {
            bar << action->text();
            Describe(*action->menu(), QStringLiteral("  "), bar);
        }
        const QStringList expected {
            "&File",
            "  &New Color Palette",
            "  Open &Default Color Palette",
            "  Open &Color Palette...",
            "  Save C&olor Palette As...",
            "  &Import Palette...",
            "  &Export Palette...",
            "  -",
            "  &Open Color As Color #1...",
            "  O&pen Color As Color #2...",
            "  &Save Color #1 As...",
            "  S&ave Color #2 As...",
            "  -",
            "  Color &History...",
            "  -",
            "  &HTML Stylesheet Editor...",
            "  &Templates...",
            "  -",
            "  &Minimize to System Tray",
            "  E&xit",
            "&Options",
            "  &Visible Color Code Values",
            "    Show &All",
            "    Show &None",
            "    -",
            "    &RGB [x]",
            "    H&SL [x]",
            "    &C++ Hex [x]",
            "    &Delphi Hex [x]",
            "    &HTML Hex [x]",
            "    &VB Hex [x]",
            "    -",
            "    CSS N&otations",
            "      &hex [x]",
            "      &rgb() [x]",
            "      hs&l() [x]",
            "      h&wb() [x]",
            "      l&ab() [x]",
            "      l&ch() [x]",
            "      &oklab() [x]",
            "      o&klch() [x]",
            "      color(&display-p3) [x]",
            "      color(&srgb) [x]",
            "  -",
            "  &Stick Color Boxes Together [x]",
            "  -",
            "  Always on &Top [x]",
            "  &Compact Mode [x]",
            "  &Transparent",
            "    &Very High Transparency (o)",
            "    &High Transparency (o)",
            "    &Medium Transparency (o)",
            "    &Low Transparency (o)",
            "    &No Transparency (o)",
            "  Window Color &Scheme",
            "    &Default (o)",
            "    &Mystic Night (o)",
            "    Sea Breeze &Blue (o)",
            "    Forest &Green (o)",
            "    &Purple Haze (o)",
            "    Dusty &Rose (o)",
            "  -",
            "  &Freeze Screen While Picking [x]",
            "  Pick &Average",
            "    &1 x 1 Pixel (o)",
            "    &3 x 3 Pixels (o)",
            "    &5 x 5 Pixels (o)",
            "    &9 x 9 Pixels (o)",
            "  Color &Management",
            "    &Convert Picks to sRGB (o)",
            "    &Display Values (o)",
            "  &Simulate in Magnifier",
            "    &Normal Vision (o)",
            "    &Protanopia (o)",
            "    &Deuteranopia (o)",
            "    &Tritanopia (o)",
            "    &Achromatopsia (o)",
            "  -",
            "  &Notify Me When Auto-Correcting Code [x]",
            "  Auto &Highlight Code [x]",
            "&Help",
            "  Help &Topics...",
            "  -",
            "  Check for &Updates...",
            "  -",
            "  &About...",
            "  -",
            "  &Uninstall Tintwise Color Picker...",
        };
        QCOMPARE(bar, expected);

        QStringList popups;
        // The three pop-up menus are found by object name; each must exist and must not sit on the
        // menu bar, and its title leads its lines.
        for (const char* name : { "mnuMenu", "mnuPop", "mnuEP" }) {
            const auto* menu = f->findChild<QMenu*>(QString::fromLatin1(name));
            QVERIFY2(menu, name);
            // menuAction() is the action a menu bar would hold for this menu, so its absence shows
            // the menu is a pop-up only.
            QVERIFY(!f->menuBar()->actions().contains(menu->menuAction()));
            popups << menu->title();
            Describe(*menu, QStringLiteral("  "), popups);
        }
        QCOMPARE(popups,
            QStringList(
                { "Menu", "  Set as Color #2", "  -", "  Set as &Active Link", "  Set as &Background", "  Set as &Link",
                    "  Set as &Text", "  Set as &Visited Link", "Pop", "  &Open", "  -", "  Mini Color &Picker", "  -",
                    "  E&xit", "Edit Pal", "  Add Color #&1", "  Add Color #&2", "  -", "  &Delete" }));
    }
};

// QTEST_MAIN creates the application object and runs every slot; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(StartUpTest)
#include "StartUpTest.moc"
