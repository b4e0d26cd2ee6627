/*
 * Checks the Palette model: it starts as core::DefaultPalette, set and setColor emit changed once
 * per real change and not for an equal value, and kEmptyColor marks a box empty.
 */
#include "model/Palette.h"

#include <QSignalSpy>
#include <QTest>

using namespace tw;

class PaletteTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsWithTheDefaultPalette()
    {
        Palette palette;
        QCOMPARE(palette.colors(), core::DefaultPalette());
    }

    void aChangeSignalsOnceAndTheSameValueNothing()
    {
        Palette palette;
        QSignalSpy changed(&palette, &Palette::changed);
        // A swap of two boxes is one new palette: the views never see one box changed without the other.
        core::Palette swapped = palette.colors();
        std::swap(swapped[3], swapped[32]);
        palette.set(swapped);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(palette.colors(), swapped);
        // Setting the same palette, then the colour already in box 3, sends nothing, so the count
        // stays at 1.
        palette.set(swapped);
        palette.setColor(3, swapped[3]);
        QCOMPARE(changed.count(), 1);
        palette.setColor(39, core::kEmptyColor);
        QCOMPARE(changed.count(), 2);
        QVERIFY(palette.isEmptyBox(39));
        QCOMPARE(palette.color(3), swapped[3]);
    }
};

QTEST_GUILESS_MAIN(PaletteTest)
#include "PaletteTest.moc"
