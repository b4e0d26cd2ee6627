/*
 * Checks the colour history against a fake settings store and the history window. Picking colours
 * through the main window fixture records them newest first under keys "1" to "10" of the
 * "History" section. The tests read those keys back with Stored and compare them with lists padded
 * by Texts. Each test builds its own MainWindowFixture, so the store, the prompts and the write
 * counts start fresh. The window tests open the dialog through the mnuHistory action, press its
 * boxes to assign Color #1 or #2, and check clearing, failed writes and the stay-on-top option.
 */
#include "history/ColorHistory.h"
#include "history/HistoryWindow.h"
#include "tests/gui/MainWindowFixture.h"
#include "widgets/Swatch.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace tw;
using tw::test::Look;
using tw::test::MainWindowFixture;

namespace {

// Colour values keep red in the low byte, so kRed (0x0000FF) is stored as "255" and kBlue
// (0xFF0000) as "16711680" in the expected texts below.
constexpr core::ColorValue kRed = 0x0000FF;
constexpr core::ColorValue kBlue = 0xFF0000;
constexpr core::ColorValue kOlive = 0x008080;

// Section of the settings store that holds the history keys.
const QString kHistory = QStringLiteral("History");

// The history as the texts of keys "1" to "10"; empty where there is no key.
QStringList Stored(const platform::SettingsStore& settings)
{
    QStringList texts;
    // Reads exactly ColorHistory::kSize keys, so a missing key gives an empty text in its place
    // instead of shortening the list, and positions stay comparable.
    for (int number = 1; number <= ColorHistory::kSize; ++number)
        texts << settings.read(kHistory, QString::number(number));
    return texts;
}

// Builds an expected store: the given texts in order, then null strings up to kSize, so Texts({})
// stands for a store with no entries at all.
QStringList Texts(std::initializer_list<const char*> first)
{
    QStringList texts;
    for (const char* text : first)
        texts << QString::fromLatin1(text);
    while (texts.size() < ColorHistory::kSize)
        texts << QString();
    return texts;
}

// Sets Color #1, or Color #2 when forColor2 is true, from the decimal text of the value; if the
// window refuses the text, QVERIFY records a failure for the running test.
void Pick(MainWindowFixture& f, core::ColorValue color, bool forColor2 = false)
{
    QVERIFY(f->setColor(QString::number(color), forColor2));
}

// Opens the dialog as the user would and looks it up among the main window's children; returns
// null if it did not appear, which every caller checks, and only warns if it was never exposed.
HistoryWindow* OpenHistory(MainWindowFixture& f)
{
    Look(f.window).action("mnuHistory")->trigger();
    auto* window = f->findChild<HistoryWindow*>(QStringLiteral("frmHistory"));
    if (window && !QTest::qWaitForWindowExposed(window))
        qWarning("history window not exposed");
    return window;
}

} // namespace

class HistoryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startUpRecordsNothing()
    {
        MainWindowFixture f;
        // Both colours were set to black while starting.
        QCOMPARE(Stored(f.fakes.settings), Texts({}));
        // While the colours are flagged as starting up, a pick does not reach the history.
        f.colors().setStartingUp(true);
        Pick(f, kRed);
        QCOMPARE(Stored(f.fakes.settings), Texts({}));
    }

    void theNewestEntryIsNeverRepeated()
    {
        MainWindowFixture f;
        Pick(f, kRed);
        // A colour equal to the newest entry is not written a second time.
        Pick(f, kRed);
        // Color #2 feeds the same history, so red picked for Color #2 is also a repeat of the
        // newest entry.
        Pick(f, kRed, true);
        QCOMPARE(Stored(f.fakes.settings), Texts({ "255" }));
        Pick(f, kBlue);
        Pick(f, kRed);
        // Only the newest entry is compared: red is recorded again further up.
        QCOMPARE(Stored(f.fakes.settings), Texts({ "255", "16711680", "255" }));
    }

    void theEleventhColourDropsTheOldest()
    {
        MainWindowFixture f;
        // Picks 1000, 2000, … 11000, one more than the history holds.
        for (int i = 1; i <= 11; ++i)
            Pick(f, i * 1000);
        QStringList expected;
        // Expected newest first: 11000 down to 2000; 1000, the oldest, has fallen off the end.
        for (int i = 11; i >= 2; --i)
            expected << QString::number(i * 1000);
        QCOMPARE(Stored(f.fakes.settings), expected);
    }

    void oneCallIsOneWrite()
    {
        MainWindowFixture f;
        // Fills all ten keys, so the next record shifts every key and still must count as one
        // write.
        for (int i = 1; i <= 10; ++i)
            Pick(f, i);
        const int writes = f.fakes.settings.writeCount();
        // Sets Color #1 to olive without recording it, so only the following History(1) call
        // writes to the store.
        f.colors().take(ColorSlot::One, kOlive, WithoutRecord());
        // As the checks show, this records the current Color #1 as the newest entry.
        f->History(1);
        QCOMPARE(f.fakes.settings.writeCount(), writes + 1);
        QCOMPARE(Stored(f.fakes.settings).first(), QString::number(kOlive));
    }

    void emptySlotsStayWhereTheyAre()
    {
        MainWindowFixture f;
        // Written by hand or by an older version: a gap at "2", a text that is no colour at "3".
        QVERIFY(
            f.fakes.settings.apply(kHistory, { { "1", "255" }, { "3", "not a colour" }, { "9", "7" }, { "10", "8" } }));
        // Every old key moves down by one, gaps and unreadable text included: "255" goes to "2",
        // the gap to "3", the text to "4", "7" to "10", and "8" drops off.
        Pick(f, kBlue);
        QCOMPARE(Stored(f.fakes.settings), Texts({ "16711680", "255", "", "not a colour", "", "", "", "", "", "7" }));
        // Index 3 is key "4", which now holds the text that is no colour; ColorHistory reads it as
        // no entry.
        QCOMPARE(ColorHistory(f.fakes.settings).entries()[3], std::nullopt);
    }

    void aFailedWriteChangesNothingAndIsToldOnce()
    {
        MainWindowFixture f;
        Pick(f, kRed);
        // From here on the fake store refuses every write.
        f.fakes.settings.setFailWrites(true);
        Pick(f, kBlue);
        // The working colour still changes although the history could not be written.
        QCOMPARE(Look(f.window).color(ColorSlot::One), kBlue);
        QCOMPARE(Stored(f.fakes.settings), Texts({ "255" }));
        // The user learns once which file could not be written and why; the program goes on working.
        QCOMPARE(f.fakes.prompter.prompts.size(), 1);
        // The warning carries the error text that the fake store gives for a refused write.
        QVERIFY(f.fakes.prompter.prompts[0].text.contains(platform::MemorySettingsStore::refused().text()));
        QCOMPARE(f.fakes.prompter.prompts[0].icon, core::MessageIcon::Exclamation);
        // A second refused write changes the colour but raises no second prompt.
        Pick(f, kOlive);
        QCOMPARE(f.fakes.prompter.prompts.size(), 1);
        QCOMPARE(Look(f.window).color(ColorSlot::One), kOlive);
    }

    void theWindowShowsTheEntriesAndEmptyBoxes()
    {
        MainWindowFixture f;
        Pick(f, kRed);
        Pick(f, kBlue);
        HistoryWindow* window = OpenHistory(f);
        QVERIFY(window);
        QVERIFY(window->isModal());
        QCOMPARE(window->windowTitle(), QStringLiteral("Color History"));
        QCOMPARE(
            window->lblHeading->text(), QStringLiteral("Displays recently used colors for Color #1 and Color #2:"));
        QCOMPARE(window->lblHint->text(),
            QStringLiteral(
                "Hint: Left-click a color to assign it as Color #1, right-click a color to assign it as Color #2"));
        QCOMPARE(window->Command1->text(), QStringLiteral("Clear History"));
        // Boxes are named picHistory0 to picHistory9, with the newest entry at index 0.
        QCOMPARE(window->picHistory[0]->objectName(), QStringLiteral("picHistory0"));
        QCOMPARE(window->picHistory[0]->color(), kBlue);
        QCOMPARE(window->picHistory[1]->color(), kRed);
        // Boxes without an entry show kEmptyColor.
        for (std::size_t i = 2; i < 10; ++i)
            QCOMPARE(window->picHistory[i]->color(), core::kEmptyColor);
        QCOMPARE(window->picHistory[9]->size(), QSize(33, 33));
        // The number labels count from 1, so lblNumber9 reads "10".
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("lblNumber9"))->text(), QStringLiteral("10"));
        window->close();
        // The closed window is polled for until it is no longer a child of the main window.
        QTRY_VERIFY(!f->findChild<HistoryWindow*>());
    }

    void leftPressGivesColor1AndRightPressColor2()
    {
        MainWindowFixture f;
        // After these three picks the history is olive, blue, red, since Color #2 picks are
        // recorded too.
        Pick(f, kRed);
        Pick(f, kBlue);
        Pick(f, kOlive, true);
        HistoryWindow* window = OpenHistory(f);
        QVERIFY(window);

        // Index 2 holds red; a left press assigns it to Color #1 and leaves Color #2 alone.
        QTest::mousePress(window->picHistory[2], Qt::LeftButton); // red
        QCOMPARE(Look(f.window).color(ColorSlot::One), kRed);
        QCOMPARE(Look(f.window).color(ColorSlot::Two), kOlive);
        // Combo1 follows the slot just assigned: index 0 for Color #1, 1 for Color #2.
        QCOMPARE(Look(f.window).Combo1()->currentIndex(), 0);
        QCOMPARE(f.text(ColorSlot::One, CodeField::Html), QStringLiteral("#FF0000"));
        // An assignment from the window is recorded as the newest entry.
        QCOMPARE(Stored(f.fakes.settings).first(), QString::number(kRed));

        QTest::mousePress(window->picHistory[1], Qt::RightButton); // blue
        QCOMPARE(Look(f.window).color(ColorSlot::Two), kBlue);
        QCOMPARE(Look(f.window).color(ColorSlot::One), kRed);
        QCOMPARE(Look(f.window).Combo1()->currentIndex(), 1);
        QCOMPARE(f.text(ColorSlot::Two, CodeField::Html), QStringLiteral("#0000FF"));
        QCOMPARE(Stored(f.fakes.settings).first(), QString::number(kBlue));

        // Only the left and right buttons assign anything; a middle press changes neither colour.
        QTest::mousePress(window->picHistory[0], Qt::MiddleButton);
        QCOMPARE(Look(f.window).color(ColorSlot::One), kRed);
        QCOMPARE(Look(f.window).color(ColorSlot::Two), kBlue);
        // The window stays open and shows the list as it was when it opened.
        QVERIFY(window->isVisible());
        // Box 0 still shows olive although blue is now newest in the store.
        QCOMPARE(window->picHistory[0]->color(), kOlive);
    }

    void aBoxWithoutAnEntryGivesNothing()
    {
        MainWindowFixture f;
        Pick(f, kRed);
        HistoryWindow* window = OpenHistory(f);
        QVERIFY(window);
        const int writes = f.fakes.settings.writeCount();
        // Only red was picked, so box 5 has no entry.
        QTest::mousePress(window->picHistory[5], Qt::LeftButton);
        QTest::mousePress(window->picHistory[5], Qt::RightButton);
        QCOMPARE(Look(f.window).color(ColorSlot::One), kRed);
        // Color #2 is still the black it was given while starting.
        QCOMPARE(Look(f.window).color(ColorSlot::Two), 0);
        QCOMPARE(f.fakes.settings.writeCount(), writes);
    }

    void clearHistoryAsksFirst_data()
    {
        // The answer is kept as an int so the column needs no metatype registration.
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << static_cast<int>(platform::PromptAnswer::Yes);
        QTest::newRow("No") << static_cast<int>(platform::PromptAnswer::No);
    }
    void clearHistoryAsksFirst()
    {
        QFETCH(int, answer);
        const bool yes = answer == static_cast<int>(platform::PromptAnswer::Yes);
        MainWindowFixture f;
        Pick(f, kRed);
        Pick(f, kBlue);
        HistoryWindow* window = OpenHistory(f);
        QVERIFY(window);
        // The fake prompter returns the queued answer to the next question.
        f.fakes.prompter.answers = { static_cast<platform::PromptAnswer>(answer) };
        QTest::mouseClick(window->Command1, Qt::LeftButton);
        QCOMPARE(f.fakes.prompter.texts(), QStringList { "Are you sure you want to clear the Color History?" });
        const platform::Prompt& prompt = f.fakes.prompter.prompts[0];
        QCOMPARE(prompt.icon, core::MessageIcon::Question);
        QCOMPARE(prompt.buttons, platform::PromptButtons::YesNo);
        QCOMPARE(prompt.title, QStringLiteral("Tintwise Color Picker"));
        // On Yes the open window empties its boxes at once; on No it keeps blue in box 0.
        QCOMPARE(window->picHistory[0]->color(), yes ? core::kEmptyColor : kBlue);
        QCOMPARE(Stored(f.fakes.settings), yes ? Texts({}) : Texts({ "16711680", "255" }));
        window->close();
        QTRY_VERIFY(!f->findChild<HistoryWindow*>());

        // Reopened, the window shows what the store holds; an emptied box gives nothing.
        window = OpenHistory(f);
        QVERIFY(window);
        QCOMPARE(window->picHistory[1]->color(), yes ? core::kEmptyColor : kRed);
        // After Yes box 0 is empty and Color #1 stays blue from the last pick; after No it holds
        // blue, so Color #1 is blue either way.
        QTest::mousePress(window->picHistory[0], Qt::LeftButton);
        QCOMPARE(Look(f.window).color(ColorSlot::One), kBlue);
    }

    void aFailedClearingKeepsTheEntries()
    {
        MainWindowFixture f;
        Pick(f, kRed);
        HistoryWindow* window = OpenHistory(f);
        QVERIFY(window);
        // The clear is confirmed, but the store then refuses to delete the entries.
        f.fakes.settings.setFailWrites(true);
        f.fakes.prompter.answers = { platform::PromptAnswer::Yes };
        QTest::mouseClick(window->Command1, Qt::LeftButton);
        // Two prompts: the question, then the warning about the refused write.
        QCOMPARE(f.fakes.prompter.prompts.size(), 2);
        QCOMPARE(f.fakes.prompter.prompts[1].icon, core::MessageIcon::Exclamation);
        QCOMPARE(window->picHistory[0]->color(), kRed);
        QCOMPARE(Stored(f.fakes.settings), Texts({ "255" }));
        window->close();
    }

    void staysOnTopWhenTheMainWindowDoes()
    {
        MainWindowFixture f;
        // The option is set before the window opens, because the window takes its flags when it is
        // created.
        Look(f.window).action("mnuTop")->setChecked(true);
        HistoryWindow* window = OpenHistory(f);
        QVERIFY(window);
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        window->close();
        // Waits until the old window is gone, so the next lookup cannot find the one still
        // closing.
        QTRY_VERIFY(!f->findChild<HistoryWindow*>());
        Look(f.window).action("mnuTop")->setChecked(false);
        window = OpenHistory(f);
        QVERIFY(window);
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test; the .moc include
// supplies the meta-object for the class declared in this file.
QTEST_MAIN(HistoryTest)
#include "HistoryTest.moc"
