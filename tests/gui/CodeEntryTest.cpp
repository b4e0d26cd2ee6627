/*
 * Drives the main window's colour code fields with Qt Test as a user would. Each test builds a
 * MainWindowFixture, activates its window, types, clicks or presses keys in a field found by
 * object name, and then checks the slot's colour, the field's text, the messages gathered by the
 * fake prompter and the signals counted by a spy on the working colours' recorded signal. The
 * data-driven case pairs each entry with its expected colour, display, messages and history count,
 * and checks that the other slot stays untouched. Other cases cover leaving a field unconfirmed,
 * fields refreshed by the program, drops, translation, an inactive window, Tab, selection on focus
 * and the settings behind the two options.
 */
#include "codes/CodeEntry.h"
#include "tests/gui/MainWindowFixture.h"
#include "widgets/Swatch.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <QWidget>

using namespace tw;
using tw::test::Look;
using tw::test::MainWindowFixture;

namespace {

// Note expected when an HTML code lacks its number sign. Prompts are compared verbatim, so this
// text must match the window's character for character.
const QString kHashNote = QStringLiteral("Rememeber, HTML hex code must start with \"#\" (number sign).\n\n"
                                         "Number sign has been added by Tintwise Color Picker.");
// Note expected when an HTML code is shorter than six digits. The "html short" row pads #F80 to
// #000F80.
const QString kPadNote = QStringLiteral("HTML hex code must be six characters long. Tintwise Color Picker will now "
                                        "adjust your HTML Hex length by adding the necessary number of leading zeros.");
// Note expected when a Delphi code lacks its dollar sign. The "delphi without $00" row shows it
// comes before the refusal.
const QString kDollarNote = QStringLiteral("Rememeber, Delphi hex code must start with \"$\" (dollar sign).\n\n"
                                           "Dollar sign has been added by Tintwise Color Picker.");
// First of the two notes the VB system colour row expects, in that order.
const QString kVbEndNote = QStringLiteral("VB Hex color codes must end with \"&\". \"&\" has been added.");

// Finds a field by object name anywhere under the main window. A misspelled name ends the run with
// qFatal, so a null pointer never reaches a test.
QLineEdit* Field(MainWindowFixture& f, const QString& name)
{
    auto* edit = f->findChild<QLineEdit*>(name);
    if (!edit)
        qFatal("no field %s", qPrintable(name));
    return edit;
}

// Puts the focus into a field as a click would, and replaces its text as a user typing over it would.
void TypeInto(QLineEdit* edit, const QString& text)
{
    // Lets the events queued by the focus change run before selecting. A selection made or taken
    // back on focus, under the highlight option, then can't undo the selectAll below.
    edit->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    // With everything selected, typed keys replace the old text. An empty entry needs Delete
    // instead, because keyClicks of an empty string types nothing.
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// The focus tests depend on an active window; the "inactive window" test shows that a field is not
// told of focus moves while its window is inactive. Failing to activate is only a warning, so the
// checks that follow still run and report.
void Activate(MainWindowFixture& f)
{
    f->activateWindow();
    if (!QTest::qWaitForWindowActive(&f.window))
        qWarning("main window not active");
}

} // namespace

// Every slot builds its own fixture, so no window state carries from one test to the next. Each
// _data slot feeds its rows to the slot of the same name.
class CodeEntryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Colours are ints with red in the low byte and blue in the high byte: 0x0000FF is red 255,
    // and #FF8000 is stored as 0x0080FF. The second slot's colour is set to 0x336699 in every row,
    // and messages must appear in exactly the listed order.
    void enterChecksTheEntry_data()
    {
        QTest::addColumn<int>("start"); // Color #1 and Color #2 before the entry
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("notify");
        QTest::addColumn<int>("color"); // of the field's colour afterwards
        QTest::addColumn<QString>("shown"); // what the field shows afterwards
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("recorded"); // History calls

        const int red = 0x0000FF; // 255, 0, 0: Hue 0, Sat 240, Lum 120
        QTest::newRow("red 255") << 0 << "txtRed"
                                 << "255" << true << 0x0000FF << "255" << QStringList() << 1;
        // A fractional RGB entry is rounded, not refused: 12.6 becomes red 13, shown as "13".
        QTest::newRow("red 12.6 rounds") << 0 << "txtRed"
                                         << "12.6" << true << 13 << "13" << QStringList() << 1;
        // An RGB entry above 255, below 0 or not a number is refused with a message. The field
        // then shows 0 and the colour is still recorded once, unlike the refused hex rows below,
        // which record nothing.
        QTest::newRow("red 256") << 0 << "txtRed"
                                 << "256" << true << 0 << "0" << QStringList { "Each RGB value cannot exceed 255" }
                                 << 1;
        QTest::newRow("red -1") << 0 << "txtRed"
                                << "-1" << true << 0 << "0" << QStringList { "Each RGB value cannot be less than 0" }
                                << 1;
        QTest::newRow("red abc") << 0 << "txtRed"
                                 << "abc" << true << 0 << "0" << QStringList { "abc is not a valid RGB value." } << 1;
        // An emptied RGB field counts as 0 and draws no message.
        QTest::newRow("red emptied") << 0 << "txtRed"
                                     << "" << true << 0 << "0" << QStringList() << 1;
        // A field name ending in 2 addresses Color #2. Blue 128 lands in the high byte: 0x800000.
        QTest::newRow("blue of Color #2") << 0 << "txtBlue2"
                                          << "128" << true << 0x800000 << "128" << QStringList() << 1;
        QTest::newRow("hue 239") << red << "txtHue"
                                 << "239" << true << 0x0700FF << "239" << QStringList() << 1;
        // Hue runs from 0 to 239. Entering 240 is refused, the colour stays red and the field
        // shows 0.
        QTest::newRow("hue 240") << red << "txtHue"
                                 << "240" << true << red << "0" << QStringList { "Hue cannot exceed 239" } << 1;
        QTest::newRow("sat 240 of Color #2") << 0x808040 << "txtSat2"
                                             << "240" << true << 0xC1C200 << "240" << QStringList() << 1;
        QTest::newRow("lum 240") << red << "txtLum"
                                 << "240" << true << 0xFFFFFF << "240" << QStringList() << 1;
        // On true black the hue is refused with a message. The colour stays 0 and the field shows
        // 160, not the typed 100.
        QTest::newRow("hue of black")
            << 0 << "txtHue"
            << "100" << true << 0 << "160"
            << QStringList { "Hue cannot be altered when color is true black (Red = 0, Green = 0, "
                             "Blue = 0)" }
            << 1;
        // On true white the saturation is refused the same way, and the field shows 0.
        QTest::newRow("sat of white")
            << 0xFFFFFF << "txtSat"
            << "100" << true << 0xFFFFFF << "0"
            << QStringList { "Sat cannot be altered when color is true white (Red = 255, Green = "
                             "255, Blue = 255)" }
            << 1;
        // Luminance, unlike hue, may change black: lum 120 gives mid grey 0x808080, and nothing is
        // said.
        QTest::newRow("lum of black") << 0 << "txtLum"
                                      << "120" << true << 0x808080 << "120" << QStringList() << 1;
        QTest::newRow("html without sign")
            << 0 << "txtHex"
            << "FF8000" << true << 0x0080FF << "#FF8000" << QStringList { kHashNote } << 1;
        // With the notify option off, the sign is still added but no note is shown. Refusals, as
        // in "html lower case", are shown either way.
        QTest::newRow("html without sign, quiet") << 0 << "txtHex"
                                                  << "FF8000" << false << 0x0080FF << "#FF8000" << QStringList() << 1;
        // A short code is padded on the left: #F80 becomes #000F80, whose value is 0x800F00.
        QTest::newRow("html short") << 0 << "txtHex"
                                    << "#F80" << true << 0x800F00 << "#000F80" << QStringList { kPadNote } << 1;
        // A code longer than six digits is refused. The field falls back to the slot's unchanged
        // black and nothing is recorded.
        QTest::newRow("html seven digits") << 0 << "txtHex"
                                           << "#FF80001" << true << 0 << "#000000"
                                           << QStringList { "HTML hex code must be six characters long." } << 0;
        // Lower-case hex digits are refused in the HTML field, even with notify off.
        QTest::newRow("html lower case") << 0 << "txtHex2"
                                         << "ff8000" << false << 0 << "#000000"
                                         << QStringList { "ff8000 is not a valid HTML hex code." } << 0;
        // &h8000000F resolves through the fake system colour at index 15, set to 0xC0D0E0 in the
        // test. The field is rewritten in fixed form and two notes follow: the added "&", then the
        // system-constant notice.
        QTest::newRow("vb system colour") << 0 << "txtVBHex"
                                          << "&h8000000F" << true << 0xC0D0E0 << "&HC0D0E0&"
                                          << QStringList { kVbEndNote,
                                                 "You entered a VB System Color Constant. As a result, Tintwise "
                                                 "Color Picker will now change the VB Hex format to its equivalent "
                                                 "fixed (non-system constant) VB Hex format to render it compatible "
                                                 "on all systems.\n\nThis will only change the formatting of the VB "
                                                 "Hex Color Code and will not modify the actual color or any of its "
                                                 "properties." }
                                          << 1;
        // The program writes black as &H0&: every all-zero VB code is black.
        QTest::newRow("vb zeros") << red << "txtVBHex"
                                  << "&H000&" << false << 0 << "&H0&" << QStringList {} << 1;
        // A full Delphi code without "$" gets the sign and a note; 00FF0000 gives 0xFF0000.
        QTest::newRow("delphi without sign")
            << 0 << "txtDelphi"
            << "00FF0000" << true << 0xFF0000 << "$00FF0000" << QStringList { kDollarNote } << 1;
        // "FF0000" lacks the $00 prefix: the sign is added with its note, then the code is
        // refused. The field falls back to $000 and nothing is recorded.
        QTest::newRow("delphi without $00")
            << 0 << "txtDelphi"
            << "FF0000" << true << 0 << "$000" << QStringList { kDollarNote, "$FF0000 is not a valid Delphi hex code." }
            << 0;
        // An upper-case 0X prefix is accepted, and the field rewrites the value without leading
        // zeros as 0xFF00.
        QTest::newRow("c++ upper X") << 0 << "txtC"
                                     << "0X00FF00" << true << 0x00FF00 << "0xFF00" << QStringList() << 1;
        // A value above 0xFFFFFF is refused. Color #2 stays red, shown in its C++ form 0xFF.
        QTest::newRow("c++ too long") << red << "txtC2"
                                      << "0x1000000" << true << red << "0xFF"
                                      << QStringList { "Incorrect input:\n\n0x1000000 is not a color: a color has at "
                                                       "most six significant hex digits, and 0xFFFFFF is white." }
                                      << 0;
    }

    // Sets the entry's slot to start and the other slot to 0x336699, snapshots the other slot's
    // fields, types the entry and presses Return. It then checks everything the row names, plus
    // that the other slot did not move.
    void enterChecksTheEntry()
    {
        QFETCH(int, start);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, notify);
        QFETCH(int, color);
        QFETCH(QString, shown);
        QFETCH(QStringList, messages);
        QFETCH(int, recorded);

        MainWindowFixture f;
        Activate(f);
        // Index 15 is the system colour that the VB row's &h8000000F resolves to.
        f.fakes.systemColors.colors[15] = 0xC0D0E0;
        Look(f.window).action("mnuNotify")->setChecked(notify);
        // The slot follows the field's name: a trailing '2' means Color #2.
        const bool second = field.endsWith(QLatin1Char('2'));
        const ColorSlot slot = second ? ColorSlot::Two : ColorSlot::One;
        const ColorSlot other = second ? ColorSlot::One : ColorSlot::Two;
        // The other colour is set last, so it is the current one when the entry is made.
        const int otherColor = 0x336699;
        // setColor takes the colour as a decimal string and a flag that is true for Color #2.
        f->setColor(QString::number(start), second);
        f->setColor(QString::number(otherColor), !second);
        // Snapshot of every code field of the other slot, compared field by field once the entry
        // is done.
        const QStringList otherTexts = [&] {
            QStringList texts;
            for (int i = 0; i < kCodeFieldCount; ++i)
                texts << f.text(other, static_cast<CodeField>(i));
            return texts;
        }();
        // The spy starts after the setup calls, so it counts only what the entry records.
        QSignalSpy history(&f.window.colors(), &WorkingColors::recorded);

        QLineEdit* edit = Field(f, field);
        TypeInto(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);

        // Every message the entry caused, in order, all under the program's title.
        QCOMPARE(f.fakes.prompter.texts(), messages);
        for (const auto& prompt : f.fakes.prompter.prompts)
            QCOMPARE(prompt.title, QStringLiteral("Tintwise Color Picker"));
        QCOMPARE(Look(f.window).color(slot), color);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(history.count(), recorded);
        // The recorded signal's first argument is the slot. HistoryNumberOf maps it to 1 or 2,
        // which must match the field's slot.
        if (recorded > 0)
            QCOMPARE(HistoryNumberOf(history.first().first().value<ColorSlot>()), second ? 2 : 1);
        // The other colour and its fields are untouched, whatever the entry did.
        QCOMPARE(Look(f.window).color(other), otherColor);
        for (int i = 0; i < kCodeFieldCount; ++i)
            QCOMPARE(f.text(other, static_cast<CodeField>(i)), otherTexts[i]);
        // A recorded entry also moves the first combo to the entered slot's list index.
        if (recorded > 0)
            QCOMPARE(Look(f.window).Combo1()->currentIndex(), ListIndexOf(slot));
    }

    // Return on a field whose text was not changed neither records nor prompts. It is tried on one
    // field of each slot.
    void enterOnAnUnchangedNumberDoesNothing()
    {
        MainWindowFixture f;
        Activate(f);
        QSignalSpy history(&f.window.colors(), &WorkingColors::recorded);
        for (const char* name : { "txtRed", "txtLum2" }) {
            QLineEdit* edit = Field(f, QString::fromLatin1(name));
            edit->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(edit, Qt::Key_Return);
        }
        QCOMPARE(history.count(), 0);
        QVERIFY(f.fakes.prompter.prompts.isEmpty());
    }

    // Typing a code and then clicking another field puts the text of the current colour back
    // (#FF8000 for 0x0080FF), with no change, record or prompt.
    void leavingByMouseAbandonsTheEntry()
    {
        MainWindowFixture f;
        Activate(f);
        f->setColor(QString::number(0x0080FF), false);
        QSignalSpy history(&f.window.colors(), &WorkingColors::recorded);
        QLineEdit* hex = Field(f, QStringLiteral("txtHex"));
        TypeInto(hex, QStringLiteral("#123456"));
        QTest::mouseClick(Field(f, QStringLiteral("txtGreen")), Qt::LeftButton);
        QCOMPARE(hex->text(), QStringLiteral("#FF8000"));
        QCOMPARE(Look(f.window).color(ColorSlot::One), 0x0080FF);
        QCOMPARE(history.count(), 0);
        QVERIFY(f.fakes.prompter.prompts.isEmpty());

        // After Enter a later, unconfirmed change goes back to the confirmed colour, not to the older text.
        QLineEdit* red = Field(f, QStringLiteral("txtRed"));
        // Red 200 confirmed by Return gives 0x0080C8. The "7" typed afterwards is never confirmed,
        // so clicking away brings back the confirmed 200.
        TypeInto(red, QStringLiteral("200"));
        QTest::keyClick(red, Qt::Key_Return);
        QTest::keyClicks(red, QStringLiteral("7"));
        QTest::mouseClick(Field(f, QStringLiteral("txtBlue")), Qt::LeftButton);
        QCOMPARE(red->text(), QStringLiteral("200"));
        QCOMPARE(Look(f.window).color(ColorSlot::One), 0x0080C8);
    }

    void aFieldChangedByTheProgramKeepsItsNewNumber()
    {
        // A palette or magnifier click refreshes the colour without taking the focus from the field: leaving
        // the field afterwards must keep the new number, or the next entry builds the colour from a stale one.
        MainWindowFixture f;
        Activate(f);
        QLineEdit* red = Field(f, QStringLiteral("txtRed"));
        red->setFocus(Qt::MouseFocusReason);
        // The colour changes while red keeps the focus, and the field shows the new 255 at once.
        f->setColor(QString::number(0x0000FF), false); // red, as a palette box gives it
        QCOMPARE(red->text(), QStringLiteral("255"));
        QLineEdit* green = Field(f, QStringLiteral("txtGreen"));
        // Green 10 is combined with the refreshed red 255, giving 0x000AFF.
        TypeInto(green, QStringLiteral("10"));
        QCOMPARE(red->text(), QStringLiteral("255"));
        QTest::keyClick(green, Qt::Key_Return);
        QCOMPARE(Look(f.window).color(ColorSlot::One), 0x000AFF);

        // A spin step on another RGB field makes the colour of what the three fields show, this entry included,
        // which leaving the field then keeps.
        TypeInto(red, QStringLiteral("200"));
        // With red showing an unconfirmed 200, one step on the blue scroll bar builds the colour
        // from all three fields: red 200, green 10 and blue 1 give 0x010AC8.
        f->findChild<QScrollBar*>(QStringLiteral("vsBlue"))->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QTest::mouseClick(Field(f, QStringLiteral("txtHue")), Qt::LeftButton);
        QCOMPARE(red->text(), QStringLiteral("200"));
        QCOMPARE(Look(f.window).color(ColorSlot::One), 0x010AC8);
    }

    void nothingIsDroppedIntoAField()
    {
        // A palette box dragged over a field, as the window system delivers it: to the window, which finds the
        // widget under the pointer that takes drops.
        MainWindowFixture f;
        Activate(f);
        // The text a dragged palette box carries.
        QMimeData carried;
        carried.setText(QStringLiteral("238000"));
        for (const QString& name : { QStringLiteral("txtGreen"), QStringLiteral("txtHex2") }) {
            QLineEdit* field = Field(f, name);
            const QString before = field->text();
            // The field's centre in window coordinates, since the events go to the window and not
            // to the field.
            const QPoint at = field->mapTo(f.operator->(), field->rect().center());
            QDragEnterEvent enter(at, Qt::CopyAction, &carried, Qt::LeftButton, {});
            // Sent to the QWindow, so Qt's own drag routing picks the target widget under the
            // point.
            QCoreApplication::sendEvent(f->windowHandle(), &enter);
            QDropEvent drop(QPointF(at), Qt::CopyAction, &carried, Qt::LeftButton, {});
            QCoreApplication::sendEvent(f->windowHandle(), &drop);
            QCOMPARE(field->text(), before);
        }
    }

    void theVbCodeOfBlackIsAccepted()
    {
        // Black's own VB code has no digits left once its leading zeros go; it is what the program writes, so
        // Enter on it, or on any all-zero code typed anew, gives black without a word.
        MainWindowFixture f;
        Activate(f);
        QLineEdit* vb = Field(f, QStringLiteral("txtVBHex"));
        vb->setFocus(Qt::MouseFocusReason);
        // Return on black's own, unchanged &H0& must draw no prompt.
        QTest::keyClick(vb, Qt::Key_Return);
        QVERIFY(f.fakes.prompter.prompts.isEmpty());
        QCOMPARE(vb->text(), QStringLiteral("&H0&"));
        // "255" is red. Typing an all-zero code over it gives black, written back as &H0&.
        f->setColor(QStringLiteral("255"), false);
        TypeInto(vb, QStringLiteral("&H000&"));
        QTest::keyClick(vb, Qt::Key_Return);
        QVERIFY(f.fakes.prompter.prompts.isEmpty());
        QCOMPARE(Look(f.window).color(ColorSlot::One), 0);
        QCOMPARE(vb->text(), QStringLiteral("&H0&"));
    }

    // A refusal reaches the user through the translation system: the check hands on its identifier and the
    // typed text, the window looks the identifier up and puts the text in as typed, markers and all.
    void aRefusalIsShownInTheUsersLanguage()
    {
        // Translates only the RGB refusal in the "Message" context and returns an empty string for
        // everything else. It reports itself non-empty.
        class Pirate : public QTranslator {
        public:
            QString translate(const char* context, const char* source, const char*, int) const override
            {
                if (QByteArray(context) == "Message" && QByteArray(source) == "%1 is not a valid RGB value.")
                    return QStringLiteral("Arr, %1 be no RGB value.");
                return {};
            }
            bool isEmpty() const override { return false; }
        } pirate;
        // Installed before the window exists and removed only after Return, so the refusal text
        // passes through it.
        QCoreApplication::installTranslator(&pirate);
        MainWindowFixture f;
        Activate(f);
        QLineEdit* red = Field(f, QStringLiteral("txtRed"));
        // The typed text carries markup and "%2". The expected message keeps both literally, so
        // the typed text is inserted once and never treated as a further placeholder.
        TypeInto(red, QStringLiteral("<b>%2</b>"));
        QTest::keyClick(red, Qt::Key_Return);
        QCoreApplication::removeTranslator(&pirate);
        QCOMPARE(f.fakes.prompter.texts(), QStringList { QStringLiteral("Arr, <b>%2</b> be no RGB value.") });
        QCOMPARE(red->text(), QStringLiteral("0"));
    }

    void anEntryLeftWhileTheWindowWasInactiveIsAbandoned()
    {
        // A message box or another program can hold the activation while the focus moves on inside the
        // main window; the field is not told then, and must still give up its unconfirmed entry.
        MainWindowFixture f;
        Activate(f);
        QLineEdit* cpp = Field(f, QStringLiteral("txtC"));
        TypeInto(cpp, QStringLiteral("0x123"));
        // A second top-level window takes the activation away from the main window.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(cpp->text(), QStringLiteral("0x123")); // leaving the window is no leaving of the field
        // The focus moves inside the main window while it is inactive.
        Field(f, QStringLiteral("txtDelphi"))->setFocus(Qt::TabFocusReason);
        Activate(f);
        // QTRY waits for the abandon that follows reactivation. The field shows black's C++ form
        // 0x0 and Color #1 stays 0.
        QTRY_COMPARE(cpp->text(), QStringLiteral("0x0"));
        QCOMPARE(Look(f.window).color(ColorSlot::One), 0);
    }

    // Shift+Tab arrives as Key_Backtab with the Shift modifier.
    void tabConfirmsAndMovesOn_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab);
    }
    void tabConfirmsAndMovesOn()
    {
        QFETCH(int, key);
        MainWindowFixture f;
        Activate(f);
        QLineEdit* hex = Field(f, QStringLiteral("txtHex2"));
        TypeInto(hex, QStringLiteral("#FF8000"));
        QTest::keyClick(hex, Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        // Tab both confirms the entry and moves on. #FF8000 sets Color #2 to 0x0080FF, and its red
        // field shows 255.
        QVERIFY(!hex->hasFocus());
        QCOMPARE(Look(f.window).color(ColorSlot::Two), 0x0080FF);
        QCOMPARE(hex->text(), QStringLiteral("#FF8000"));
        QCOMPARE(f.text(ColorSlot::Two, CodeField::Red), QStringLiteral("255"));

        // A refused entry is put back, and the focus still moves on.
        QLineEdit* red = Field(f, QStringLiteral("txtRed2"));
        // 300 is refused with a message, the field goes back to 255 and the focus still leaves.
        TypeInto(red, QStringLiteral("300"));
        QTest::keyClick(red, Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY(!red->hasFocus());
        QCOMPARE(red->text(), QStringLiteral("255"));
        QCOMPARE(f.fakes.prompter.texts(), QStringList { "Each RGB value cannot exceed 255" });
    }

    // Each setting of the highlight option, with the focus arriving by click or by Tab.
    void highlightSelectsTheTextOnFocus_data()
    {
        QTest::addColumn<bool>("high");
        QTest::addColumn<bool>("byTab");
        QTest::newRow("on, click") << true << false;
        QTest::newRow("on, tab") << true << true;
        QTest::newRow("off, click") << false << false;
        QTest::newRow("off, tab") << false << true;
    }
    void highlightSelectsTheTextOnFocus()
    {
        QFETCH(bool, high);
        QFETCH(bool, byTab);
        MainWindowFixture f;
        Activate(f);
        Look(f.window).action("mnuHigh")->setChecked(high);
        QLineEdit* edit = Field(f, QStringLiteral("txtVBHex"));
        if (byTab) {
            // For the Tab case the focus starts in another field, so the Tab focus is a real
            // change of field.
            Field(f, QStringLiteral("txtHex"))->setFocus(Qt::MouseFocusReason);
            edit->setFocus(Qt::TabFocusReason);
        } else {
            QTest::mouseClick(edit, Qt::LeftButton);
        }
        QTRY_VERIFY(edit->hasFocus());
        // The selection is made (or taken back) once the events queued by the focus change are through.
        QCoreApplication::processEvents();
        // With the option on, all of black's VB code &H0& is selected; with it off, nothing is.
        QCOMPARE(edit->selectedText(), high ? QStringLiteral("&H0&") : QString());
    }

    // Reads both options from the "Main" settings section as "True"/"False" strings, and writes
    // them back on saveSettings.
    void optionsComeFromAndGoToTheSettings()
    {
        test::FakeServices fakes;
        QVERIFY(fakes.settings.write(QStringLiteral("Main"), QStringLiteral("NOTIFY"), QStringLiteral("False")));
        QVERIFY(fakes.settings.write(QStringLiteral("Main"), QStringLiteral("high"), QStringLiteral("False")));
        MainWindow window(fakes.services());
        // continueFormLoad applies the stored settings to the menu check marks.
        window.continueFormLoad();
        QVERIFY(Look(window).action("mnuNotify")->isEnabled());
        QVERIFY(Look(window).action("mnuHigh")->isEnabled());
        QVERIFY(!Look(window).action("mnuNotify")->isChecked());
        QVERIFY(!Look(window).action("mnuHigh")->isChecked());
        Look(window).action("mnuHigh")->trigger(); // choosing the item toggles its check mark
        // Notify keeps its stored False, and high is now True after the trigger.
        window.saveSettings();
        QCOMPARE(fakes.settings.read(QStringLiteral("Main"), QStringLiteral("notify")), QStringLiteral("False"));
        QCOMPARE(fakes.settings.read(QStringLiteral("Main"), QStringLiteral("high")), QStringLiteral("True"));

        // A first start: both on.
        test::FakeServices fresh;
        MainWindow first(fresh.services());
        first.continueFormLoad();
        QVERIFY(Look(first).action("mnuNotify")->isChecked());
        QVERIFY(Look(first).action("mnuHigh")->isChecked());
    }
};

// QTEST_MAIN builds the application and runs every private slot. The .moc include supplies the
// Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(CodeEntryTest)
#include "CodeEntryTest.moc"
