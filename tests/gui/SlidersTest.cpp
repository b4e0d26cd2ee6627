/*
 * Qt Test cases that drive the main window through MainWindowFixture and read results back through
 * the fixture's field texts and Look. They cover the spin buttons (scroll bars found by name), the
 * slides that Check1 shows and Combo1 points at one colour slot, and HSL steps at their limits.
 * They also check messages that appear only after the tmrMsg timer, and history records that
 * WorkingColors::recorded reports once a run of changes ends or focus leaves a slide. The last
 * case builds its own window over FakeServices so that the settings it writes first are the ones
 * read at load.
 */
#include "codes/Sliders.h"
#include "tests/gui/MainWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace tw;
using tw::test::Look;
using tw::test::MainWindowFixture;

namespace {

// Looks the spin button up by object name and aborts the whole run with qFatal when it is absent,
// so callers never get a null pointer.
QScrollBar* Spin(MainWindowFixture& f, const char* name)
{
    auto* spin = f->findChild<QScrollBar*>(QString::fromLatin1(name));
    if (!spin)
        qFatal("no spin button %s", name);
    return spin;
}

// What a click on the upper (+1) or lower (-1) arrow does to the spin button: the upper arrow of a scroll bar
// lowers its value.
void Step(QScrollBar* spin, int delta)
{
    // triggerAction performs the step as a user action would, so the window reacts just as it does
    // to an arrow click without needing the arrow's pixel position.
    spin->triggerAction(delta > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
}

} // namespace

// QTest runs the private slots in declaration order; hslStepsAtTheirLimits_data feeds one row at a
// time to hslStepsAtTheirLimits.
class SlidersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theUpperArrowStepsUp()
    {
        MainWindowFixture f;
        QScrollBar* spin = Spin(f, "vsGreen2");
        // y = 3 lands on the upper arrow of the vertical bar; green starts at 0, so one click
        // gives 1.
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, 3));
        QCOMPARE(f.text(ColorSlot::Two, CodeField::Green), QStringLiteral("1"));
        // The first lower-arrow click takes green from 1 back to 0, and the second asks for -1,
        // which is refused.
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, spin->height() - 3));
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, spin->height() - 3));
        QCOMPARE(f.text(ColorSlot::Two, CodeField::Green), QStringLiteral("0"));
        // The spin button goes back to 0 after a step, so it only triggers changes and never holds
        // the field's number.
        QCOMPARE(spin->value(), 0);
        QCOMPARE(Look(f.window).color(ColorSlot::Two), 0);
        // QTRY_COMPARE waits because the refusal message is shown later, not during the click.
        QTRY_COMPARE(f.fakes.prompter.texts(), QStringList { "Each RGB value cannot be less than 0" });
        // NoFocus keeps keyboard focus in the field being edited when a spin button is clicked.
        QVERIFY(spin->focusPolicy() == Qt::NoFocus);
    }

    void rgbStepsChangeTheColour()
    {
        MainWindowFixture f;
        // The stored colour keeps red in the low byte, so 0x0A141E has red 0x1E = 30 and blue 0x0A
        // = 10.
        f->setColor(QString::number(0x0A141E), true); // Color #2 current: 30, 20, 10
        // A spin name without the 2 suffix acts on slot One; blue 0 → 1 sets the high byte, giving
        // 0x010000.
        Step(Spin(f, "vsBlue"), +1);
        QCOMPARE(f.text(ColorSlot::One, CodeField::Blue), QStringLiteral("1"));
        QCOMPARE(Look(f.window).color(ColorSlot::One), 0x010000);
        // Combo1 follows the slot that was last stepped: index 0 here, index 1 after the vsRed2
        // step below.
        QCOMPARE(Look(f.window).Combo1()->currentIndex(), 0);
        // The Html field lists bytes as red, green, blue, the reverse of the stored integer.
        QCOMPARE(f.text(ColorSlot::One, CodeField::Html), QStringLiteral("#000001"));
        QCOMPARE(Look(f.window).color(ColorSlot::Two), 0x0A141E);
        QCOMPARE(f.text(ColorSlot::Two, CodeField::Red), QStringLiteral("30"));
        Step(Spin(f, "vsRed2"), -1);
        QCOMPARE(Look(f.window).color(ColorSlot::Two), 0x0A141D);
        QCOMPARE(f.text(ColorSlot::Two, CodeField::Red), QStringLiteral("29"));
        QCOMPARE(Look(f.window).Combo1()->currentIndex(), 1);
    }

    void aHueStepOnBlackShowsItsMessageLater()
    {
        MainWindowFixture f;
        QSignalSpy history(&f.window.colors(), &WorkingColors::recorded);
        Step(Spin(f, "vsHue"), +1);
        // Right after the step no prompt exists yet; only tmrMsg is running.
        QVERIFY(f.fakes.prompter.prompts.isEmpty());
        QVERIFY(f.find<QTimer>("tmrMsg")->isActive());
        QTRY_COMPARE(f.fakes.prompter.texts(),
            QStringList { "Hue cannot be altered when color is true black (Red = 0, Green = 0, Blue = 0)" });
        QCOMPARE(f.fakes.prompter.prompts[0].icon, core::MessageIcon::Information);
        QCOMPARE(Look(f.window).color(ColorSlot::One), 0);
        // On black the refused step leaves Hue at its shown value of 160 and changes nothing else.
        QCOMPARE(f.text(ColorSlot::One, CodeField::Hue), QStringLiteral("160"));
        QVERIFY(!f.find<QTimer>("tmrMsg")->isActive());
        QVERIFY(!f.find<QTimer>("Timer1")->isActive());
        // A refused step neither starts Timer1 nor records history.
        QCOMPARE(history.count(), 0);
    }

    void hslStepsAtTheirLimits_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("spin");
        QTest::addColumn<QString>("fieldText"); // written into the field before the step
        QTest::addColumn<int>("delta");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("color");
        QTest::addColumn<QString>("message");

        // 0x0000FF is pure red, because red sits in the low byte.
        const int red = 0x0000FF;
        // Text typed into the Hue field (239 here, 0 in the next row) is what the step starts
        // from; in both rows the field and colour stay unchanged.
        QTest::newRow("hue 239 up") << red << "vsHue"
                                    << "239" << 1 << "239" << red << "";
        QTest::newRow("hue 0 down") << red << "vsHue"
                                    << "0" << -1 << "0" << red << "";
        QTest::newRow("hue 240 stays") << 0x0100FF << "vsHue"
                                       << "" << 1 << "240" << 0x0100FF << "";
        // Red has hue 0; one step up shows 1 and rounds to 0x0007FF.
        QTest::newRow("hue 0 up") << red << "vsHue"
                                  << "" << 1 << "1" << 0x0007FF << "";
        // White has lum 240; a step down shows 239 and gives 0xFEFEFE.
        QTest::newRow("lum of white down") << 0xFFFFFF << "vsLum2"
                                           << "" << -1 << "239" << 0xFEFEFE << "";
        // Sat cannot move on white, so the colour stays and the refusal text arrives through the
        // delayed message.
        QTest::newRow("sat of white") << 0xFFFFFF << "vsSat2"
                                      << "" << -1 << "0" << 0xFFFFFF
                                      << "Sat cannot be altered when color is true white (Red = 255, Green = 255, "
                                         "Blue = 255)";
        QTest::newRow("sat 240 up") << red << "vsSat"
                                    << "" << 1 << "240" << red << "";
    }
    void hslStepsAtTheirLimits()
    {
        QFETCH(int, start);
        QFETCH(QString, spin);
        QFETCH(QString, fieldText);
        QFETCH(int, delta);
        QFETCH(QString, shown);
        QFETCH(int, color);
        QFETCH(QString, message);

        MainWindowFixture f;
        // Spin names ending in 2 act on slot Two; all others act on slot One.
        const bool second = spin.endsWith(QLatin1Char('2'));
        const ColorSlot slot = second ? ColorSlot::Two : ColorSlot::One;
        f->setColor(QString::number(start), second);
        QScrollBar* button = Spin(f, spin.toLatin1().constData());
        // Any name not starting with vsHue or vsSat, such as vsLum2, maps to the Lum field.
        const CodeField field = spin.startsWith(QLatin1String("vsHue")) ? CodeField::Hue
            : spin.startsWith(QLatin1String("vsSat"))                   ? CodeField::Sat
                                                                        : CodeField::Lum;
        // An empty fieldText leaves the field as setColor filled it.
        if (!fieldText.isEmpty())
            Look(f.window).codeFrame(slot)->field(field)->setText(fieldText);
        Step(button, delta);
        QCOMPARE(button->value(), 0);
        QCOMPARE(f.text(slot, field), shown);
        QCOMPARE(Look(f.window).color(slot), color);
        // Rows with no message must leave tmrMsg stopped and the prompter untouched.
        if (message.isEmpty()) {
            // No message is waiting to be shown.
            QVERIFY(!f.find<QTimer>("tmrMsg")->isActive());
            QVERIFY(f.fakes.prompter.prompts.isEmpty());
        } else {
            QTRY_COMPARE(f.fakes.prompter.texts(), QStringList { message });
        }
    }

    void hueStepsWalkEvenly()
    {
        // The HSL fields keep the stepped numbers although the colour is rounded to RGB at every step.
        MainWindowFixture f;
        f->setColor(QString::number(0x0000FF), false);
        for (int i = 1; i <= 30; ++i) {
            Step(Spin(f, "vsHue"), +1);
            QCOMPARE(f.text(ColorSlot::One, CodeField::Hue), QString::number(i));
            QCOMPARE(f.text(ColorSlot::One, CodeField::Sat), QStringLiteral("240"));
            QCOMPARE(f.text(ColorSlot::One, CodeField::Lum), QStringLiteral("120"));
        }
        // The last colour equals the direct conversion of 30, 240, 120, so rounding at earlier
        // steps does not build up.
        QCOMPARE(Look(f.window).color(ColorSlot::One), core::HslToRgb({ 30, 240, 120 }));
    }

    void aRunOfQuickStepsIsRecordedOnce()
    {
        MainWindowFixture f;
        QSignalSpy history(&f.window.colors(), &WorkingColors::recorded);
        for (int i = 0; i < 5; ++i)
            Step(Spin(f, "vsRed"), +1);
        QCOMPARE(f.text(ColorSlot::One, CodeField::Red), QStringLiteral("5"));
        QVERIFY(f.find<QTimer>("Timer1")->isActive());
        // The run is recorded once, within 3 seconds, for slot number 1.
        QTRY_COMPARE_WITH_TIMEOUT(history.count(), 1, 3000);
        QCOMPARE(HistoryNumberOf(history.first().first().value<ColorSlot>()), 1);
        // Timer1 stopped with the record: nothing more is recorded for the run.
        QVERIFY(!f.find<QTimer>("Timer1")->isActive());
    }

    void slidesActOnTheColourChosenInCombo1()
    {
        MainWindowFixture f;
        f->setColor(QString::number(0x0A141E), false);
        // Check1 is clicked so the slides are in use before Combo1 picks slot Two.
        Look(f.window).Check1()->click();
        Look(f.window).Combo1()->setCurrentIndex(1);
        QSignalSpy history(&f.window.colors(), &WorkingColors::recorded);
        // Slot Two starts black, so green 200 (0xC8) gives 0x00C800.
        Look(f.window).hsbGreen()->setValue(200); // a drag of the thumb changes the value the same way, step by step
        QCOMPARE(Look(f.window).color(ColorSlot::Two), 0x00C800);
        QCOMPARE(f.text(ColorSlot::Two, CodeField::Green), QStringLiteral("200"));
        QCOMPARE(f.text(ColorSlot::Two, CodeField::Html), QStringLiteral("#00C800"));
        // Pure green is a third of the 240 hue scale, so Hue shows 80.
        QCOMPARE(f.text(ColorSlot::Two, CodeField::Hue), QStringLiteral("80"));
        QCOMPARE(Look(f.window).color(ColorSlot::One), 0x0A141E);
        QCOMPARE(f.text(ColorSlot::One, CodeField::Green), QStringLiteral("20"));
        // The run is recorded for the colour the slides act on.
        QTRY_COMPARE_WITH_TIMEOUT(history.count(), 1, 3000);
        QCOMPARE(HistoryNumberOf(history.first().first().value<ColorSlot>()), 2);

        Look(f.window).Combo1()->setCurrentIndex(0);
        // Switching Combo1 back loads slot One's green (0x14 = 20) into the slide.
        QCOMPARE(Look(f.window).hsbGreen()->value(), 20);
        Look(f.window).hsbRed()->setValue(255);
        // Red 255 replaces only slot One's low byte: 0x0A14FF.
        QCOMPARE(Look(f.window).color(ColorSlot::One), 0x0A14FF);
        QCOMPARE(Look(f.window).color(ColorSlot::Two), 0x00C800);
    }

    void slidesAnswerTheKeysAsTheirThumbMoves()
    {
        MainWindowFixture f;
        Look(f.window).Check1()->click();
        QScrollBar* red = Look(f.window).hsbRed();
        red->setFocus();
        // On these slides Up raises the value like Right and Down lowers it like Left, the reverse
        // of the spin buttons' upper arrow; with green and blue at 0, the colour equals the red
        // value.
        const QList<std::pair<Qt::Key, int>> keys
            = { { Qt::Key_Right, 1 }, { Qt::Key_Up, 2 }, { Qt::Key_Left, 1 }, { Qt::Key_Down, 0 } };
        for (const auto& [key, expected] : keys) {
            QTest::keyClick(red, key);
            QCOMPARE(red->value(), expected);
            QCOMPARE(Look(f.window).color(ColorSlot::One), expected);
        }
    }

    void aStepTakesAnUnconfirmedEntryOfASiblingField()
    {
        MainWindowFixture f;
        // Green 50 is typed but not confirmed before the red step.
        QVERIFY(f.typeUnconfirmed(CodeField::Green, QStringLiteral("50")));
        Step(Spin(f, "vsRed"), +1);
        // The step reads the unconfirmed green along with its own red change.
        QCOMPARE(Look(f.window).color(ColorSlot::One), core::MakeColor(1, 50, 0));
        QCOMPARE(f.text(ColorSlot::One, CodeField::Green), QStringLiteral("50"));
        QCOMPARE(f.text(ColorSlot::One, CodeField::Red), QStringLiteral("1"));
    }

    void choosingAColourShowsItsOwnHsl()
    {
        // Grey 100: a Hue step keeps the stepped triple 161, 0, 95 in the fields although the colour it gives,
        // grey 101, is 160, 0, 96 of its own; choosing the colour in Combo1 shows its own again.
        MainWindowFixture f;
        f->setColor(QString::number(core::MakeColor(100, 100, 100)), false);
        Step(Spin(f, "vsHue"), +1);
        QCOMPARE(f.text(ColorSlot::One, CodeField::Hue), QStringLiteral("161"));
        QCOMPARE(f.text(ColorSlot::One, CodeField::Lum), QStringLiteral("95"));
        Look(f.window).Check1()->click();
        // Moving Combo1 away and back makes the window reload slot One's fields from its colour.
        Look(f.window).Combo1()->setCurrentIndex(1);
        Look(f.window).Combo1()->setCurrentIndex(0);
        QCOMPARE(f.text(ColorSlot::One, CodeField::Hue), QStringLiteral("160"));
        QCOMPARE(f.text(ColorSlot::One, CodeField::Lum), QStringLiteral("96"));
        QCOMPARE(Look(f.window).color(ColorSlot::One), core::MakeColor(101, 101, 101));
    }

    void leavingASlideRecordsItsColour()
    {
        MainWindowFixture f;
        // The window must be active for the focus changes below to take effect.
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        Look(f.window).Check1()->click();
        Look(f.window).Combo1()->setCurrentIndex(1);
        QSignalSpy history(&f.window.colors(), &WorkingColors::recorded);
        // A click in the middle of the slide, away from its thumb at 0, moves blue off 0 for slot
        // Two.
        QTest::mouseClick(Look(f.window).hsbBlue(), Qt::LeftButton, {},
            QPoint(Look(f.window).hsbBlue()->width() / 2, Look(f.window).hsbBlue()->height() / 2));
        QVERIFY(Look(f.window).hsbBlue()->hasFocus());
        QVERIFY(Look(f.window).color(ColorSlot::Two) != 0);
        // Leaving the slide records at once, with no wait for Timer1.
        Look(f.window).codeFrame(ColorSlot::One)->field(CodeField::Red)->setFocus(Qt::MouseFocusReason);
        QCOMPARE(history.count(), 1);
        QCOMPARE(HistoryNumberOf(history.first().first().value<ColorSlot>()), 2);
    }

    void aFieldChangedBySpinKeepsItsText()
    {
        MainWindowFixture f;
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QLineEdit* red = Look(f.window).codeFrame(ColorSlot::One)->field(CodeField::Red);
        QLineEdit* green = Look(f.window).codeFrame(ColorSlot::One)->field(CodeField::Green);
        red->setFocus(Qt::MouseFocusReason);
        Step(Spin(f, "vsRed"), +1);
        // Leaving the red field after a spin step keeps its text 1 instead of treating it as an
        // abandoned entry.
        QTest::mouseClick(green, Qt::LeftButton);
        QCOMPARE(red->text(), QStringLiteral("1"));
        QCOMPARE(Look(f.window).color(ColorSlot::One), 1);

        // The step belonged to that focus period only: an entry in the next field is still abandoned.
        green->selectAll();
        QTest::keyClicks(green, QStringLiteral("abc"));
        QTest::mouseClick(red, Qt::LeftButton);
        // The abandoned entry silently goes back to 0, with no prompt.
        QCOMPARE(green->text(), QStringLiteral("0"));
        QVERIFY(f.fakes.prompter.prompts.isEmpty());
    }

    void expandIsKeptInTheSettings()
    {
        test::FakeServices fakes;
        // The setting is written before the window exists, so loading reads check1 = 1.
        QVERIFY(fakes.settings.write(QStringLiteral("Main"), QStringLiteral("check1"), QStringLiteral("1")));
        MainWindow window(fakes.services());
        // continueFormLoad applies the loaded settings, and show is needed before Frame3 can
        // report itself visible.
        window.continueFormLoad();
        window.show();
        QVERIFY(Look(window).Check1()->isChecked());
        QVERIFY(Look(window).Frame3()->isVisible());
        Look(window).Check1()->click();
        // saveSettings writes the unchecked state back as 0.
        window.saveSettings();
        QCOMPARE(fakes.settings.read(QStringLiteral("Main"), QStringLiteral("check1")), QStringLiteral("0"));
    }
};

// QTEST_MAIN creates the application and runs every slot; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(SlidersTest)
#include "SlidersTest.moc"
