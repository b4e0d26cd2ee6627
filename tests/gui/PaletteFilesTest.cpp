/*
 * Drives a main window's palette menu actions through MainWindowFixture: open, save, import,
 * export, new and default. Before each action the test scripts the file dialog's answers and the
 * prompter's answers. Afterwards it inspects the files on disk, the palette model, the window
 * title and the stored "Cap" setting. A saved palette is the palette text passed through
 * EncodeFileText with random units and followed by CRLF, so PlainOf decodes a file before it is
 * compared with BuildPaletteText. Import and export pick a format by the file's extension; import
 * keeps only 40 colours and reports how many it left out. A refused or failed file leaves the
 * palette, title and current file as they were, and shows one prompt.
 */
#include "files/PaletteFiles.h"
#include "core/FileText.h"
#include "core/PaletteText.h"
#include "model/Palette.h"
#include "tests/gui/MainWindowFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tw;
using platform::PromptAnswer;
using tw::test::Look;
using tw::test::MainWindowFixture;

namespace {

// The single message expected for every file that Open refuses, whatever is wrong with it.
const QString kInvalid = QStringLiteral("This is not a valid color palette and it cannot be read");

// QVERIFY inside this helper marks the test failed but returns only from the helper, so the caller
// carries on.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Builds bytes the way a saved palette file is laid out. The random units make each call's bytes
// differ even for the same text.
QByteArray Encoded(const std::string& plain)
{
    return QByteArray::fromStdString(core::EncodeFileText(plain, core::SystemUnitRandom()) + "\r\n");
}

// A missing or unreadable file yields an empty array, so the comparisons that follow fail instead
// of crashing.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Drops the single trailing CRLF before decoding, undoing what Encoded adds.
std::string PlainOf(const QString& path)
{
    QByteArray bytes = ReadBytes(path);
    if (bytes.endsWith("\r\n"))
        bytes.chop(2);
    return core::DecodeFileText(bytes.toStdString());
}

// A palette with a few colours and empty boxes, nothing like the default one.
core::Palette Sample()
{
    // Boxes 0 and 39 are the first and last of the 40, so both ends of the grid are set apart from
    // the empty palette.
    core::Palette palette = core::EmptyPalette();
    palette[0] = 0;
    palette[1] = core::kWhite;
    palette[17] = 33023;
    palette[39] = 12345;
    return palette;
}

// The title the window saves under Main/Cap; tests expect it to match the shown title.
QString Cap(MainWindowFixture& f)
{
    return f.fakes.settings.read(QStringLiteral("Main"), QStringLiteral("Cap"));
}

} // namespace

class PaletteFilesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void paletteSurvivesSaveAndOpen()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("colours.tcpp"));
        MainWindowFixture f;
        QVERIFY(Look(f.window).action("mnuPS")->isEnabled());
        f.window.paletteModel().set(Sample());
        f.fakes.fileDialogs.answers = { path };
        Look(f.window).action("mnuPS")->trigger();
        const QByteArray bytes = ReadBytes(path);
        QVERIFY(bytes.endsWith("\r\n"));
        // The whole encoded palette is one line, ended by the single CRLF.
        QCOMPARE(bytes.count('\n'), 1);
        QCOMPARE(PlainOf(path), core::BuildPaletteText(Sample()));
        QCOMPARE(f->windowTitle(), QStringLiteral("Tintwise Color Picker - colours.tcpp"));
        QCOMPARE(Cap(f), QStringLiteral("Tintwise Color Picker - colours.tcpp"));
        // requests records every dialog the window asked for; the last one is this save.
        const auto save = f.fakes.fileDialogs.requests.last();
        QVERIFY(save.save);
        QCOMPARE(save.title, QStringLiteral("Save Color Palette"));
        QCOMPARE(save.filterDescription, QStringLiteral("Tintwise Color Picker Palette (*.tcpp)"));
        QCOMPARE(save.pattern, QStringLiteral("*.tcpp"));

        // A second save of the same palette writes other bytes that mean the same.
        f.fakes.fileDialogs.answers = { folder.filePath(QStringLiteral("again.tcpp")) };
        Look(f.window).action("mnuPS")->trigger();
        // The encoding draws random units, so the bytes differ while the decoded text is the same.
        QVERIFY(ReadBytes(folder.filePath(QStringLiteral("again.tcpp"))) != bytes);
        QCOMPARE(PlainOf(folder.filePath(QStringLiteral("again.tcpp"))), core::BuildPaletteText(Sample()));

        // A second window with its own settings starts from the default palette, so the open must
        // bring in all of Sample.
        MainWindowFixture other;
        other.fakes.fileDialogs.answers = { path };
        Look(other.window).action("mnuPO")->trigger();
        QCOMPARE(other.window.paletteModel().colors(), Sample());
        QVERIFY(other.fakes.prompter.prompts.isEmpty());
        QCOMPARE(other->windowTitle(), QStringLiteral("Tintwise Color Picker - colours.tcpp"));
        QCOMPARE(Cap(other), QStringLiteral("Tintwise Color Picker - colours.tcpp"));
        const auto open = other.fakes.fileDialogs.requests.last();
        QVERIFY(!open.save);
        QCOMPARE(open.title, QStringLiteral("Open Color Palette"));
        QCOMPARE(open.filterDescription, QStringLiteral("Tintwise Color Picker Palette (*.tcpp)"));
    }

    // A palette another program wrote comes into the grid, names and all; the grid holds 40 colours, so the rest
    // are counted and told. Exported again, each colour keeps its name as long as its box still holds it, and the
    // format follows the extension chosen.
    void palettesOfOtherProgramsComeInAndGoOut()
    {
        QTemporaryDir folder;
        // Writes a header and then 45 rows of the form "i 2i 255" with the name "Tone i". Row 39
        // gives the colour (39, 78, 255), and rows 40 to 44 do not fit in the 40 boxes.
        QByteArray gpl = "GIMP Palette\nName: Sunset\nColumns: 5\n#\n";
        for (int i = 0; i < 45; ++i)
            gpl += QByteArray::number(i) + ' ' + QByteArray::number(2 * i) + " 255\tTone " + QByteArray::number(i)
                + '\n';
        const QString in = folder.filePath(QStringLiteral("sunset.gpl"));
        WriteBytes(in, gpl);
        MainWindowFixture f;
        f.fakes.fileDialogs.answers = { in };
        Look(f.window).action("mnuPI")->trigger();
        const core::Palette& colors = f.window.paletteModel().colors();
        QCOMPARE(colors[0], core::MakeColor({ 0, 0, 255 }));
        QCOMPARE(colors[39], core::MakeColor({ 39, 78, 255 }));
        // The only prompt names the file and the count, 45 minus 40 gives 5.
        QCOMPARE(f.fakes.prompter.texts(),
            QStringList { QStringLiteral("The palette holds 40 colors: 5 colors of sunset.gpl were left out.") });

        // Box 1 now holds a colour that no named row had, so its name "Tone 1" is not exported.
        // Box 39 still holds its colour and keeps "Tone 39", and "Tone 40" never entered the grid.
        f.window.paletteModel().setColor(1, core::MakeColor({ 9, 9, 9 }));
        const QString out = folder.filePath(QStringLiteral("out.gpl"));
        f.fakes.fileDialogs.answers = { out };
        Look(f.window).action("mnuPE")->trigger();
        const QByteArray written = ReadBytes(out);
        QVERIFY(written.startsWith("GIMP Palette\n"));
        // Either padded or unpadded columns are accepted for the first row.
        QVERIFY(written.contains("  0   0 255\tTone 0\n") || written.contains("0 0 255\tTone 0\n"));
        QVERIFY(!written.contains("Tone 1\n"));
        QVERIFY(written.contains("Tone 39\n"));
        QVERIFY(!written.contains("Tone 40"));

        // The other formats by their extensions; a name without one is a GIMP palette.
        const struct {
            const char* name;
            QByteArray start;
        } formats[] = { { "p.ase", "ASEF" }, { "p.css", ":root {" }, { "p.json", "{" }, { "p.hex", "#0000FF" },
            { "plain", "GIMP Palette" } };
        for (const auto& format : formats) {
            f.fakes.fileDialogs.answers = { folder.filePath(QString::fromLatin1(format.name)) };
            Look(f.window).action("mnuPE")->trigger();
            const QString path = folder.filePath(QString::fromLatin1(format.name))
                + (QByteArray(format.name) == "plain" ? QStringLiteral(".gpl") : QString());
            QVERIFY2(ReadBytes(path).startsWith(format.start), format.name);
        }
        // No export raised a prompt; the one prompt is still the import's.
        QCOMPARE(f.fakes.prompter.prompts.size(), 1);

        // What was written comes back as it went out.
        MainWindowFixture other;
        // A fresh window imports p.ase and must match f's grid, box 1 change included. With
        // exactly 40 colours there is nothing left out to report.
        other.fakes.fileDialogs.answers = { folder.filePath(QStringLiteral("p.ase")) };
        Look(other.window).action("mnuPI")->trigger();
        QCOMPARE(other.window.paletteModel().colors(), f.window.paletteModel().colors());
        QVERIFY(other.fakes.prompter.prompts.isEmpty());
    }

    // A file that is no palette, or cannot be read, is refused with the reason and the path; the grid stays.
    void aFileThatIsNoPaletteImportsNothing()
    {
        QTemporaryDir folder;
        const QString broken = folder.filePath(QStringLiteral("broken.ase"));
        // One path holds bytes that do not form a readable palette, and the other path is never
        // created. Each path gets its own window, so the prompt count belongs to that path alone.
        WriteBytes(broken, QByteArray("ASEF\0\1\0\0\x7f\xff\xff\xff", 12));
        for (const QString& path : { broken, folder.filePath(QStringLiteral("missing.gpl")) }) {
            MainWindowFixture f;
            f.window.paletteModel().set(Sample());
            f.fakes.fileDialogs.answers = { path };
            Look(f.window).action("mnuPI")->trigger();
            QCOMPARE(f.window.paletteModel().colors(), Sample());
            QCOMPARE(f.fakes.prompter.prompts.size(), 1);
            // The message must name the path; if it does not, every prompt text is printed.
            QVERIFY2(
                f.fakes.prompter.prompts.first().text.contains(path), qPrintable(f.fakes.prompter.texts().join('|')));
        }
    }

    // GIMP's own palettes, as Debian ships them, are read as they are.
    void gimpsPalettesAreRead()
    {
        // Reads up to five .gpl files from the system folder and skips the test when none are
        // there.
        const QDir palettes(QStringLiteral("/usr/share/gimp/2.0/palettes"));
        const QStringList files = palettes.entryList({ QStringLiteral("*.gpl") });
        if (files.isEmpty())
            QSKIP("GIMP's palettes (package gimp-data) are not installed");
        for (const QString& name : files.mid(0, 5)) {
            MainWindowFixture f;
            // Starting from the empty palette means any imported colour shows as a change.
            f.window.paletteModel().set(core::EmptyPalette());
            f.fakes.fileDialogs.answers = { palettes.filePath(name) };
            Look(f.window).action("mnuPI")->trigger();
            QVERIFY2(f.window.paletteModel().colors() != core::EmptyPalette(), qPrintable(name));
            // The only prompt allowed is the notice about colours left out.
            for (const QString& text : f.fakes.prompter.texts())
                QVERIFY2(text.contains(QStringLiteral("left out")), qPrintable(text));
        }
    }

    void filesThatAreNoPaletteAreRefused_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: the path is made a folder or left missing
        QTest::addColumn<QString>("kind");
        // "Pal" followed by 39 values, one short of the 40 boxes. The next row adds a 40th value
        // that is not a number.
        const std::string values39 = [] {
            std::string text = "Pal";
            for (int i = 0; i < 39; ++i)
                text += " 1";
            return text;
        }();
        // The right palette text, but written without the encoding.
        QTest::newRow("plain text without the encoding")
            << QByteArray::fromStdString(core::BuildPaletteText(Sample()) + "\r\n") << "file";
        QTest::newRow("39 values") << Encoded(values39) << "file";
        QTest::newRow("a value that is no number") << Encoded(values39 + " x") << "file";
        // An encoded line that is not a palette line.
        QTest::newRow("a colour file") << Encoded("1255") << "file";
        // Only the first 200 bytes of a valid encoded palette.
        QTest::newRow("truncated encoding") << Encoded(core::BuildPaletteText(Sample())).left(200) << "file";
        QTest::newRow("garbage") << QByteArray("\x01\xff\x00zz", 5) << "file";
        QTest::newRow("empty file") << QByteArray() << "file";
        // A valid encoded palette followed by 70 KiB of spaces is still refused.
        QTest::newRow("oversized") << (Encoded(core::BuildPaletteText(Sample())) + QByteArray(70 * 1024, ' '))
                                   << "file";
    }
    void filesThatAreNoPaletteAreRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, kind);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("bad.tcpp"));
        if (kind == QStringLiteral("file"))
            WriteBytes(path, content);
        else if (kind == QStringLiteral("folder"))
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("bad.tcpp")));
        MainWindowFixture f;
        f.window.paletteModel().set(Sample());
        // A known title and current file name, so the test can see that the refusal keeps them.
        Look(f.window).setCurrentFileName(QStringLiteral("before.tcpp"));
        f.fakes.fileDialogs.answers = { path };
        Look(f.window).action("mnuPO")->trigger();
        // Exactly one prompt: the fixed message, with an exclamation icon.
        QCOMPARE(f.fakes.prompter.texts(), QStringList { kInvalid });
        QCOMPARE(f.fakes.prompter.prompts[0].icon, core::MessageIcon::Exclamation);
        QCOMPARE(f.window.paletteModel().colors(), Sample());
        QCOMPARE(f->windowTitle(), QStringLiteral("Tintwise Color Picker - before.tcpp"));
        QCOMPARE(f->currentFileName(), QStringLiteral("before.tcpp"));
    }

    // No answers are scripted, so both dialogs come back with no file chosen.
    void cancelledDialogsChangeNothing()
    {
        MainWindowFixture f;
        const int writes = f.fakes.settings.writeCount();
        Look(f.window).action("mnuPO")->trigger();
        Look(f.window).action("mnuPS")->trigger();
        // Both dialogs were still shown and recorded.
        QCOMPARE(f.fakes.fileDialogs.requests.size(), 2);
        QCOMPARE(f.window.paletteModel().colors(), core::DefaultPalette());
        QVERIFY(f.fakes.prompter.prompts.isEmpty());
        // With no current file, the title ends in a space and has no file name.
        QCOMPARE(f->windowTitle(), QStringLiteral("Tintwise Color Picker "));
        // Cancelling writes no setting, Cap included.
        QCOMPARE(f.fakes.settings.writeCount(), writes);
    }

    void newAndDefaultAskFirst_data()
    {
        // Each row gives the menu action, the question it must ask and the palette it sets on Yes.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("question");
        QTest::addColumn<core::Palette>("result");
        QTest::newRow("new") << "mnuPNew"
                             << "Do you want to create a new color palette? This will clear the current palette."
                             << core::EmptyPalette();
        QTest::newRow("default") << "mnuPD"
                                 << "Do you want to load the default color palette? This will clear the current "
                                    "palette."
                                 << core::DefaultPalette();
    }
    void newAndDefaultAskFirst()
    {
        QFETCH(QString, item);
        QFETCH(QString, question);
        QFETCH(core::Palette, result);
        MainWindowFixture f;
        f.window.paletteModel().set(Sample());
        Look(f.window).setCurrentFileName(QStringLiteral("mine.tcpp"));
        // Answering No must leave the palette and title as they were after the one Yes/No
        // question.
        f.fakes.prompter.answers = { PromptAnswer::No };
        Look(f.window).action(item.toLatin1().constData())->trigger();
        QCOMPARE(f.fakes.prompter.texts(), QStringList { question });
        QCOMPARE(f.fakes.prompter.prompts[0].icon, core::MessageIcon::Question);
        QCOMPARE(f.fakes.prompter.prompts[0].buttons, platform::PromptButtons::YesNo);
        QCOMPARE(f.window.paletteModel().colors(), Sample());
        QCOMPARE(f->windowTitle(), QStringLiteral("Tintwise Color Picker - mine.tcpp"));

        // Answering Yes replaces the palette, resets the title and Cap, and clears the current
        // file name.
        f.fakes.prompter.answers = { PromptAnswer::Yes };
        Look(f.window).action(item.toLatin1().constData())->trigger();
        QCOMPARE(f.window.paletteModel().colors(), result);
        QCOMPARE(f->windowTitle(), QStringLiteral("Tintwise Color Picker "));
        QCOMPARE(Cap(f), QStringLiteral("Tintwise Color Picker "));
        QVERIFY(f->currentFileName().isEmpty());
    }

    void saveAsOffersOnlyAPaletteName_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("offered");
        // The current name is offered only when it ends in ".tcpp", in any letter case. A colour
        // file, no name, or "tcpp" alone with no dot offers nothing.
        QTest::newRow("palette") << "a.tcpp"
                                 << "a.tcpp";
        QTest::newRow("upper case") << "B.TcPP"
                                    << "B.TcPP";
        QTest::newRow("colour file") << "c.tcpc" << QString();
        QTest::newRow("none") << QString() << QString();
        QTest::newRow("short") << "tcpp" << QString();
    }
    void saveAsOffersOnlyAPaletteName()
    {
        QFETCH(QString, current);
        QFETCH(QString, offered);
        MainWindowFixture f;
        Look(f.window).setCurrentFileName(current);
        // No answer is scripted, so the dialog comes back empty; only the name it offered matters
        // here.
        Look(f.window).action("mnuPS")->trigger();
        QCOMPARE(f.fakes.fileDialogs.requests.last().defaultName, offered);
    }

    void aFailedSaveSaysSoAndKeepsEverything()
    {
        QTemporaryDir folder;
        MainWindowFixture f;
        Look(f.window).setCurrentFileName(QStringLiteral("kept.tcpp"));
        // A folder where the file should go, and a path inside a folder that does not exist.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("taken.tcpp")));
        // Two paths that cannot take the file: a folder already sits at the first, and the second
        // lies in a folder that does not exist.
        for (const QString& path :
            { folder.filePath(QStringLiteral("taken.tcpp")), folder.filePath(QStringLiteral("none/x.tcpp")) }) {
            // Clearing the prompter each round makes prompts[0] this attempt's message.
            f.fakes.prompter.clear();
            f.fakes.fileDialogs.answers = { path };
            Look(f.window).action("mnuPS")->trigger();
            QCOMPARE(f.fakes.prompter.prompts.size(), 1);
            QVERIFY2(
                f.fakes.prompter.prompts[0].text.startsWith(QStringLiteral("The file could not be saved:\n") + path),
                qPrintable(f.fakes.prompter.prompts[0].text));
            QCOMPARE(f.fakes.prompter.prompts[0].icon, core::MessageIcon::Critical);
            QCOMPARE(f->windowTitle(), QStringLiteral("Tintwise Color Picker - kept.tcpp"));
        }
        // The failed save left the folder that stood in its way.
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("taken.tcpp"))).isDir());
    }

    void saveReplacesAnExistingFileWhole()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("old.tcpp"));
        // 5000 bytes of "x" in the file before the save.
        WriteBytes(path, QByteArray(5000, 'x'));
        MainWindowFixture f;
        f.fakes.fileDialogs.answers = { path };
        Look(f.window).action("mnuPS")->trigger();
        // The decoded text is exactly the default palette, so none of the old bytes remain past
        // the new end.
        QCOMPARE(PlainOf(path), core::BuildPaletteText(core::DefaultPalette()));
        // Only old.tcpp is in the folder, so the save left no other file beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList { "old.tcpp" });
    }
};

// QTEST_MAIN provides main, which runs the slots; each _data slot feeds the rows of its test.
QTEST_MAIN(PaletteFilesTest)
#include "PaletteFilesTest.moc"
