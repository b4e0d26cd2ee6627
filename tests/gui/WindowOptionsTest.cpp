// Visible code rows, the window options and colour schemes, the tray icon, and what a screen reader is told.
#include "window/WindowOptions.h"
#include "core/Contrast.h"
#include "html/HtmlEditor.h"
#include "platform/ColorConversion.h"
#include "tests/gui/MainWindowFixture.h"
#include "widgets/IndicatorStyle.h"

#include <QAbstractSlider>
#include <QAccessible>
#include <QCheckBox>
#include <QMenu>
#include <QStyleOptionButton>
#include <QTest>

using namespace tw;
using tw::test::Look;
using tw::test::MainWindowFixture;

namespace {

// Settings section under which every key these tests read or write is stored.
const QString kMain = QStringLiteral("Main");

// A named line edit's fill colour, read from its palette's Base role, which is the role the
// schemes repaint.
QColor BaseOf(MainWindowFixture& f, const char* field)
{
    return f.find<QLineEdit>(field)->palette().color(QPalette::Base);
}

// How far the most distinct pixel of an unticked check box's indicator stands out from the window behind it.
double IndicatorContrast(QCheckBox& box)
{
    // The box is unticked first so a tick mark cannot raise the result; only the empty indicator
    // is measured against the window.
    box.setChecked(false);
    QStyleOptionButton option;
    option.initFrom(&box);
    // The indicator rectangle comes from the box's own style, so the measurement follows whatever
    // style is installed, such as IndicatorStyle in the scheme test.
    const QRect indicator = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
    const QImage shot = box.grab().toImage();
    const QColor window = box.palette().color(QPalette::Window);
    const core::Rgb behind { window.red(), window.green(), window.blue() };
    // Starting at 1 keeps the result at 1 or more even if the indicator rectangle holds no pixels.
    double most = 1;
    for (int y = indicator.top(); y <= indicator.bottom(); ++y) {
        for (int x = indicator.left(); x <= indicator.right(); ++x) {
            // The rectangle is in widget coordinates but the grab is in device pixels, so each
            // coordinate is scaled by image size over widget size: with a 20-pixel-wide box
            // grabbed as a 40-pixel image, x = 7 reads column 14.
            const QColor pixel = shot.pixelColor(x * shot.width() / box.width(), y * shot.height() / box.height());
            most = std::max(most, core::ContrastRatio({ pixel.red(), pixel.green(), pixel.blue() }, behind));
        }
    }
    return most;
}

} // namespace

// Drives a whole main window through its menu actions and checks row layout, palettes, opacity,
// tray handling and accessible names, mostly through a MainWindowFixture and its fake services.
class WindowOptionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hiddenRowsCloseUpInBothFramesAndTheWindowGetsShorter()
    {
        MainWindowFixture f;
        // The height before any row is hidden, so Show All can be checked to restore exactly this
        // size.
        const int height = f->height();
        const int cppTop = f.find<QLineEdit>("txtC")->y();
        f.action("mnuVCode4")->trigger(); // HSL off
        // Pending events are processed so the hides and any posted layout requests are handled
        // before the checks.
        QCoreApplication::processEvents();
        for (const char* name : { "txtHue", "txtSat2", "vsLum", "Label17", "Command14", "Command15" })
            QVERIFY2(f.find<QWidget>(name)->isHidden(), name);
        // QTRY_ retries because the field moves only when the layout is recomputed, which may come
        // after the first check.
        QTRY_VERIFY(f.find<QLineEdit>("txtC")->y() < cppTop);
        // Equal positions of txtC and txtC2 show that the rows in both frames closed up alike.
        QCOMPARE(f.find<QLineEdit>("txtC")->y(), f.find<QLineEdit>("txtC2")->y());
        QTRY_VERIFY(f->height() < height);
        // The menu number carries over to the key: mnuVCode4 is saved as cbocodes-4, with the text
        // "False" for a hidden row.
        QCOMPARE(f.fakes.settings.read(kMain, QStringLiteral("cbocodes-4")), QStringLiteral("False"));

        f.action("mnuVCode1")->trigger(); // Show None
        QCoreApplication::processEvents();
        // Show None hides every row, and with them both frames.
        QVERIFY(f.find<QWidget>("Frame1")->isHidden());
        QVERIFY(f.find<QWidget>("Frame2")->isHidden());
        f.action("mnuVCode0")->trigger(); // Show All
        QCoreApplication::processEvents();
        QVERIFY(!f.find<QWidget>("Frame2")->isHidden());
        QVERIFY(!f.find<QWidget>("txtHue")->isHidden());
        QTRY_COMPARE(f->height(), height);
    }

    void hiddenRowsStayHiddenAfterARestart()
    {
        // No fixture here: the settings must be in the fakes before a window is built and reads
        // them.
        test::FakeServices fakes;
        // Written as "cbocodes-N", read under any case.
        QVERIFY(fakes.settings.write(kMain, QStringLiteral("cboCodes-7"), QStringLiteral("False")));
        QVERIFY(fakes.settings.write(kMain, QStringLiteral("CBOCODES-3"), QStringLiteral("False")));
        MainWindow window(fakes.services());
        window.continueFormLoad();
        // Each key's number picks the menu entry, so cboCodes-7 and CBOCODES-3 untick mnuVCode7
        // and mnuVCode3, while mnuVCode8, with no key written, stays ticked.
        QVERIFY(Look(window).action("mnuVCode3")->isChecked() == false);
        QVERIFY(Look(window).action("mnuVCode7")->isChecked() == false);
        QVERIFY(Look(window).action("mnuVCode8")->isChecked());
        // txtHex2 and txtRed must be hidden with their rows, and txtVBHex, in a row left on, must
        // still show.
        QVERIFY(test::Find<QWidget>(window, QStringLiteral("txtHex2"))->isHidden());
        QVERIFY(test::Find<QWidget>(window, QStringLiteral("txtRed"))->isHidden());
        QVERIFY(!test::Find<QWidget>(window, QStringLiteral("txtVBHex"))->isHidden());
    }

    void compactModeCollapsesTheSlidesAndHidesColorTwoAndThePalette()
    {
        MainWindowFixture f;
        const int width = f->width();
        const int height = f->height();
        const int zoomHeight = f.find<QWidget>("fraZoom")->height();
        // Check1 is ticked so Frame3 is showing; compact mode must then untick it and hide the
        // frame.
        f.find<QCheckBox>("Check1")->click();
        QVERIFY(f.find<QGroupBox>("Frame3")->isVisible());
        f.action("mnuHide")->trigger();
        QCoreApplication::processEvents();
        QVERIFY(!f.find<QCheckBox>("Check1")->isChecked());
        QVERIFY(f.find<QGroupBox>("Frame3")->isHidden());
        QVERIFY(f.find<QWidget>("Frame2")->isHidden());
        QVERIFY(f.find<QWidget>("fraPal")->isHidden());
        QVERIFY(f.find<QWidget>("fraZoom")->isVisible());
        // Integer arithmetic: a window 600 pixels wide must shrink below 400.
        QTRY_VERIFY(f->width() < width * 2 / 3);
        // The compact window's magnifier is the small one, with its options beside it instead of under it.
        QCOMPARE(f.find<QWidget>("picZoom")->size(), QSize(104, 104));
        QTRY_VERIFY(f.find<QWidget>("fraZoom")->height() < zoomHeight * 2 / 3);
        f.action("mnuHide")->trigger();
        QCoreApplication::processEvents();
        QVERIFY(!f.find<QWidget>("Frame2")->isHidden());
        QVERIFY(!f.find<QWidget>("fraPal")->isHidden());
        // Leaving compact mode brings back the large 176 by 176 magnifier.
        QCOMPARE(f.find<QWidget>("picZoom")->size(), QSize(176, 176));
        QTRY_COMPARE(f->width(), width);
        QTRY_COMPARE(f->height(), height);
    }

    void schemesPaintEveryTextBoxButTheRgbFields()
    {
        MainWindowFixture f;
        // A fixed colour first, so txtRed's fill is read from a known state before any scheme is
        // chosen.
        f->setColor(QString::number(0x204080), false);
        const QColor red = BaseOf(f, "txtRed");
        f.action("mnuScheme5")->trigger(); // Dusty Rose
        for (const char* box : { "txtHex", "txtHue", "txtLum2", "txtVBHex2", "txtC" })
            QCOMPARE(BaseOf(f, box), QColor(192, 192, 192));
        QCOMPARE(BaseOf(f, "txtRed"), red);
        // The scheme also sets the window's own Window colour, not only the boxes.
        QCOMPARE(f->palette().color(QPalette::Window), QColor(128, 64, 64));
        f.action("mnuScheme1")->trigger(); // Mystic Night: black boxes, yellow text, green labels
        QCOMPARE(BaseOf(f, "txtDelphi"), QColor(0, 0, 0));
        QCOMPARE(f.find<QLineEdit>("txtDelphi")->palette().color(QPalette::Text), QColor(255, 255, 0));
        QCOMPARE(f.find<QLabel>("Label4")->palette().color(QPalette::WindowText), QColor(0, 255, 0));
        // Command buttons in the scheme's background, their captions in the labels' readable colour.
        QCOMPARE(f.find<QPushButton>("cmdCopy")->palette().color(QPalette::Button), QColor(15, 15, 15));
        QCOMPARE(f.find<QPushButton>("cmdCopy")->palette().color(QPalette::ButtonText), QColor(0, 255, 0));
        QCOMPARE(BaseOf(f, "txtRed"), red);
        // The scheme entries act as one exclusive group: choosing 1 unticks 5.
        QVERIFY(f.action("mnuScheme1")->isChecked() && !f.action("mnuScheme5")->isChecked());
        // The scheme reaches the store only on save, as its number in text.
        f->saveSettings();
        QCOMPARE(f.fakes.settings.read(kMain, QStringLiteral("scheme")), QStringLiteral("1"));
    }

    // An unticked check box can be told from the window in every scheme, and on a dark desktop palette.
    void anUntickedCheckBoxStaysVisibleInEveryScheme()
    {
        // The style is installed before the window is built so all its check boxes use it;
        // QApplication takes ownership of the style object.
        QApplication::setStyle(new IndicatorStyle);
        MainWindowFixture f;
        // The default scheme in the desktop's own colours.
        const QPalette desktop = QApplication::palette();
        // Each numbered entry of the fake system colour table is given a colour from the desktop
        // palette.
        f.fakes.systemColors.colors = { { 15, platform::FromQColor(desktop.color(QPalette::Button)) },
            { 18, platform::FromQColor(desktop.color(QPalette::ButtonText)) },
            { 5, platform::FromQColor(desktop.color(QPalette::Base)) },
            { 8, platform::FromQColor(desktop.color(QPalette::Text)) } };
        // The default scheme last: it is the one in use at first, and painted anew only on a change.
        for (const int scheme : { 1, 2, 3, 4, 5, 0 }) {
            // Builds mnuScheme1 through mnuScheme0 in turn; the Latin-1 temporary lives until the
            // statement ends, which covers the lookup.
            f.action(QStringLiteral("mnuScheme%1").arg(scheme).toLatin1().constData())->trigger();
            const double contrast = IndicatorContrast(*f.find<QCheckBox>("chkGrid"));
            // Some indicator pixel must reach a ratio of at least 2 against the window; the
            // failure message gives the scheme and its measured ratio.
            QVERIFY2(contrast >= 2, qPrintable(QStringLiteral("scheme %1: %2").arg(scheme).arg(contrast)));
        }
        // A lone widget with a dark palette, outside the main window, checks the style on a dark
        // desktop rather than through a scheme.
        QWidget dark;
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(53, 53, 53));
        palette.setColor(QPalette::Base, QColor(42, 42, 42));
        palette.setColor(QPalette::WindowText, Qt::white);
        dark.setPalette(palette);
        QCheckBox box(QStringLiteral("Grid"), &dark);
        // adjustSize gives the box a real size, so its grab and indicator rectangle are not empty.
        box.adjustSize();
        QVERIFY(IndicatorContrast(box) >= 2);
    }

    void noTransparencyAfterAnotherLevelIsOpaque()
    {
        MainWindowFixture f;
        QCOMPARE(f->windowOpacity(), 1.0);
        f.action("mnuTP1")->trigger();
        // Level 1 gives an opacity of 120/255, about 0.47; comparing after scaling by 255 and
        // rounding avoids a floating-point equality.
        QCOMPARE(qRound(f->windowOpacity() * 255), 120);
        f.action("mnuTP4")->trigger();
        // Level 4 is fully opaque, the same as at start.
        QCOMPARE(f->windowOpacity(), 1.0);
        f.action("mnuTP0")->trigger();
        f->saveSettings();
        // Each level has its own key; saving writes True under the chosen level and False under
        // the others checked here.
        QCOMPARE(f.fakes.settings.read(kMain, QStringLiteral("trans0")), QStringLiteral("True"));
        QCOMPARE(f.fakes.settings.read(kMain, QStringLiteral("trans4")), QStringLiteral("False"));
    }

    void stuckSwatchesTouchAndApartTheyAreSeparated()
    {
        MainWindowFixture f;
        auto* one = f.find<Swatch>("picHover");
        auto* two = f.find<Swatch>("picSelected");
        QVERIFY(f.action("mnuStick")->isChecked());
        QCOMPARE(one->size(), QSize(48, 48));
        // Stuck swatches are 48 pixels wide and the second starts exactly where the first ends,
        // with the separating line hidden.
        QCOMPARE(two->x(), one->x() + 48);
        QVERIFY(f.find<QWidget>("Line1")->isHidden());
        // One surface each, no seam where they touch: the columns on both sides of the join are the colours.
        f->setColor(QString::number(0x0000FF), false);
        f->setColor(QString::number(0x00FF00), true);
        const QImage left = one->grab().toImage();
        const QImage right = two->grab().toImage();
        // Row 24 is the middle of a 48-pixel swatch; the last column on the left and the first on
        // the right must be the colours themselves, not a border.
        QCOMPARE(left.pixelColor(left.width() - 1, 24), QColor(255, 0, 0));
        QCOMPARE(right.pixelColor(0, 24), QColor(0, 255, 0));
        f.action("mnuStick")->trigger();
        QCoreApplication::processEvents();
        // Unstuck swatches grow to 49 pixels, and column 48 of the left one is then frame, not
        // red.
        QCOMPARE(one->size(), QSize(49, 49));
        // Apart, each has its frame all round.
        QVERIFY(one->grab().toImage().pixelColor(48, 24) != QColor(255, 0, 0));
        // A gap now separates them, and Line1 shows.
        QVERIFY(two->x() > one->x() + 49);
        QVERIFY(!f.find<QWidget>("Line1")->isHidden());
    }

    void alwaysOnTopKeepsThePlace()
    {
        MainWindowFixture f;
        f->move(120, 80);
        const QPoint place = f->pos();
        // Changing the window flags of a shown Qt widget hides it, so the window must be shown
        // again and kept at its place.
        f.action("mnuTop")->trigger();
        QVERIFY(f->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(f->isVisible());
        QCOMPARE(f->pos(), place);
        f.action("mnuTop")->trigger();
        QVERIFY(!(f->windowFlags() & Qt::WindowStaysOnTopHint));
    }

    void optionsComeBackAfterARestart()
    {
        test::FakeServices fakes;
        {
            // The first window lives only in this block and is destroyed before the second is
            // built; the shared fakes carry the saved settings across.
            MainWindow window(fakes.services());
            window.continueFormLoad();
            Look(window).action("mnuStick")->trigger();
            Look(window).action("mnuHide")->trigger();
            Look(window).action("mnuTP2")->trigger();
            Look(window).action("mnuScheme3")->trigger();
            window.saveSettings();
        }
        MainWindow again(fakes.services());
        again.continueFormLoad();
        // mnuStick was toggled off from its ticked default; the other options are read back
        // ticked.
        QVERIFY(!Look(again).action("mnuStick")->isChecked());
        QVERIFY(Look(again).action("mnuHide")->isChecked());
        QVERIFY(Look(again).action("mnuTP2")->isChecked());
        QVERIFY(Look(again).action("mnuScheme3")->isChecked());
        // Level 2 gives an opacity of 190/255, and scheme 3 a Window colour of (49, 103, 53).
        QCOMPARE(qRound(again.windowOpacity() * 255), 190);
        QCOMPARE(again.palette().color(QPalette::Window), QColor(49, 103, 53));
    }

    void minimisingGoesToTheTrayWithATipTheFirstTime()
    {
        MainWindowFixture f;
        // With a tray available the icon is shown at start, with the program's name as its tip.
        QVERIFY(f.fakes.tray.shown);
        QCOMPARE(f.fakes.tray.tip, QStringLiteral("Tintwise Color Picker"));
        f->showMinimized();
        QTRY_VERIFY(!f->isVisible());
        QCOMPARE(f.fakes.prompter.texts(),
            QStringList { "When you click the Minimize button, Tintwise Color Picker is minimized to the system "
                          "tray.\n\nThis tip will not appear again." });
        QCOMPARE(f.fakes.prompter.prompts[0].title, QStringLiteral("Tintwise Color Picker Tip"));
        // blnMinTip is saved as True once the tip has been shown.
        QCOMPARE(f.fakes.settings.read(kMain, QStringLiteral("blnMinTip")), QStringLiteral("True"));

        // A single click on the tray icon brings the window back shown and not minimised.
        f.fakes.tray.activate(platform::Tray::Activation::Click);
        QVERIFY(f->isVisible());
        QVERIFY(!f->isMinimized());
        f->showMinimized();
        QTRY_VERIFY(!f->isVisible());
        // The second minimise hides the window again but adds no prompt.
        QCOMPARE(f.fakes.prompter.prompts.size(), 1); // the tip only once
        f.fakes.tray.activate(platform::Tray::Activation::DoubleClick);
        QVERIFY(f->isVisible());
        // The context menu, and Minimize to System Tray without a tip.
        f.fakes.tray.activate(platform::Tray::Activation::Context);
        // The context activation opens mnuPop; it is closed again so it does not stay open for the
        // rest of the test.
        QTRY_VERIFY(f.find<QMenu>("mnuPop")->isVisible());
        f.find<QMenu>("mnuPop")->hide();
        f.action("mnuExitMin")->trigger();
        QVERIFY(!f->isVisible());
        // mnuPOpen shows the window again after mnuExitMin has hidden it.
        f.action("mnuPOpen")->trigger();
        QVERIFY(f->isVisible());
        QCOMPARE(f.fakes.prompter.prompts.size(), 1);
    }

    void theTraysOpenBringsBackAMinimisedStylesheetEditorOnly()
    {
        MainWindowFixture f;
        auto* editor = f->findChild<HtmlEditor*>();
        QVERIFY(editor);
        // Loaded by the swatch menu and never shown: Open leaves it hidden.
        HtmlWindow& loaded = editor->load();
        f.action("mnuPOpen")->trigger();
        // Open leaves an editor that was only loaded hidden; it restores only one that was
        // minimised.
        QVERIFY(!loaded.isVisible());

        f.action("mnuHTML")->trigger();
        QVERIFY(loaded.isVisible());
        loaded.showMinimized();
        // Minimising the editor sets blnHtmlMinimized, which Open clears when it restores it.
        QVERIFY(editor->blnHtmlMinimized());
        f.action("mnuExitMin")->trigger();
        f.action("mnuPOpen")->trigger();
        QVERIFY(f->isVisible());
        QVERIFY(loaded.isVisible());
        QVERIFY(!loaded.isMinimized());
        QVERIFY(!editor->blnHtmlMinimized());
    }

    void withoutATrayTheWindowMinimisesAsUsual()
    {
        test::FakeServices fakes;
        // Without a tray the window must minimise normally.
        fakes.tray.available = false;
        QVERIFY(fakes.settings.writeBool(kMain, QStringLiteral("blnCodesTip"), true));
        MainWindow window(fakes.services());
        window.continueFormLoad();
        window.show();
        // Waits until the window is really on screen, so showMinimized acts on a mapped window.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!fakes.tray.shown);
        window.showMinimized();
        // Two rounds of events let any handling posted by the minimise run before the checks.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // The window stays visible: Qt counts a minimised window as visible, while one sent to the
        // tray is hidden.
        QVERIFY(window.isVisible());
        // No tip appears without a tray, and the entry that minimises to it is disabled.
        QVERIFY(fakes.prompter.prompts.isEmpty());
        QVERIFY(!Look(window).action("mnuExitMin")->isEnabled());
    }

    void everyControlHasANameAScreenReaderCanSay()
    {
        MainWindowFixture f;
        // Ticking Check1 and chkEditPal shows further controls, so those are checked too.
        f.find<QCheckBox>("Check1")->click();
        f.find<QCheckBox>("chkEditPal")->click();
        QStringList unnamed;
        const auto controls = f->findChildren<QWidget*>();
        for (QWidget* control : controls) {
            // Any button, line edit, combo box, slider or swatch counts as a control, and so do
            // the three custom views matched by class name through the meta-object.
            const bool isControl = qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control)
                || qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractSlider*>(control)
                || qobject_cast<Swatch*>(control) || control->inherits("tw::PaletteBox")
                || control->inherits("tw::ZoomView") || control->inherits("tw::TargetPicture");
            if (!isControl || !control->isVisible())
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            // A control fails if it has no accessible interface or its name is empty after
            // trimming, so a name made only of blanks fails too.
            if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << control->objectName();
        }
        // On failure the message lists the object names of every unnamed control.
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u' ')));
        // Every colour box says its colour.
        f->setColor(QString::number(0x0080FF), false);
        // Low byte first: 0x0080FF reads as red 255, green 128, blue 0.
        QCOMPARE(f.find<Swatch>("picHover")->accessibleDescription(), QStringLiteral("Red 255, green 128, blue 0"));
    }
};

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(WindowOptionsTest)
#include "WindowOptionsTest.moc"
