/*
 * Checks WorkingColors, which holds two colour slots, which slot is current, and the text
 * notations and HSL of each. take writes a slot and, as its TakeOptions allow, emits changed,
 * currentChanged and recorded. setColor parses a decimal string into slot One, and swap exchanges
 * both slots before emitting anything. Starting up suppresses recording, an HSL given with a take
 * is kept as chosen, and a swap with an empty slot is ignored.
 */
#include "model/WorkingColors.h"

#include <QSignalSpy>
#include <QTest>

using namespace tw;

class WorkingColorsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aTakeRecordsOnceAndMakesTheColourCurrent()
    {
        WorkingColors colors;
        QSignalSpy changed(&colors, &WorkingColors::changed);
        QSignalSpy current(&colors, &WorkingColors::currentChanged);
        QSignalSpy recorded(&colors, &WorkingColors::recorded);
        // With default options a take records the colour, makes the slot current and sends each of
        // the three signals once.
        colors.take(ColorSlot::Two, 0x0080FF);
        QCOMPARE(colors.color(ColorSlot::Two), 0x0080FF);
        QVERIFY(colors.isSet(ColorSlot::Two));
        // Slot One, never taken, stays unset.
        QVERIFY(!colors.isSet(ColorSlot::One));
        QCOMPARE(colors.current(), ColorSlot::Two);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(current.count(), 1);
        QCOMPARE(recorded.count(), 1);
        QCOMPARE(recorded[0][0].value<ColorSlot>(), ColorSlot::Two);
        QCOMPARE(recorded[0][1].value<core::ColorValue>(), 0x0080FF);
        // The notations are those of the value taken, computed once for the change.
        QCOMPARE(colors.notations(ColorSlot::Two).html, std::string("#FF8000"));
        QCOMPARE(colors.notations(ColorSlot::Two).vb, std::string("&H80FF&"));
    }

    void whatATakeLeavesOut_data()
    {
        QTest::addColumn<bool>("record");
        QTest::addColumn<bool>("makeCurrent");
        QTest::addColumn<bool>("startingUp");
        QTest::addColumn<int>("recorded");
        QTest::addColumn<ColorSlot>("current");
        QTest::newRow("everything") << true << true << false << 1 << ColorSlot::Two;
        QTest::newRow("without recording") << false << true << false << 0 << ColorSlot::Two;
        // When the slot is not made current, current stays One, the slot a new object starts on.
        QTest::newRow("not made current") << true << false << false << 1 << ColorSlot::One;
        // While starting up nothing is recorded, but the slot is still made current.
        QTest::newRow("while starting") << true << true << true << 0 << ColorSlot::Two;
    }
    void whatATakeLeavesOut()
    {
        QFETCH(bool, record);
        QFETCH(bool, makeCurrent);
        QFETCH(bool, startingUp);
        QFETCH(int, recorded);
        QFETCH(ColorSlot, current);
        WorkingColors colors;
        colors.setStartingUp(startingUp);
        QSignalSpy records(&colors, &WorkingColors::recorded);
        TakeOptions options;
        options.record = record ? Record::Yes : Record::No;
        options.makeCurrent = makeCurrent ? MakeCurrent::Yes : MakeCurrent::No;
        colors.take(ColorSlot::Two, 0x123456, options);
        QCOMPARE(records.count(), recorded);
        QCOMPARE(colors.current(), current);
        QCOMPARE(colors.color(ColorSlot::Two), 0x123456);
    }

    void aColourChosenByHslShowsItsTripleUntilTheNextTake()
    {
        WorkingColors colors;
        const core::Hsl chosen { 17, 240, 120 };
        // ShowingHsl keeps the chosen triple beside the RGB it was turned into, so hsl() gives
        // back 17, 240, 120 as chosen rather than a triple recomputed from the RGB.
        colors.take(ColorSlot::One, core::HslToRgb(chosen), ShowingHsl(chosen));
        QCOMPARE(colors.hsl(ColorSlot::One), chosen);
        QCOMPARE(colors.notations(ColorSlot::One).hue, std::string("17"));
        // A plain take of the same value drops the chosen triple, and hsl() then matches RgbToHsl
        // of the stored colour.
        colors.take(ColorSlot::One, colors.color(ColorSlot::One));
        QCOMPARE(colors.hsl(ColorSlot::One), core::RgbToHsl(colors.color(ColorSlot::One)));
    }

    void setColorTakesOnlyColourValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("color");
        QTest::newRow("decimal") << "33023" << true << 33023;
        QTest::newRow("blanks around") << " 255 " << true << 255;
        QTest::newRow("white") << "16777215" << true << 0xFFFFFF;
        // -2147483633 is 0x8000000F as a 32-bit value; the lookup below returns 0xC0D0E0 only for
        // 15, so acceptance with that colour shows index 15 was passed to it.
        QTest::newRow("a system colour constant") << "-2147483633" << true << 0xC0D0E0; // 0x8000000F, button face
        QTest::newRow("beyond white") << "16777216" << false << 0;
        QTest::newRow("negative, no constant") << "-5" << false << 0;
        // Only decimal text is taken: "0xFF" is refused, as are empty text, a value too large for
        // any integer and trailing letters, while surrounding blanks are allowed.
        QTest::newRow("hex") << "0xFF" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("huge") << "99999999999999999999999" << false << 0;
        QTest::newRow("trailing garbage") << "12abc" << false << 0;
    }
    void setColorTakesOnlyColourValues()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(int, color);
        WorkingColors colors;
        QSignalSpy changed(&colors, &WorkingColors::changed);
        // The lookup answers 0xC0D0E0 for index 15 and 0 for every other index.
        const auto lookup = [](int index) { return index == 15 ? 0xC0D0E0 : 0; };
        QCOMPARE(colors.setColor(text.toStdString(), false, lookup), accepted);
        QCOMPARE(changed.count(), accepted ? 1 : 0);
        QCOMPARE(colors.color(ColorSlot::One), color);
        // Refused text leaves slot One unset, at 0, and signals nothing.
        QCOMPARE(colors.isSet(ColorSlot::One), accepted);
    }

    // Every view that hears of the swap finds both colours already exchanged, with the HSL each was chosen by.
    void aSwapExchangesBothBeforeAnyViewHearsOfIt()
    {
        WorkingColors colors;
        colors.take(ColorSlot::One, 0x0000FF, ShowingHsl({ 0, 240, 121 }));
        colors.take(ColorSlot::Two, 0x00FF00);
        QSignalSpy recorded(&colors, &WorkingColors::recorded);
        QSignalSpy current(&colors, &WorkingColors::currentChanged);
        int heard = 0;
        // The checks run inside each changed emission, so they prove both slots were already
        // exchanged when the first view heard.
        connect(&colors, &WorkingColors::changed, this, [&] {
            ++heard;
            QCOMPARE(colors.color(ColorSlot::One), 0x00FF00);
            QCOMPARE(colors.color(ColorSlot::Two), 0x0000FF);
        });
        colors.swap();
        // changed is emitted twice, once per slot, and both times after the exchange.
        QCOMPARE(heard, 2);
        // The HSL chosen for slot One travels with its colour to slot Two, its lum notation
        // included.
        QCOMPARE(colors.hsl(ColorSlot::Two), (core::Hsl { 0, 240, 121 }));
        QCOMPARE(colors.notations(ColorSlot::Two).lum, std::string("121"));
        // After the swap the current slot is still Two, and the swap is neither recorded nor
        // reported as a change of current.
        QCOMPARE(colors.current(), ColorSlot::Two);
        QVERIFY(recorded.isEmpty());
        QVERIFY(current.isEmpty());
    }

    void aSwapWithAnEmptyColourDoesNothing()
    {
        WorkingColors colors;
        colors.take(ColorSlot::One, 0x0000FF);
        QSignalSpy changed(&colors, &WorkingColors::changed);
        colors.swap();
        // Slot Two was never taken, so swap sends nothing and slot One keeps its colour.
        QVERIFY(changed.isEmpty());
        QCOMPARE(colors.color(ColorSlot::One), 0x0000FF);
    }
};

QTEST_GUILESS_MAIN(WorkingColorsTest)
#include "WorkingColorsTest.moc"
