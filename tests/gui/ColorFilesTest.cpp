/*
 * Tests how the main window saves and opens colour files and how it reacts to files it can't use,
 * with the dialogs, prompter and settings faked by FakeServices. Files are written in the
 * program's encoding and decoded back, so each test can state its plain content: a slot digit
 * followed by the decimal colour value, such as "233023" for Color #2 orange. A test either queues
 * a dialog answer and triggers a menu action, or starts a window on a command line through
 * StartedWith. It then checks colours, palette, title, the "Cap" setting, prompts and the count of
 * recorded signals.
 */
#include "files/ColorFiles.h"
#include "core/FileText.h"
#include "core/PaletteText.h"
#include "model/Palette.h"
#include "tests/gui/MainWindowFixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace tw;
using tw::test::FakeServices;
using tw::test::Look;
using tw::test::MainWindowFixture;

namespace {

// The message every unreadable content gets when opened at start or by hand-over, with a critical
// icon.
const QString kCorrupt = QStringLiteral("Cannot read file due to possible data corruption.");
// 33023 is 0x0080FF: red 255 in the low byte, green 128.
constexpr core::ColorValue kOrange = 33023; // 255, 128, 0

// Writes plain text encoded as the program saves it, followed by CRLF. The path is returned even
// if the file could not be opened.
QString WriteEncoded(const QTemporaryDir& folder, const QString& name, const std::string& plain)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray::fromStdString(core::EncodeFileText(plain, core::SystemUnitRandom()) + "\r\n"));
    return path;
}

// Decodes a saved file after trimming its line end. A file that can't be opened gives an empty
// string.
std::string PlainOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return core::DecodeFileText(file.readAll().trimmed().toStdString());
}

// The window caption kept in the settings under Main/Cap.
QString Cap(FakeServices& fakes)
{
    return fakes.settings.read(QStringLiteral("Main"), QStringLiteral("Cap"));
}

// A window that starts the way the program starts it, with a file on its command line.
struct StartedWith {
    // Members are built in declaration order: the fakes first, since the window is made from their
    // services, and the spy last, since it needs the window.
    FakeServices fakes;
    MainWindow window { fakes.services() };
    QSignalSpy history { &window.colors(), &WorkingColors::recorded };

    // The spy already exists when continueFormLoad opens the file, so any recording during
    // start-up would be counted.
    explicit StartedWith(const QString& path)
    {
        window.setCommandLine(path);
        window.continueFormLoad();
        window.show();
    }
};

} // namespace

class ColorFilesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Saves orange from Color #2, then opens that file in a second window as Color #1 and later as
    // Color #2. The slot digit stored in the file does not decide where a menu open puts the
    // colour.
    void aColourSavedFromEitherOpensAsEither()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("orange.tcpc"));
        MainWindowFixture f;
        f->setColor(QString::number(kOrange), true);
        f.fakes.fileDialogs.answers = { path };
        Look(f.window).action("mnuSave2")->trigger();
        // Slot digit 2 followed by 33023.
        QCOMPARE(PlainOf(path), std::string("233023"));
        QCOMPARE(f->windowTitle(), QStringLiteral("Tintwise Color Picker - orange.tcpc"));
        QCOMPARE(Cap(f.fakes), QStringLiteral("Tintwise Color Picker - orange.tcpc"));
        const auto save = f.fakes.fileDialogs.requests.last();
        QCOMPARE(save.title, QStringLiteral("Save Color #2"));
        QCOMPARE(save.filterDescription, QStringLiteral("Tintwise Color Picker Color (*.tcpc)"));
        QCOMPARE(save.pattern, QStringLiteral("*.tcpc"));

        MainWindowFixture other;
        // Color #2 is white here, so the check below shows that opening into Color #1 leaves it
        // alone.
        other->setColor(QString::number(core::kWhite), true);
        QSignalSpy history(&other.window.colors(), &WorkingColors::recorded);
        other.fakes.fileDialogs.answers = { path };
        Look(other.window).action("mnuOpen1")->trigger();
        QCOMPARE(other.fakes.fileDialogs.requests.last().title, QStringLiteral("Open Color as Color #1"));
        QCOMPARE(Look(other.window).color(ColorSlot::One), kOrange);
        QCOMPARE(other.text(ColorSlot::One, CodeField::Html), QStringLiteral("#FF8000"));
        QCOMPARE(other.text(ColorSlot::One, CodeField::Hue), QStringLiteral("20"));
        QCOMPARE(Look(other.window).color(ColorSlot::Two), core::kWhite);
        QCOMPARE(Look(other.window).Combo1()->currentIndex(), 0);
        // Exactly one record, for slot 1. The palette also stays the default.
        QCOMPARE(history.size(), 1);
        QCOMPARE(HistoryNumberOf(history[0][0].value<ColorSlot>()), 1);
        QCOMPARE(other->windowTitle(), QStringLiteral("Tintwise Color Picker - orange.tcpc"));
        QCOMPARE(other.window.paletteModel().colors(), core::DefaultPalette());

        other.fakes.fileDialogs.answers = { path };
        Look(other.window).action("mnuOpen2")->trigger();
        QCOMPARE(other.fakes.fileDialogs.requests.last().title, QStringLiteral("Open Color as Color #2"));
        QCOMPARE(Look(other.window).color(ColorSlot::Two), kOrange);
        QCOMPARE(other.text(ColorSlot::Two, CodeField::Vb), QStringLiteral("&H80FF&"));
        QCOMPARE(history.size(), 2);
        QCOMPARE(HistoryNumberOf(history[1][0].value<ColorSlot>()), 2);
        QVERIFY(other.fakes.prompter.prompts.isEmpty());
    }

    // 116777215 is slot digit 1 followed by 16777215, which is 0xFFFFFF. Reopening it over black
    // must bring back all three channels at 255.
    void whiteSavedAsColour1()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("white.tcpc"));
        MainWindowFixture f;
        f->setColor(QString::number(core::kWhite), false);
        f.fakes.fileDialogs.answers = { path };
        Look(f.window).action("mnuSave1")->trigger();
        QCOMPARE(PlainOf(path), std::string("116777215"));
        f->setColor(QStringLiteral("0"), false);
        f.fakes.fileDialogs.answers = { path };
        Look(f.window).action("mnuOpen1")->trigger();
        QCOMPARE(f.text(ColorSlot::One, CodeField::Red), QStringLiteral("255"));
        QCOMPARE(f.text(ColorSlot::One, CodeField::Green), QStringLiteral("255"));
        QCOMPARE(f.text(ColorSlot::One, CodeField::Blue), QStringLiteral("255"));
    }

    // Contents that decode but hold no colour: palette text, slot digit 3, a digit alone, a digit
    // with text, and a value one above white.
    void filesThatAreNoColourAreRefused_data()
    {
        QTest::addColumn<QString>("plain"); // empty: no file at all
        QTest::newRow("palette") << QString::fromStdString(core::BuildPaletteText(core::DefaultPalette()));
        QTest::newRow("digit 3") << "3255";
        QTest::newRow("digit without a number") << "1";
        QTest::newRow("digit and text") << "1abc";
        QTest::newRow("out of range") << "116777216";
    }
    // A menu open of any of them shows one exclamation prompt and changes no colour, palette,
    // history or title. The title without a file ends in a space.
    void filesThatAreNoColourAreRefused()
    {
        QFETCH(QString, plain);
        QTemporaryDir folder;
        const QString path = WriteEncoded(folder, QStringLiteral("bad.tcpc"), plain.toStdString());
        MainWindowFixture f;
        f->setColor(QString::number(kOrange), false);
        QSignalSpy history(&f.window.colors(), &WorkingColors::recorded);
        f.fakes.fileDialogs.answers = { path };
        Look(f.window).action("mnuOpen1")->trigger();
        QCOMPARE(f.fakes.prompter.texts(), QStringList { "This is not a valid Color file and it cannot be read" });
        QCOMPARE(f.fakes.prompter.prompts[0].icon, core::MessageIcon::Exclamation);
        QCOMPARE(Look(f.window).color(ColorSlot::One), kOrange);
        QCOMPARE(f.window.paletteModel().colors(), core::DefaultPalette());
        QCOMPARE(history.size(), 0);
        QCOMPARE(f->windowTitle(), QStringLiteral("Tintwise Color Picker "));
    }

    // Opening set.tcpp leaves no name to offer for a colour save. After One.TCPC is saved from
    // Color #1, a save from Color #2 offers it, and the palette save then offers nothing.
    void saveOffersOnlyAColourNameAndThePaletteSaveThenNone()
    {
        QTemporaryDir folder;
        MainWindowFixture f;
        Look(f.window).setCurrentFileName(QStringLiteral("set.tcpp"));
        Look(f.window).action("mnuSave1")->trigger();
        QCOMPARE(f.fakes.fileDialogs.requests.last().defaultName, QString());
        f.fakes.fileDialogs.answers = { folder.filePath(QStringLiteral("One.TCPC")) };
        Look(f.window).action("mnuSave1")->trigger();
        Look(f.window).action("mnuSave2")->trigger();
        QCOMPARE(f.fakes.fileDialogs.requests.last().defaultName, QStringLiteral("One.TCPC"));
        Look(f.window).action("mnuPS")->trigger();
        QCOMPARE(f.fakes.fileDialogs.requests.last().defaultName, QString());
    }

    // Saving into a folder that doesn't exist shows one critical prompt and sets neither title nor
    // current file name.
    void aFailedColourSaveSaysSo()
    {
        QTemporaryDir folder;
        MainWindowFixture f;
        f.fakes.fileDialogs.answers = { folder.filePath(QStringLiteral("missing/x.tcpc")) };
        Look(f.window).action("mnuSave1")->trigger();
        QCOMPARE(f.fakes.prompter.prompts.size(), 1);
        QCOMPARE(f.fakes.prompter.prompts[0].icon, core::MessageIcon::Critical);
        QCOMPARE(f->windowTitle(), QStringLiteral("Tintwise Color Picker "));
        QVERIFY(f->currentFileName().isEmpty());
    }

    // "2-2147483633" is 0x8000000F read as a signed 32-bit value, stored for Color #2.
    void commandLineOpensEitherKindWithoutHistory_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("html");
        QTest::newRow("colour 1") << "133023" << kOrange << "#FF8000";
        QTest::newRow("colour 2") << "233023" << kOrange << "#FF8000";
        // Button face (0x8000000F), as the fake desktop scheme shows it (0x123456).
        QTest::newRow("a colour of the desktop's scheme") << "2-2147483633" << 0x123456 << "#563412";
        // An empty palette file replaces the palette and leaves both colours black.
        QTest::newRow("palette") << QString::fromStdString(core::BuildPaletteText(core::EmptyPalette())) << 0
                                 << "#000000";
    }
    // A command-line file opens with no prompt and no record. Its slot digit picks the slot,
    // unlike menu opens, and a palette file replaces only the palette. Both empty labels are
    // hidden.
    void commandLineOpensEitherKindWithoutHistory()
    {
        QFETCH(QString, plain);
        QFETCH(int, expected);
        QFETCH(QString, html);
        QTemporaryDir folder;
        const QString path = WriteEncoded(folder, QStringLiteral("given.tcpx"), plain.toStdString());
        StartedWith start(path);
        QVERIFY(start.fakes.prompter.prompts.isEmpty());
        QCOMPARE(start.history.size(), 0);
        QCOMPARE(start.window.windowTitle(), QStringLiteral("Tintwise Color Picker - given.tcpx"));
        QCOMPARE(Cap(start.fakes), QStringLiteral("Tintwise Color Picker - given.tcpx"));
        // In this test, palette text is told apart from colour text by its "Pal" prefix.
        const bool palette = plain.startsWith(QStringLiteral("Pal"));
        const bool two = plain.startsWith(QLatin1Char('2'));
        QCOMPARE(start.window.paletteModel().colors(), palette ? core::EmptyPalette() : core::DefaultPalette());
        QCOMPARE(Look(start.window).color(ColorSlot::One), !palette && !two ? expected : 0);
        QCOMPARE(Look(start.window).color(ColorSlot::Two), two ? expected : 0);
        QCOMPARE(
            Look(start.window).codeFrame(two ? ColorSlot::Two : ColorSlot::One)->field(CodeField::Html)->text(), html);
        QVERIFY(Look(start.window).lblEmpty()->isHidden());
        QVERIFY(Look(start.window).lblEmpty2()->isHidden());
        // After start-up the history records again.
        start.window.setColor(QStringLiteral("255"), false);
        QCOMPARE(start.history.size(), 1);
    }

    // At start-up any unreadable content gets the corrupt-data message with a critical icon.
    // Everything stays default and Cap stays empty.
    void commandLineRefusesWhatItCannotRead_data()
    {
        QTest::addColumn<QString>("plain"); // empty: the path names no file
        QTest::newRow("unknown text") << "hello";
        QTest::newRow("short palette") << "Pal 1 2 3";
        QTest::newRow("colour digit without number") << "2x";
    }
    void commandLineRefusesWhatItCannotRead()
    {
        QFETCH(QString, plain);
        QTemporaryDir folder;
        const QString path = WriteEncoded(folder, QStringLiteral("bad.tcpc"), plain.toStdString());
        StartedWith start(path);
        QCOMPARE(start.fakes.prompter.texts(), QStringList { kCorrupt });
        QCOMPARE(start.fakes.prompter.prompts[0].icon, core::MessageIcon::Critical);
        QCOMPARE(start.window.windowTitle(), QStringLiteral("Tintwise Color Picker "));
        QCOMPARE(start.window.paletteModel().colors(), core::DefaultPalette());
        QCOMPARE(Look(start.window).color(ColorSlot::One), 0);
        QCOMPARE(Look(start.window).color(ColorSlot::Two), 0);
        QVERIFY(Cap(start.fakes).isEmpty());
    }

    // Each way a path can fail to be a readable file, for each of the three readers. The
    // permission case is left out for root.
    void aFileThatCannotBeReadIsNamedWithWhatHappened_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reader"); // "command line", "colour" or "palette"
        QTest::addColumn<QString>("said");
        for (const char* reader : { "command line", "colour", "palette" }) {
            QTest::addRow("missing, %s", reader) << "missing" << reader << "The file does not exist:\n%1";
            QTest::addRow("folder, %s", reader) << "folder" << reader << "This is a folder, not a file:\n%1";
            QTest::addRow("pipe, %s", reader)
                << "pipe" << reader << "This is not a regular file (a device or a pipe), so it is not read:\n%1";
            if (::geteuid() != 0) // root reads any file
                QTest::addRow("unreadable, %s", reader)
                    << "unreadable" << reader << "The file cannot be read: Permission denied\n%1";
        }
    }
    void aFileThatCannotBeReadIsNamedWithWhatHappened()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reader);
        QFETCH(QString, said);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("x.tcpc"));
        // Builds at the same path a folder, a pipe or a file readable by no one; the missing case
        // makes nothing.
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("x.tcpc")));
        else if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == QLatin1String("unreadable"))
            QVERIFY(WriteEncoded(folder, QStringLiteral("x.tcpc"), "1255") == path
                && QFile::setPermissions(path, QFileDevice::WriteOwner));
        // The message with the failing path put in for %1.
        const QString expected = said.arg(path);
        // At start-up the message is critical. Through the menus it is an exclamation and the
        // earlier colour stays.
        if (reader == QLatin1String("command line")) {
            StartedWith start(path);
            QCOMPARE(start.fakes.prompter.texts(), QStringList { expected });
            QCOMPARE(start.fakes.prompter.prompts[0].icon, core::MessageIcon::Critical);
            QCOMPARE(start.window.windowTitle(), QStringLiteral("Tintwise Color Picker "));
            QCOMPARE(Look(start.window).color(ColorSlot::One), 0);
            return;
        }
        MainWindowFixture f;
        f->setColor(QString::number(kOrange), false);
        f.fakes.fileDialogs.answers = { path };
        // The palette reader is the mnuPO action.
        Look(f.window).action(reader == QLatin1String("colour") ? "mnuOpen1" : "mnuPO")->trigger();
        QCOMPARE(f.fakes.prompter.texts(), QStringList { expected });
        QCOMPARE(f.fakes.prompter.prompts[0].icon, core::MessageIcon::Exclamation);
        QCOMPARE(Look(f.window).color(ColorSlot::One), kOrange);
        QCOMPARE(f.window.paletteModel().colors(), core::DefaultPalette());
        QCOMPARE(f->windowTitle(), QStringLiteral("Tintwise Color Picker "));
    }

    // A relative command-line path resolves against the current folder when the window starts. The
    // current folder is process-wide, so it is restored right after.
    void commandLineTakesARelativePathFromTheCurrentFolder()
    {
        QTemporaryDir folder;
        WriteEncoded(folder, QStringLiteral("here.tcpc"), "133023");
        const QString saved = QDir::currentPath();
        QDir::setCurrent(folder.path());
        StartedWith start(QStringLiteral("here.tcpc"));
        QDir::setCurrent(saved);
        QCOMPARE(Look(start.window).color(ColorSlot::One), kOrange);
        QCOMPARE(start.window.windowTitle(), QStringLiteral("Tintwise Color Picker - here.tcpc"));
    }

    // The hand-over: a command line given to a running window and opened by OpenHer.
    void handOverOpensTheHandedFile_data()
    {
        QTest::addColumn<QString>("command"); // "good" and "bad" stand for the paths of such colour files
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("refused");
        QTest::newRow("colour file") << "good" << true << false;
        QTest::newRow("unreadable file") << "bad" << false << true;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("two characters") << "ab" << false << false;
    }
    void handOverOpensTheHandedFile()
    {
        QFETCH(QString, command);
        QFETCH(bool, opened);
        QFETCH(bool, refused);
        QTemporaryDir folder;
        const QString good = WriteEncoded(folder, QStringLiteral("handed.tcpc"), "233023");
        const QString bad = WriteEncoded(folder, QStringLiteral("bad.tcpc"), "nonsense");
        // An older start's path left in "Cmd" (its write of the new one failed) must not be opened.
        const QString stale = WriteEncoded(folder, QStringLiteral("stale.tcpc"), "1255");
        MainWindowFixture f;
        QSignalSpy history(&f.window.colors(), &WorkingColors::recorded);
        const QString path = command == QStringLiteral("good") ? good
            : command == QStringLiteral("bad")                 ? bad
                                                               : command;
        // A stale path is stored under "Cmd" before the hand-over.
        QVERIFY(f.fakes.settings.write(QStringLiteral("Main"), QStringLiteral("Cmd"), stale));
        f->setCommandLine(path);
        f->OpenHer();
        // Only the handed path counts. The good file opens into Color #2 from its digit; the stale
        // path and a bad, empty or two-character command leave both colours black. No record is
        // made, and the window stays visible.
        QCOMPARE(Look(f.window).color(ColorSlot::One), 0);
        QCOMPARE(Look(f.window).color(ColorSlot::Two), opened ? kOrange : 0);
        QCOMPARE(f->windowTitle(),
            opened ? QStringLiteral("Tintwise Color Picker - handed.tcpc") : QStringLiteral("Tintwise Color Picker "));
        QCOMPARE(f.fakes.prompter.texts(), refused ? QStringList { kCorrupt } : QStringList {});
        QCOMPARE(history.size(), 0);
        QVERIFY(f->isVisible());
    }
};

QTEST_MAIN(ColorFilesTest)
#include "ColorFilesTest.moc"
