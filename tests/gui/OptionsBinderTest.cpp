/*
 * Checks that OptionsBinder stores each option under its key, in the text form the settings file
 * uses, and reads it back. Each test builds a Bound, in which a memory store and a prompter are
 * joined by SettingsWrites and an Options object is tied to them by the binder. Options marked as
 * written at shutdown reach the store only through saveAtShutdown; the other options are in the
 * store as soon as they are set. Loading a store fills the options, turns a value an option does
 * not take into its default, and writes nothing.
 */
#include "widgets/OptionsBinder.h"

#include "model/Options.h"
#include "tests/fakes/FakePrompter.h"
#include "tests/fakes/MemorySettingsStore.h"
#include "widgets/SettingsWrites.h"

#include <QTest>

using namespace tw;

namespace {

// The settings section that every option in these tests is read from and written to.
const QString kMain = QStringLiteral("Main");

// The options, their store and its binder, as the main window has them.
struct Bound {
    test::FakePrompter prompter;
    platform::MemorySettingsStore store;
    // Members are built in the order they are declared, so the store and the prompter exist before
    // writes is built on them, and options and writes exist before the binder.
    SettingsWrites writes { store, prompter };
    Options options;
    OptionsBinder binder { options, writes };

    // Gathers the changes the binder holds back until shutdown and applies them to the Main
    // section in one call; the result is whatever apply returns.
    bool saveAtShutdown()
    {
        QList<platform::SettingsChange> changes;
        binder.appendShutdownChanges(changes);
        return writes.apply(kMain, changes);
    }
};

} // namespace

class OptionsBinderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each option is written under the key and in the form the settings file has always had, and read back.
    void anOptionIsStoredAsTheFileSpellsItAndReadBack_data()
    {
        // Each row gives the option, the value it is set to, the key it lands under in Main and
        // the exact text stored there.
        QTest::addColumn<Option>("option");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("expand") << Option::Expand << 1 << "check1"
                                << "1";
        QTest::newRow("notify") << Option::NotifyCorrections << 0 << "notify"
                                << "False";
        QTest::newRow("high") << Option::HighlightCorrections << 0 << "high"
                              << "False";
        QTest::newRow("zoom") << Option::Zoom << 25 << "newzoom"
                              << "25";
        QTest::newRow("grid") << Option::Grid << 1 << "grid"
                              << "1";
        QTest::newRow("cross") << Option::Crosshair << 0 << "cross"
                               << "0";
        QTest::newRow("sel") << Option::SelectAllOnClick << 1 << "sel"
                             << "True";
        QTest::newRow("freeze") << Option::Freeze << 1 << "freeze"
                                << "True";
        QTest::newRow("average") << Option::Average << 5 << "average"
                                 << "5";
        QTest::newRow("stick") << Option::Stick << 0 << "stick"
                               << "False";
        QTest::newRow("top") << Option::OnTop << 1 << "top"
                             << "True";
        QTest::newRow("hide") << Option::Compact << 1 << "hide"
                              << "True";
        // Compact writes a second key, "mode", beside "hide", so this row checks that key for the
        // same value.
        QTest::newRow("mode, written beside hide") << Option::Compact << 1 << "mode"
                                                   << "True";
        QTest::newRow("transparency") << Option::Transparency << 2 << "trans2"
                                      << "True";
        QTest::newRow("scheme") << Option::Scheme << 3 << "scheme"
                                << "3";
        QTest::newRow("web") << Option::WebSection << 1 << "web"
                             << "True";
        // Code row 5 is stored under "cbocodes-8", so a row's index and the number in its key
        // differ.
        QTest::newRow("code row, at once") << CodeRowOption(5) << 0 << "cbocodes-8"
                                           << "False";
        QTest::newRow("css row, at once") << CssRowOption(7) << 0 << "css-oklch"
                                          << "False";
    }
    void anOptionIsStoredAsTheFileSpellsItAndReadBack()
    {
        QFETCH(Option, option);
        QFETCH(int, value);
        QFETCH(QString, key);
        QFETCH(QString, text);
        Bound saved;
        QVERIFY(saved.options.set(option, value));
        // A shutdown option must not be in the store after set; it only arrives through
        // saveAtShutdown.
        if (RowOf(option).written == WrittenAt::AtShutdown) {
            QVERIFY(saved.store.read(kMain, key).isEmpty());
            QVERIFY(saved.saveAtShutdown());
        }
        QCOMPARE(saved.store.read(kMain, key), text);

        // A second Bound works like a fresh start on the saved store: the option that was set must
        // come back, every other option must equal its table default, and loading must raise no
        // prompt.
        Bound started;
        started.store = saved.store;
        started.binder.load(started.store);
        for (const OptionRow& row : OptionTable())
            QCOMPARE(started.options.value(row.option), row.option == option ? value : row.defaultValue);
        QVERIFY(started.prompter.prompts.isEmpty());
    }

    // One key exists for each transparency level from 0 to 4. Setting level 1 writes trans1 as
    // True and the other four keys as False.
    void theOtherTransparencyKeysAreWrittenFalse()
    {
        Bound bound;
        QVERIFY(bound.options.set(Option::Transparency, 1));
        QVERIFY(bound.saveAtShutdown());
        for (int level = 0; level < 5; ++level)
            QCOMPARE(bound.store.read(kMain, QStringLiteral("trans%1").arg(level)),
                level == 1 ? QStringLiteral("True") : QStringLiteral("False"));
    }

    // A value the option does not take (edited by hand, or from another version) reads as the default.
    void aStoredValueTheOptionDoesNotTakeReadsAsTheDefault_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Option>("option");
        // Zoom 25 is taken in the test above, while 26 is not. Average 5 is taken and 4 is not.
        QTest::newRow("zoom past the list") << "newzoom"
                                            << "26" << Option::Zoom;
        QTest::newRow("zoom not a number") << "newzoom"
                                           << "ten" << Option::Zoom;
        QTest::newRow("average 4") << "average"
                                   << "4" << Option::Average;
        QTest::newRow("grid 2") << "grid"
                                << "2" << Option::Grid;
        QTest::newRow("cross empty") << "cross"
                                     << "" << Option::Crosshair;
        QTest::newRow("scheme 6") << "scheme"
                                  << "6" << Option::Scheme;
        QTest::newRow("stick neither True nor False") << "stick"
                                                      << "yes" << Option::Stick;
    }
    void aStoredValueTheOptionDoesNotTakeReadsAsTheDefault()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(Option, option);
        Bound bound;
        QVERIFY(bound.store.write(kMain, key, text));
        bound.binder.load(bound.store);
        // "stick" is True/False: anything but True is False, as the file has always been read.
        const int expected = option == Option::Stick ? 0 : RowOf(option).defaultValue;
        QCOMPARE(bound.options.value(option), expected);
    }

    // Reading the file at start writes nothing back, not even the rows written at once.
    void loadingWritesNothing()
    {
        Bound bound;
        // The seed write comes before the count is taken, so only a write made by load could
        // change the count. Code row 0 is stored under "cbocodes-3" and reads as off.
        QVERIFY(bound.store.write(kMain, QStringLiteral("cbocodes-3"), QStringLiteral("False")));
        const int writes = bound.store.writeCount();
        bound.binder.load(bound.store);
        QVERIFY(!bound.options.isOn(CodeRowOption(0)));
        QCOMPARE(bound.store.writeCount(), writes);
    }
};

// QTEST_MAIN provides main, which runs each private slot; a _data slot feeds its rows to the slot
// of the same name without the suffix.
QTEST_MAIN(OptionsBinderTest)
#include "OptionsBinderTest.moc"
