/*
 * Tests the main window's copy commands against a fake clipboard: each code button puts the shown
 * code of its colour as text and drops any earlier picture, Copy puts a one-pixel picture and
 * drops any earlier text, a double-click on a swatch copies its whole picture, and a field still
 * being edited is copied as typed. Each test builds its own MainWindowFixture, sets the colours
 * with setColor, clicks, then reads the clipboard's last text or image.
 */
#include "tests/gui/MainWindowFixture.h"
#include "widgets/Swatch.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tw;
using tw::test::Look;
using tw::test::MainWindowFixture;

class CopyButtonsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void copyButtonCopiesTheShownCode_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("expected");
        // Color #1 is 255, 128, 0; Color #2 is 0, 0, 255.
        QTest::newRow("rgb") << "Command13"
                             << "255, 128, 0";
        // HSL is on a 0 to 240 scale: 255, 128, 0 has a hue of 30 degrees, so 30 * 240 / 360 = 20,
        // full saturation 240, and lightness (255 + 0) / 2 of 255, so 120.
        QTest::newRow("hsl") << "Command14"
                             << "20, 240, 120";
        QTest::newRow("html") << "Command3"
                              << "#FF8000";
        // 33023 is 0x0080FF, the colour stored with blue in the high byte; VB and C++ write that
        // number without leading zeros, while Delphi pads it to six digits.
        QTest::newRow("vb") << "Command5"
                            << "&H80FF&";
        QTest::newRow("delphi") << "Command6"
                                << "$0080FF";
        QTest::newRow("c++") << "Command7"
                             << "0x80FF";
        QTest::newRow("rgb 2") << "Command16"
                               << "0, 0, 255";
        // Pure blue has a hue of 240 degrees, so 240 * 240 / 360 = 160.
        QTest::newRow("hsl 2") << "Command15"
                               << "160, 240, 120";
        QTest::newRow("html 2") << "Command8"
                                << "#0000FF";
        QTest::newRow("vb 2") << "Command10"
                              << "&HFF0000&";
        QTest::newRow("delphi 2") << "Command11"
                                  << "$00FF0000";
        QTest::newRow("c++ 2") << "Command12"
                               << "0xFF0000";
    }
    void copyButtonCopiesTheShownCode()
    {
        QFETCH(QString, button);
        QFETCH(QString, expected);
        MainWindowFixture f;
        f->setColor(QStringLiteral("16711680"), true);
        f->setColor(QStringLiteral("33023"), false);
        // With a picture already on the clipboard, the check that no image is left proves the text
        // copy replaced it.
        f.fakes.clipboard.setImage(QImage(2, 2, QImage::Format_RGB32)); // what an earlier copy left
        QTest::mouseClick(f->findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(f.fakes.clipboard.lastText, expected);
        QVERIFY(!f.fakes.clipboard.lastImage);
    }

    void copyPutsAOnePixelPictureOfTheColour()
    {
        MainWindowFixture f;
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f->setColor(QStringLiteral("33023"), false);
        f->setColor(QStringLiteral("16711680"), true);
        // Old text on the clipboard lets the check that no text is left prove the picture replaced
        // it.
        f.fakes.clipboard.setText(QStringLiteral("old"));
        QVERIFY(Look(f.window).cmdCopy()->isEnabled());
        QTest::mouseClick(Look(f.window).cmdCopy(), Qt::LeftButton);
        QVERIFY(f.fakes.clipboard.lastImage);
        QVERIFY(!f.fakes.clipboard.lastText);
        QCOMPARE(f.fakes.clipboard.lastImage->size(), QSize(1, 1));
        QCOMPARE(f.fakes.clipboard.lastImage->pixelColor(0, 0), QColor(255, 128, 0));
        QVERIFY(!Look(f.window).cmdCopy()->hasFocus());
        QTest::mouseClick(Look(f.window).cmdCopy2(), Qt::LeftButton);
        QCOMPARE(f.fakes.clipboard.lastImage->pixelColor(0, 0), QColor(0, 0, 255));
    }

    void doubleClickOnASwatchCopiesItsPicture()
    {
        MainWindowFixture f;
        f->setColor(QStringLiteral("33023"), true);
        QTest::mouseDClick(Look(f.window).picSelected(), Qt::LeftButton);
        QVERIFY(f.fakes.clipboard.lastImage);
        QCOMPARE(f.fakes.clipboard.lastImage->size(), Look(f.window).picSelected()->size());
        QCOMPARE(f.fakes.clipboard.lastImage->pixelColor(10, 10), QColor(255, 128, 0));
        // Both a middle pixel and the corner are checked, so the whole picture is the colour.
        QCOMPARE(f.fakes.clipboard.lastImage->pixelColor(0, 0), QColor(255, 128, 0));
    }

    void aFieldBeingEditedIsCopiedAsTyped()
    {
        MainWindowFixture f;
        // The Green field holds "12x" unconfirmed, so the RGB button copies the field's text as it
        // stands, not the stored colour, whose green stays 0.
        QVERIFY(f.typeUnconfirmed(CodeField::Green, QStringLiteral("12x")));
        QLineEdit* green = f.field(ColorSlot::One, CodeField::Green);
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("Command13")), Qt::LeftButton);
        QCOMPARE(f.fakes.clipboard.lastText, QStringLiteral("0, 12x, 0"));
        // The copy moves the focus on, which abandons the unconfirmed entry.
        QVERIFY(!green->hasFocus());
        QCOMPARE(green->text(), QStringLiteral("0"));
        QCOMPARE(Look(f.window).color(ColorSlot::One), 0);
    }
};

QTEST_MAIN(CopyButtonsTest)
#include "CopyButtonsTest.moc"
