/*
 * Tests screen sampling. A press turns the target picture into the mouse pointer, moves take the
 * live colour from a snapshot of a fake screen, the release records it, and the magnifier shows
 * the snapshot around the sampled point. The Sampling fixture gives a started main window a
 * FakeScreen of numbered pixels and keeps its own copy of that image, so each expected colour is
 * read from the same pixels through PixelOf. Each move first sets the fake screen's pointer
 * position and then sends the move event. History is watched through a spy on
 * WorkingColors::recorded. Separate tests cover the zoom geometry, the view's drawing, the
 * settings round trip and the conversion to device pixels.
 */
#include "core/ColorVision.h"
#include "core/ZoomGeometry.h"
#include "platform/Screen.h"
#include "sampling/ScreenSampler.h"
#include "sampling/TargetCursor.h"
#include "sampling/TargetPicture.h"
#include "sampling/ZoomFrame.h"
#include "sampling/ZoomView.h"
#include "tests/gui/MainWindowFixture.h"
#include "tests/gui/SamplingHelpers.h"
#include "widgets/Swatch.h"

#include <cstdlib>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace tw;
using namespace tw::test;

namespace {

// The scroll bars of the magnifier range from 0 to these sizes minus one.
constexpr int kScreenW = 640;
constexpr int kScreenH = 480;

// A started main window on a fake screen of numbered pixels, with the history calls counted.
struct Sampling {
    // Members are built in the order declared, so f must come first. s, zoom and history all reach
    // into the window it builds.
    MainWindowFixture f;
    ScreenSampler* s = Look(f.window).sampler();
    ZoomFrame* zoom = Look(f.window).sampler()->fraZoom;
    // Red in each numbered pixel is the low byte of x, as the Red field checks later show.
    QImage screen = NumberedScreen(kScreenW, kScreenH);
    QSignalSpy history { &f.window.colors(), &WorkingColors::recorded };

    // The fake screen gets the image before any press can read it.
    Sampling() { f.fakes.screen.image = screen; }

    QWidget* target() const { return s->Picture1; }
    void moveTo(QPoint pixel, Qt::MouseButtons held)
    {
        // The pointer position is set on the fake screen before the move event, so the move can
        // read the new position from there.
        f.fakes.screen.cursor = pixel;
        Move(s->Picture1, held);
    }
    void drag(Qt::MouseButton button, QPoint to)
    {
        Press(target(), button);
        moveTo(to, button);
        Release(target(), button);
    }
    // Reads the fixture's own copy of the image, so later changes to the fake screen's image do
    // not change what this returns.
    core::ColorValue pixel(QPoint p) const { return PixelOf(screen, p.x(), p.y()); }
    // Turns each recorded call into its slot's history number, in the order the calls came.
    QList<int> recorded() const
    {
        QList<int> which;
        for (const QList<QVariant>& call : history)
            which << HistoryNumberOf(call.at(0).value<ColorSlot>());
        return which;
    }
    // percent must be one of the combo's items. Otherwise findText gives -1 and the selection is
    // cleared.
    void setZoom(int percent) { zoom->cboZoom->setCurrentIndex(zoom->cboZoom->findText(QString::number(percent))); }
    // Sets both colours without a drag and forgets the history calls that made.
    void setColors(core::ColorValue one, core::ColorValue two)
    {
        f->setColor(QString::number(two), true);
        f->setColor(QString::number(one), false);
        // Clearing the spy makes the tests count only the records of their own actions.
        history.clear();
    }
};

bool PointerOverridden()
{
    // An application-wide override cursor is present only while the target serves as the pointer.
    return QGuiApplication::overrideCursor() != nullptr;
}

// Counts the screen's grabs at the moment the window repaints.
struct GrabsAtRepaint : QObject {
    // Holds a reference, so the watched screen must outlive this filter.
    const FakeScreen& screen;
    QList<int> grabs;
    explicit GrabsAtRepaint(const FakeScreen& watched)
        : screen(watched)
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Each update request notes how many grabs have happened so far. Returning false lets the
        // repaint go on.
        if (event->type() == QEvent::UpdateRequest)
            grabs.append(static_cast<int>(screen.grabbed.size()));
        return false;
    }
};

} // namespace

class ScreenSamplingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each move shows the colour once; the release records it without taking it again, so the views paint the
    // drag's colour once per move. The magnifier's point is the drag's, whatever its scroll bars were set to.
    void theReleaseRecordsWithoutTakingTheColourAgain()
    {
        Sampling t;
        t.setColors(0x000000, 0x0000FF);
        QSignalSpy changed(&t.f.window.colors(), &WorkingColors::changed);
        Press(t.target(), Qt::LeftButton);
        t.moveTo({ 300, 200 }, Qt::LeftButton);
        t.moveTo({ 301, 201 }, Qt::LeftButton);
        // Counts the changes made by the two moves, so the release can be checked against that
        // count.
        const int moves = static_cast<int>(changed.size());
        Release(t.target(), Qt::LeftButton);
        // The release adds no change of its own. It only records the last move's colour.
        QCOMPARE(changed.size(), moves);
        QCOMPARE(t.recorded(), QList<int> { 1 });
        QCOMPARE(t.f.window.colors().color(ColorSlot::One), t.pixel({ 301, 201 }));
        // The magnifier's scroll bars sit on the last sampled point.
        QCOMPARE(t.zoom->hsbZoomX->value(), 301);
        QCOMPARE(t.zoom->vsbZoomY->value(), 201);
    }

    void aBoxComingUpDuringADragEndsIt()
    {
        // A modal box takes the mouse: the release goes to the box, so the drag ends as the box comes up, with the
        // pointer and the picture back and the colour recorded.
        Sampling t;
        t.setColors(0x000000, 0x0000FF);
        // The window must be shown so that the modal box can take the mouse from it.
        t.f->show();
        Press(t.target(), Qt::LeftButton);
        t.moveTo({ 300, 200 }, Qt::LeftButton);
        QVERIFY(PointerOverridden());
        QDialog box(t.f.operator->());
        box.setModal(true);
        box.show();
        // QTRY_VERIFY runs the event loop until the pointer is restored or the wait times out.
        QTRY_VERIFY(!PointerOverridden());
        // The target's red at (18, 18) is back, so the picture is shown again.
        QCOMPARE(t.target()->grab().toImage().pixel(18, 18), kTargetRed);
        QCOMPARE(t.recorded(), QList<int> { 1 });
        QCOMPARE(t.f.window.colors().color(ColorSlot::One), t.pixel({ 300, 200 }));
        box.close();
    }

    void buildsTheTargetAndTheMagnifier()
    {
        Sampling t;
        for (const char* name : { "Picture1", "fraZoom", "picZoom", "vsbZoomY", "hsbZoomX", "cboZoom", "lblZoom",
                 "chkGrid", "chkCross", "cmdClear", "picClear", "cmdMini" })
            QVERIFY2(t.f->findChild<QWidget*>(QString::fromLatin1(name)), name);
        QCOMPARE(t.zoom->title(), QStringLiteral("External Color Zoom"));
        // There are 26 zoom levels, from 25 at index 0 to 3000 at index 25.
        QCOMPARE(t.zoom->cboZoom->count(), 26);
        QCOMPARE(t.zoom->cboZoom->itemText(0), QStringLiteral("25"));
        QCOMPARE(t.zoom->cboZoom->itemText(25), QStringLiteral("3000"));
        // First start: 1000 %, no grid, crosshair on; no snapshot, so the scroll bars wait for one.
        QCOMPARE(t.zoom->cboZoom->currentText(), QStringLiteral("1000"));
        QVERIFY(!t.zoom->chkGrid->isChecked());
        QVERIFY(t.zoom->chkCross->isChecked());
        // The scroll bars stay disabled until a press has taken a snapshot.
        QVERIFY(!t.zoom->vsbZoomY->isEnabled());
        QCOMPARE(t.zoom->picZoom->size(), QSize(176, 176));
        QCOMPARE(t.zoom->picZoom->colorAt({ 88, 88 }), kZoomBackground);
    }

    // The picture leaves the box while it serves as the pointer and comes back, drawn the same, after it.
    void theTargetShowsItsPictureOutsideADrag()
    {
        Sampling t;
        const QImage before = t.target()->grab().toImage();
        QCOMPARE(before.pixel(18, 18), kTargetRed);
        Press(t.target(), Qt::LeftButton);
        // During the drag the picture is gone from the widget.
        QVERIFY(t.target()->grab().toImage().pixel(18, 18) != kTargetRed);
        Release(t.target(), Qt::LeftButton);
        QCOMPARE(t.target()->grab().toImage(), before);
    }

    // The pointer of a drag is the target drawn in device pixels, and its hot spot, the pixel that lands on the
    // pointer's position and is sampled, is the bullseye's centre at every scale. The X server takes both as
    // they are; the end-to-end tests read them back from it.
    void targetPointerAimsWithTheBullseye_data()
    {
        QTest::addColumn<double>("ratio");
        // The ratios include fractional scales, where rounding the pointer's size and hot spot
        // matters.
        for (const double ratio : { 1.0, 1.25, 1.5, 2.0, 3.0 })
            QTest::newRow(qPrintable(QString::number(ratio))) << ratio;
    }
    void targetPointerAimsWithTheBullseye()
    {
        QFETCH(double, ratio);
        const QCursor cursor = TargetCursor(ratio);
        const QImage image = cursor.pixmap().toImage();
        // The pixmap is the target's size times the ratio, rounded to whole device pixels.
        QCOMPARE(image.size(), QSize(qRound(kTargetSize * ratio), qRound(kTargetSize * ratio)));
        QRect red;
        // Builds the bounding box of every pure red pixel, which is the bullseye.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == kTargetRed)
                    red |= QRect(x, y, 1, 1);
        QVERIFY(!red.isEmpty());
        // In half pixels: the red's centre is (left + right) / 2, and the hot spot may be one pixel off it.
        const QPoint hotSpot = cursor.hotSpot();
        // Doubling avoids half pixels. For example, red from x 10 to x 13 has sum 23; a hot spot
        // at 11 or 12 doubles to within 1 of it and passes, while 13 doubles to 26 and fails.
        QVERIFY2(qAbs(2 * hotSpot.x() - red.left() - red.right()) <= 2
                && qAbs(2 * hotSpot.y() - red.top() - red.bottom()) <= 2,
            qPrintable(QStringLiteral("hot spot %1, %2; red from %3, %4 to %5, %6")
                           .arg(hotSpot.x())
                           .arg(hotSpot.y())
                           .arg(red.left())
                           .arg(red.top())
                           .arg(red.right())
                           .arg(red.bottom())));
    }

    void dragSetsTheColourOfTheButtonLive_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("left: Color #1") << int(Qt::LeftButton);
        QTest::newRow("right: Color #2") << int(Qt::RightButton);
    }
    void dragSetsTheColourOfTheButtonLive()
    {
        QFETCH(int, button);
        // The data column holds an int, so it is cast back to a mouse button here.
        const auto pressed = static_cast<Qt::MouseButton>(button);
        const ColorSlot slot = pressed == Qt::LeftButton ? ColorSlot::One : ColorSlot::Two;
        const ColorSlot other = slot == ColorSlot::One ? ColorSlot::Two : ColorSlot::One;
        Sampling t;
        t.setColors(0x111111, 0x222222);
        const core::ColorValue otherBefore = Look(t.f.window).color(other);

        Press(t.target(), pressed);
        // The press itself starts the drag, hides the picture and takes a snapshot, which enables
        // the scroll bars over the whole screen.
        QVERIFY(t.s->blnDragging());
        QVERIFY(PointerOverridden());
        QVERIFY(!t.s->Picture1->imageShown());
        QVERIFY(t.zoom->hsbZoomX->isEnabled());
        QCOMPARE(t.zoom->hsbZoomX->maximum(), kScreenW - 1);
        QCOMPARE(t.zoom->vsbZoomY->maximum(), kScreenH - 1);
        // The pressed button's slot becomes the current colour at the press.
        QCOMPARE(Look(t.f.window).Combo1()->currentIndex(), ListIndexOf(slot));

        t.moveTo({ 300, 200 }, pressed);
        QCOMPARE(Look(t.f.window).color(slot), t.pixel({ 300, 200 }));
        t.moveTo({ 301, 17 }, pressed);
        QCOMPARE(Look(t.f.window).color(slot), t.pixel({ 301, 17 }));
        // 301 does not fit in a byte, so this checks that red takes only its low byte.
        QCOMPARE(t.f.text(slot, CodeField::Red), QStringLiteral("45")); // 301 & 0xFF
        QCOMPARE(t.f.text(slot, CodeField::Html), QStringLiteral("#2D1110"));
        // The view follows: the centre cell shows the sampled pixel.
        QCOMPARE(t.zoom->hsbZoomX->value(), 301);
        QCOMPARE(t.zoom->vsbZoomY->value(), 17);
        // (85, 85) lies in the view's centre cell, which shows the sampled pixel.
        QCOMPARE(t.zoom->picZoom->colorAt({ 85, 85 }), t.pixel({ 301, 17 }));
        QVERIFY(t.recorded().isEmpty());

        // The grab count is saved so the release can be shown to read no new pixels.
        const int grabs = t.f.fakes.screen.grabs;
        Release(t.target(), pressed);
        QVERIFY(!t.s->blnDragging());
        QVERIFY(!PointerOverridden());
        QVERIFY(t.s->Picture1->imageShown());
        QCOMPARE(t.recorded(), QList<int> { HistoryNumberOf(slot) });
        QCOMPARE(Look(t.f.window).color(slot), t.pixel({ 301, 17 }));
        QCOMPARE(Look(t.f.window).color(other), otherBefore);
        QCOMPARE(Look(t.f.window).Combo1()->currentIndex(), ListIndexOf(slot));
        // The release does not read the screen again.
        QCOMPARE(t.f.fakes.screen.grabs, grabs);
        // The snapshot stays for the view until the next press.
        QVERIFY(t.s->picDesk().has_value());
    }

    void secondButtonDuringADrag()
    {
        Sampling t;
        Press(t.target(), Qt::LeftButton);
        // Pressing right while left is held sets the flag that makes the sampler ignore the next
        // release.
        Press(t.target(), Qt::RightButton, Qt::LeftButton);
        QVERIFY(t.s->blnIgnoreUp());
        // Both held: Color #1.
        t.moveTo({ 10, 20 }, Qt::LeftButton | Qt::RightButton);
        QCOMPARE(Look(t.f.window).color(ColorSlot::One), t.pixel({ 10, 20 }));
        // The first release is ignored; the drag goes on.
        Release(t.target(), Qt::LeftButton, Qt::RightButton);
        QVERIFY(t.s->blnDragging());
        QVERIFY(!t.s->blnIgnoreUp());
        QVERIFY(PointerOverridden());
        // The first move after it still serves Color #1, then the right button takes over.
        t.moveTo({ 11, 21 }, Qt::RightButton);
        QCOMPARE(Look(t.f.window).color(ColorSlot::One), t.pixel({ 11, 21 }));
        QCOMPARE(Look(t.f.window).Combo1()->currentIndex(), 1);
        t.moveTo({ 12, 22 }, Qt::RightButton);
        QCOMPARE(Look(t.f.window).color(ColorSlot::Two), t.pixel({ 12, 22 }));
        QCOMPARE(Look(t.f.window).color(ColorSlot::One), t.pixel({ 11, 21 }));
        Release(t.target(), Qt::RightButton);
        QVERIFY(!t.s->blnDragging());
        QVERIFY(!PointerOverridden());
        // Only the slot that was live at the final release is recorded.
        QCOMPARE(t.recorded(), QList<int> { 2 });
        QCOMPARE(t.f.text(ColorSlot::Two, CodeField::Html), QStringLiteral("#0C1600"));
    }

    void middleButtonEndingALeftDragGivesThePointerBack()
    {
        Sampling t;
        Press(t.target(), Qt::LeftButton);
        Press(t.target(), Qt::MiddleButton, Qt::LeftButton);
        // The left release is ignored. The middle release then ends the drag without recording and
        // gives the pointer and picture back.
        Release(t.target(), Qt::LeftButton, Qt::MiddleButton); // ignored
        Release(t.target(), Qt::MiddleButton);
        QVERIFY(!t.s->blnDragging());
        QVERIFY(!PointerOverridden());
        QVERIFY(t.s->Picture1->imageShown());
        QVERIFY(t.recorded().isEmpty());
    }

    void aLostReleaseEndsTheDragAtTheNextMove()
    {
        Sampling t;
        Press(t.target(), Qt::LeftButton);
        t.moveTo({ 30, 40 }, Qt::LeftButton);
        // A move with no button held while dragging ends the drag as a release would. It records
        // the colour from the last move made with a button, not this move's pixel.
        t.moveTo({ 31, 41 }, Qt::NoButton);
        QVERIFY(!t.s->blnDragging());
        QVERIFY(!PointerOverridden());
        QCOMPARE(t.recorded(), QList<int> { 1 });
        QCOMPARE(Look(t.f.window).color(ColorSlot::One), t.pixel({ 30, 40 }));
    }

    void pressAndReleaseWithoutMovingKeepsTheColourButRecordsIt()
    {
        Sampling t;
        t.setColors(0x00336699, 0x00AABBCC);
        // Dragging to (0, 0) makes that the last sampled point.
        t.drag(Qt::LeftButton, {});
        t.history.clear();
        // A second press starts at the last sampled point (0, 0), whose pixel differs from the colour.
        Press(t.target(), Qt::LeftButton);
        Release(t.target(), Qt::LeftButton);
        // The new press starts at the last sampled point, so Color #1 takes the pixel at (0, 0).
        QCOMPARE(Look(t.f.window).color(ColorSlot::One), t.pixel({ 0, 0 }));
        t.setColors(0x00336699, 0x00AABBCC);
        Press(t.target(), Qt::RightButton);
        // The Html field lists the lowest byte first, so 0x00AABBCC reads #CCBBAA. Here the right
        // press leaves Color #2 as it was.
        QCOMPARE(t.f.text(ColorSlot::Two, CodeField::Html), QStringLiteral("#CCBBAA"));
        Release(t.target(), Qt::RightButton);
        QCOMPARE(Look(t.f.window).color(ColorSlot::Two), 0x00AABBCC);
        QCOMPARE(Look(t.f.window).color(ColorSlot::One), 0x00336699);
        // The release still records Color #2, though its colour did not change.
        QCOMPARE(t.recorded(), QList<int> { 2 });
    }

    void middleButtonChangesColor1LiveAndRecordsNothing()
    {
        Sampling t;
        t.setColors(0x00336699, 0x00AABBCC);
        Look(t.f.window).setCurrentColor(ColorSlot::Two);
        Press(t.target(), Qt::MiddleButton);
        // A middle press makes Color #1 current but neither hides the picture nor sets the
        // pointer.
        QCOMPARE(Look(t.f.window).Combo1()->currentIndex(), 0);
        QVERIFY(!PointerOverridden());
        QVERIFY(t.s->Picture1->imageShown());
        t.moveTo({ 40, 50 }, Qt::MiddleButton);
        QCOMPARE(Look(t.f.window).color(ColorSlot::One), t.pixel({ 40, 50 }));
        // The wheel stays off during a middle-button drag.
        const int zoom = t.zoom->cboZoom->currentIndex();
        Wheel(t.target(), 120);
        QCOMPARE(t.zoom->cboZoom->currentIndex(), zoom);
        Release(t.target(), Qt::MiddleButton);
        QVERIFY(!t.s->blnDragging());
        QVERIFY(t.recorded().isEmpty());
        QCOMPARE(Look(t.f.window).color(ColorSlot::One), t.pixel({ 40, 50 }));
        QCOMPARE(Look(t.f.window).color(ColorSlot::Two), 0x00AABBCC);
    }

    void movingOverTheTargetWithoutAButtonMakesColor1Current()
    {
        Sampling t;
        Look(t.f.window).setCurrentColor(ColorSlot::Two);
        // A move with no button makes Color #1 current without grabbing the screen or reading the
        // pointer.
        t.moveTo({ 5, 5 }, Qt::NoButton);
        QCOMPARE(Look(t.f.window).Combo1()->currentIndex(), 0);
        QCOMPARE(Look(t.f.window).color(ColorSlot::One), 0);
        QCOMPARE(t.f.fakes.screen.grabs, 0);
        // Hovering never asks the display server where the pointer is.
        QCOMPARE(t.f.fakes.screen.cursorReads, 0);
    }

    void aPointerOffTheScreenKeepsThatAxis()
    {
        Sampling t;
        Press(t.target(), Qt::LeftButton);
        t.moveTo({ 100, 100 }, Qt::LeftButton);
        // x of -30 is off this screen, so x keeps 100 while y takes 120.
        t.moveTo({ -30, 120 }, Qt::LeftButton); // a monitor left of this one
        QCOMPARE(t.zoom->hsbZoomX->value(), 100);
        QCOMPARE(t.zoom->vsbZoomY->value(), 120);
        // y of 480 is one past the last row, so y keeps 120 while x takes 130.
        t.moveTo({ 130, kScreenH }, Qt::LeftButton);
        QCOMPARE(QPoint(t.zoom->hsbZoomX->value(), t.zoom->vsbZoomY->value()), QPoint(130, 120));
        Release(t.target(), Qt::LeftButton);
        QCOMPARE(Look(t.f.window).color(ColorSlot::One), t.pixel({ 130, 120 }));
    }

    void unreadableScreenIsReportedAndChangesNothing()
    {
        Sampling t;
        t.setColors(0x00336699, 0x00AABBCC);
        // A null image stands for a screen that cannot be read.
        t.f.fakes.screen.image = QImage();
        Press(t.target(), Qt::LeftButton);
        QCOMPARE(t.f.fakes.prompter.prompts.size(), 1);
        QVERIFY(t.f.fakes.prompter.prompts[0].text.startsWith(QStringLiteral("The screen could not be read")));
        QCOMPARE(t.f.fakes.prompter.prompts[0].icon, core::MessageIcon::Exclamation);
        QVERIFY(!t.s->blnDragging());
        QVERIFY(!PointerOverridden());
        // With no drag running, this move and release take nothing and record nothing.
        t.moveTo({ 3, 3 }, Qt::LeftButton);
        Release(t.target(), Qt::LeftButton);
        QCOMPARE(Look(t.f.window).color(ColorSlot::One), 0x00336699);
        QCOMPARE(Look(t.f.window).color(ColorSlot::Two), 0x00AABBCC);
        QVERIFY(t.recorded().isEmpty());
        QVERIFY(!t.zoom->hsbZoomX->isEnabled());
    }

    // At every zoom level the live colour is the snapshot's pixel at the sampled point, also where a reduced
    // view does not show that pixel.
    void liveColourIsTheExactPixelAtEveryZoom_data()
    {
        QTest::addColumn<int>("percent");
        for (const int percent : { 25, 50, 75, 150, 1000, 3000 })
            QTest::newRow(qPrintable(QString::number(percent))) << percent;
    }
    void liveColourIsTheExactPixelAtEveryZoom()
    {
        QFETCH(int, percent);
        Sampling t;
        t.setZoom(percent);
        Press(t.target(), Qt::LeftButton);
        // The points cover both corners and an x beyond one byte, at every zoom, including reduced
        // views that skip pixels.
        for (const QPoint p : { QPoint(401, 303), QPoint(0, 0), QPoint(kScreenW - 1, kScreenH - 1), QPoint(257, 1) }) {
            t.moveTo(p, Qt::LeftButton);
            QCOMPARE(Look(t.f.window).color(ColorSlot::One), t.pixel(p));
        }
        Release(t.target(), Qt::LeftButton);
    }

    // A press reads only the part of the screen its first frame shows, which is drawn at once; the rest is
    // read once the event loop has sent that frame on its way. The screen may change in between (the press
    // redraws parts of this window): what the first frame showed keeps the pixels it was drawn from.
    void aPressReadsTheFirstFrameFirstAndTheRestAfterIt()
    {
        Sampling t;
        t.setZoom(1000);
        Press(t.target(), Qt::LeftButton);
        QList<QRect>& grabbed = t.f.fakes.screen.grabbed;
        QCOMPARE(grabbed.size(), 1);
        // The first grab covers at least the 9 by 9 pixels at the origin. The next check keeps it
        // under 1 % of the screen, which is 3072 pixels.
        QVERIFY(grabbed[0].contains(QRect(0, 0, 9, 9)));
        QVERIFY(grabbed[0].width() * grabbed[0].height() < kScreenW * kScreenH / 100);
        QCOMPARE(t.zoom->picZoom->colorAt({ 85, 85 }), t.pixel({ 0, 0 }));

        // Only the fake screen turns white. The copy behind t.pixel keeps the numbered pixels.
        t.f.fakes.screen.image.fill(Qt::white);
        t.moveTo({ 2, 3 }, Qt::LeftButton);
        // (2, 3) lies in the first part, so it still gives the numbered pixel, and no new grab is
        // made.
        QCOMPARE(Look(t.f.window).color(ColorSlot::One), t.pixel({ 2, 3 }));
        QCOMPARE(grabbed.size(), 1);

        // The event loop repaints the window before it reads the rest.
        GrabsAtRepaint repaints(t.f.fakes.screen);
        t.f.window.installEventFilter(&repaints);
        // Runs the posted events, the repaint and the read of the rest among them.
        QCoreApplication::sendPostedEvents();
        t.f.window.removeEventFilter(&repaints);
        QVERIFY(!repaints.grabs.isEmpty());
        // The first repaint came while only one grab had been made, so the first frame was shown
        // before the rest was read.
        QCOMPARE(repaints.grabs.first(), 1);
        QCOMPARE(grabbed.size(), 2);
        QCOMPARE(grabbed[1], QRect(0, 0, kScreenW, kScreenH));
        t.moveTo({ 3, 2 }, Qt::LeftButton);
        QCOMPARE(Look(t.f.window).color(ColorSlot::One), t.pixel({ 3, 2 }));
        t.moveTo({ 500, 400 }, Qt::LeftButton);
        // (500, 400) comes from the second grab, which saw the white screen.
        QCOMPARE(Look(t.f.window).color(ColorSlot::One), 0x00FFFFFF);
        Release(t.target(), Qt::LeftButton);
        QCOMPARE(t.s->picDesk()->size(), QSize(kScreenW, kScreenH));
        // The release reads nothing more, and the kept snapshot covers the whole screen.
        QCOMPARE(grabbed.size(), 2);
    }

    // A move, a zoom or a click in the view that needs more than the first part before the rest came reads
    // the rest at once; a screen that will not give the rest gives each use the part it needs. The colours
    // are the screen's own pixels either way.
    void usesBeforeTheRestCameReadWhatTheyNeed_data()
    {
        QTest::addColumn<qint64>("largestGrab");
        // A limit of the whole screen lets the rest be read at once. A limit of 64 by 64, which is
        // 4096 pixels, makes every full read fail, so each use must grab only what it needs.
        QTest::newRow("the rest read at once") << qint64(kScreenW) * kScreenH;
        QTest::newRow("only small parts readable") << qint64(64 * 64);
    }
    void usesBeforeTheRestCameReadWhatTheyNeed()
    {
        QFETCH(qint64, largestGrab);
        Sampling t;
        t.f.fakes.screen.failGrabsLargerThan = largestGrab;
        t.setZoom(3000);
        Press(t.target(), Qt::LeftButton);
        // Each point lies far from (0, 0), where the press took its first part.
        for (const QPoint p : { QPoint(kScreenW - 1, kScreenH - 1), QPoint(kScreenW - 1, 0), QPoint(300, 200) }) {
            t.moveTo(p, Qt::LeftButton);
            QCOMPARE(Look(t.f.window).color(ColorSlot::One), t.pixel(p));
            QCOMPARE(t.zoom->picZoom->colorAt({ 85, 85 }), t.pixel(p));
        }
        t.setZoom(300);
        // This is the 300 % geometry around (300, 200) for the 176 by 176 view.
        const core::ZoomGeometry g = core::ComputeZoomGeometry({ 176, 176, 3.0, 300, 200, kScreenW, kScreenH });
        // At 3 view pixels per screen pixel, 3 * 20 view pixels are 20 screen pixels. So the cell
        // 60 left of and 60 below the centre shows (280, 220).
        QCOMPARE(t.zoom->picZoom->colorAt({ g.cellX - 3 * 20, g.cellY + 3 * 20 }), t.pixel({ 300 - 20, 200 + 20 }));
        Release(t.target(), Qt::LeftButton);
        // The release records the last move's point, not the last zoom change.
        QCOMPARE(Look(t.f.window).color(ColorSlot::One), t.pixel({ 300, 200 }));
    }

    // The view shows, in every cell, the screen pixel the geometry puts there, up to the screen's edges,
    // with background beyond them.
    void viewShowsTheScreenCellByCell_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QPoint>("point");
        QTest::newRow("1000 grid inside") << 1000 << true << QPoint(200, 150);
        QTest::newRow("1000 pixel 0") << 1000 << true << QPoint(0, 0);
        QTest::newRow("1000 last column") << 1000 << false << QPoint(kScreenW - 1, kScreenH - 1);
        QTest::newRow("400 grid") << 400 << true << QPoint(3, 470);
        QTest::newRow("300 grid") << 300 << true << QPoint(320, 240);
        QTest::newRow("100") << 100 << false << QPoint(600, 10);
        QTest::newRow("3000 grid") << 3000 << true << QPoint(1, 1);
    }
    void viewShowsTheScreenCellByCell()
    {
        QFETCH(int, percent);
        QFETCH(bool, grid);
        QFETCH(QPoint, point);
        Sampling t;
        t.zoom->chkGrid->setChecked(grid);
        t.setZoom(percent);
        Press(t.target(), Qt::LeftButton);
        t.moveTo(point, Qt::LeftButton);
        Release(t.target(), Qt::LeftButton);
        // The factor also depends on the grid. At 400 % with the grid it is 5 view pixels per
        // screen pixel.
        const double z = core::ZoomFactor(percent, grid);
        const core::ZoomGeometry g
            = core::ComputeZoomGeometry({ 176, 176, z, point.x(), point.y(), kScreenW, kScreenH });
        // Each screen pixel takes the whole-number part of the factor in view pixels.
        const int cell = static_cast<int>(z);
        for (int vy = 0; vy < 176; ++vy) {
            for (int vx = 0; vx < 176; ++vx) {
                const int dx = vx - g.destination.x;
                const int dy = vy - g.destination.y;
                // View pixels inside the destination rectangle show the source pixel for their
                // cell. All others must show the background.
                const bool drawn = dx >= 0 && dy >= 0 && dx < g.destination.width && dy < g.destination.height;
                const core::ColorValue expected
                    = drawn ? t.pixel({ g.source.x + dx / cell, g.source.y + dy / cell }) : kZoomBackground;
                if (t.zoom->picZoom->colorAt({ vx, vy }) != expected)
                    QFAIL(qPrintable(QStringLiteral("view pixel %1, %2").arg(vx).arg(vy)));
            }
        }
        // The centre cell always shows the sampled point itself.
        QCOMPARE(t.zoom->picZoom->colorAt({ g.cellX, g.cellY }), t.pixel(point));
    }

    void gridAndCrosshairAreDrawnOverTheView()
    {
        Sampling t;
        t.zoom->chkGrid->setChecked(true);
        t.setZoom(400);
        t.drag(Qt::LeftButton, { 100, 50 });
        // 5 view pixels per screen pixel, a black line every 5 from -4; the red box from 86 to 91.
        const QImage shown = t.zoom->picZoom->shownPicture();
        QCOMPARE(QColor(shown.pixel(1, 40)), QColor(Qt::black));
        QCOMPARE(QColor(shown.pixel(6, 40)), QColor(Qt::black));
        QCOMPARE(QColor(shown.pixel(40, 11)), QColor(Qt::black));
        QCOMPARE(QColor(shown.pixel(88, 86)), QColor(Qt::red));
        QCOMPARE(QColor(shown.pixel(91, 88)), QColor(Qt::red));
        // (2, 40) lies inside a cell, between grid lines, and shows screen pixel (83, 40).
        QCOMPARE(platform::FromQRgb(shown.pixel(2, 40)), t.pixel({ 83, 40 }));
        t.setZoom(300);
        QCOMPARE(platform::FromQRgb(t.zoom->picZoom->shownPicture().pixel(1, 40)),
            t.zoom->picZoom->colorAt({ 1, 40 })); // no grid below 400 %
        t.zoom->chkCross->setChecked(false);
        // With neither grid nor crosshair drawn, the shown picture equals the underlying one.
        QCOMPARE(t.zoom->picZoom->shownPicture(), t.zoom->picZoom->picture());
    }

    // A click on a grid line or on the box takes the screen pixel of the cell under the mouse.
    void clickInTheViewTakesThePixelOfItsCell_data()
    {
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<QPoint>("pixel");
        // A click on a grid line or on the box belongs to the cell to its right and below.
        QTest::newRow("grid line and box corner") << QPoint(86, 86) << QPoint(100, 50);
        QTest::newRow("box's right edge on the next cell's line") << QPoint(91, 88) << QPoint(101, 50);
        QTest::newRow("grid line far left") << QPoint(1, 40) << QPoint(83, 40);
        QTest::newRow("inside a cell") << QPoint(174, 3) << QPoint(117, 33);
    }
    void clickInTheViewTakesThePixelOfItsCell()
    {
        QFETCH(QPoint, click);
        QFETCH(QPoint, pixel);
        Sampling t;
        t.zoom->chkGrid->setChecked(true);
        t.setZoom(400);
        t.drag(Qt::LeftButton, { 100, 50 });
        t.setColors(0x00336699, 0x00AABBCC);

        QTest::mouseClick(t.zoom->picZoom, Qt::LeftButton, {}, click);
        QCOMPARE(Look(t.f.window).color(ColorSlot::One), t.pixel(pixel));
        QCOMPARE(Look(t.f.window).Combo1()->currentIndex(), 0);
        QTest::mouseClick(t.zoom->picZoom, Qt::RightButton, {}, click);
        QCOMPARE(Look(t.f.window).color(ColorSlot::Two), t.pixel(pixel));
        QCOMPARE(Look(t.f.window).Combo1()->currentIndex(), 1);
        QCOMPARE(t.recorded(), (QList<int> { 1, 2 }));
        // Red is the low byte of x, and every x here is below 256.
        QCOMPARE(t.f.text(ColorSlot::Two, CodeField::Red), QString::number(pixel.x()));
        // A middle click in the view takes no colour and records nothing.
        QTest::mouseClick(t.zoom->picZoom, Qt::MiddleButton, {}, QPoint(5, 5));
        QCOMPARE(t.recorded().size(), 2);
    }

    // The magnifier may show the screen as someone with a colour-vision deficiency sees it: only the view changes,
    // a click still takes the screen's own pixel, and the choice is kept.
    void theViewCanBeSimulatedButNeverThePick()
    {
        Sampling t;
        t.f.action("mnuSim2")->trigger();
        QVERIFY(t.zoom->lblSimulated->isVisibleTo(t.zoom));
        QVERIFY(t.zoom->lblSimulated->text().contains(QStringLiteral("deuteranopia")));
        t.zoom->chkGrid->setChecked(true);
        t.setZoom(400);
        t.drag(Qt::LeftButton, { 100, 50 });
        const QPoint cell(2, 40);
        const core::ColorValue screen = t.pixel({ 83, 40 });
        QCOMPARE(t.zoom->picZoom->colorAt(cell), screen);
        const core::Rgb seen = core::SimulateColorVision(core::SplitColor(screen), core::ColorVision::Deuteranopia);
        const core::Rgb shown = core::SplitColor(platform::FromQRgb(t.zoom->picZoom->shownPicture().pixel(cell)));
        // Each channel may be off by one from rounding.
        QVERIFY(std::abs(shown.red - seen.red) <= 1 && std::abs(shown.green - seen.green) <= 1
            && std::abs(shown.blue - seen.blue) <= 1);
        // The chosen pixel really changes under simulation, so the check above is not vacuous.
        QVERIFY(shown != core::SplitColor(screen));
        // A click at the same cell takes the screen's own pixel, not the simulated one.
        QTest::mouseClick(t.zoom->picZoom, Qt::LeftButton, {}, cell);
        QCOMPARE(Look(t.f.window).color(ColorSlot::One), screen);
        QCOMPARE(t.f.fakes.settings.read(QStringLiteral("Main"), QStringLiteral("simulate")), QStringLiteral("2"));

        // mnuSim0 turns simulation off, hiding the label and showing the screen's own colours.
        t.f.action("mnuSim0")->trigger();
        QVERIFY(!t.zoom->lblSimulated->isVisibleTo(t.zoom));
        QCOMPARE(platform::FromQRgb(t.zoom->picZoom->shownPicture().pixel(cell)), screen);
    }

    void afterClearAClickGivesTheBackground()
    {
        Sampling t;
        t.zoom->chkGrid->setChecked(true);
        t.drag(Qt::LeftButton, { 100, 50 });
        t.zoom->cmdClear->click();
        // Clear drops the snapshot and disables both scroll bars.
        QVERIFY(!t.s->picDesk().has_value());
        QVERIFY(!t.zoom->hsbZoomX->isEnabled());
        QVERIFY(!t.zoom->vsbZoomY->isEnabled());
        for (const QPoint click : { QPoint(88, 88), QPoint(82, 82), QPoint(0, 0) }) {
            QTest::mouseClick(t.zoom->picZoom, Qt::LeftButton, {}, click);
            QCOMPARE(Look(t.f.window).color(ColorSlot::One), kZoomBackground);
        }
        // Grid and box are still drawn over the empty view.
        const QImage drawn = t.zoom->picZoom->grab().toImage();
        QCOMPARE(drawn.pixelColor(82, 100), QColor(Qt::black));
        QCOMPARE(drawn.pixelColor(85, 82), QColor(Qt::red));
    }

    void optionsAndZoomLeaveBothColoursAlone()
    {
        Sampling t;
        t.drag(Qt::LeftButton, { 100, 50 });
        t.setColors(0x00336699, 0x00AABBCC);
        const QStringList fields { t.f.text(ColorSlot::One, CodeField::Html),
            t.f.text(ColorSlot::Two, CodeField::Html) };
        t.zoom->chkGrid->click();
        t.zoom->chkCross->click();
        t.setZoom(25);
        // stepZoom steps one level up from 25 %, the lowest.
        t.s->stepZoom(+1);
        t.zoom->hsbZoomX->setValue(7);
        t.zoom->cmdClear->click();
        QCOMPARE(Look(t.f.window).color(ColorSlot::One), 0x00336699);
        QCOMPARE(Look(t.f.window).color(ColorSlot::Two), 0x00AABBCC);
        QCOMPARE(QStringList({ t.f.text(ColorSlot::One, CodeField::Html), t.f.text(ColorSlot::Two, CodeField::Html) }),
            fields);
        QVERIFY(t.recorded().isEmpty());
        // During a drag a new zoom level redraws but takes no colour.
        Press(t.target(), Qt::LeftButton);
        t.moveTo({ 9, 9 }, Qt::LeftButton);
        // The colour is set without a record, so the wheel's effect can be told apart.
        t.f.colors().take(ColorSlot::One, 0x00010203, WithoutRecord());
        // The wheel changes zoom during the drag but takes no colour.
        Wheel(t.target(), 120);
        QCOMPARE(Look(t.f.window).color(ColorSlot::One), 0x00010203);
        Release(t.target(), Qt::LeftButton);
    }

    void zoomKeysAndWheelStopAtBothEnds()
    {
        Sampling t;
        QComboBox* box = t.zoom->cboZoom;
        t.s->Picture1->setFocus();
        box->setCurrentIndex(24);
        QTest::keyClick(t.s->Picture1, Qt::Key_Plus);
        QCOMPARE(box->currentIndex(), 25);
        // Equal steps up like plus, but index 25 is the last level, so nothing changes.
        QTest::keyClick(t.s->Picture1, Qt::Key_Equal);
        QCOMPARE(box->currentIndex(), 25);
        QTest::keyClick(t.s->Picture1, Qt::Key_Minus, Qt::KeypadModifier);
        QCOMPARE(box->currentIndex(), 24);
        box->setCurrentIndex(1);
        QTest::keyClick(t.s->Picture1, Qt::Key_Minus);
        QCOMPARE(box->currentIndex(), 0);
        // Underscore with Shift counts as minus and stops at index 0.
        QTest::keyClick(t.s->Picture1, Qt::Key_Underscore, Qt::ShiftModifier);
        QCOMPARE(box->currentIndex(), 0);
        QTest::keyClick(t.zoom->cmdClear, Qt::Key_Plus); // from a button too
        QCOMPARE(box->currentIndex(), 1);
        // A code field takes "-" as text.
        QTest::keyClick(Look(t.f.window).codeFrame(ColorSlot::One)->field(CodeField::Html), Qt::Key_Minus, {}, 0);
        QCOMPARE(box->currentIndex(), 1);

        // The wheel steps only during a left or right drag.
        Wheel(t.target(), 120);
        QCOMPARE(box->currentIndex(), 1);
        Press(t.target(), Qt::RightButton);
        Wheel(t.target(), -120);
        QCOMPARE(box->currentIndex(), 0);
        Wheel(t.target(), -120);
        QCOMPARE(box->currentIndex(), 0);
        // A full notch is 120. Two halves of 60 add up to one step.
        Wheel(t.f->centralWidget(), 60); // half a notch waits for the other half
        QCOMPARE(box->currentIndex(), 0);
        Wheel(t.f->centralWidget(), 60);
        QCOMPARE(box->currentIndex(), 1);
        box->setCurrentIndex(25);
        Wheel(t.target(), 120);
        QCOMPARE(box->currentIndex(), 25);
        // The page step is 6 at 3000 %, where the view shows 176 / 31 cells.
        QCOMPARE(t.zoom->hsbZoomX->pageStep(), 6); // 176 / 31, rounded as the view draws it
        Release(t.target(), Qt::RightButton);
        // After the release the wheel stops stepping again.
        Wheel(t.target(), -120);
        QCOMPARE(box->currentIndex(), 25);
    }

    void ctrlJTogglesTheSelSetting()
    {
        Sampling t;
        QTest::keyClick(t.s->Picture1, Qt::Key_J, Qt::ControlModifier);
        QVERIFY(t.s->sel());
        QTest::keyClick(t.s->Picture1, Qt::Key_J, Qt::ControlModifier);
        QVERIFY(!t.s->sel());
        // Ctrl with Shift does not toggle the switch and brings no prompt.
        QTest::keyClick(t.s->Picture1, Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier); // not Ctrl alone
        QCOMPARE(t.f.fakes.prompter.texts(),
            QStringList({ "Ctrl+J: the hidden switch is now on.", "Ctrl+J: the hidden switch is now off." }));
        for (const platform::Prompt& prompt : t.f.fakes.prompter.prompts) {
            QCOMPARE(prompt.icon, core::MessageIcon::None);
            QCOMPARE(prompt.buttons, platform::PromptButtons::Ok);
        }
        // This key combination brings up a third prompt.
        QTest::keyClick(t.s->Picture1, Qt::Key_ScrollLock, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        QCOMPARE(t.f.fakes.prompter.prompts.size(), 3);
    }

    void settingsRoundTrip_data()
    {
        // The list holds the values in key order. The zoom is stored as the combo's index.
        QTest::addColumn<QStringList>("stored"); // newzoom, grid, cross, sel
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<bool>("cross");
        QTest::addColumn<bool>("sel");
        QTest::addColumn<QStringList>("saved");
        QTest::newRow("stored values") << QStringList { "5", "1", "0", "True" } << "200" << true << false << true
                                       << QStringList { "5", "1", "0", "True" };
        // 26 is past the last index, 25, so the zoom falls back to index 13, which is "1000".
        // Unreadable grid, cross and sel fall back to off, on and off, and the defaults are saved.
        QTest::newRow("garbage reads as defaults") << QStringList { "26", "2", "x", "maybe" } << "1000" << false << true
                                                   << false << QStringList { "13", "0", "1", "False" };
        // A negative index also falls back to 13. Lower-case "true" reads as true and is saved as
        // "True".
        QTest::newRow("negative zoom") << QStringList { "-1", "0", "1", "true" } << "1000" << false << true << true
                                       << QStringList { "13", "0", "1", "True" };
    }
    void settingsRoundTrip()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, zoom);
        QFETCH(bool, grid);
        QFETCH(bool, cross);
        QFETCH(bool, sel);
        QFETCH(QStringList, saved);
        FakeServices fakes;
        const QStringList keys { "newzoom", "grid", "cross", "sel" };
        for (int i = 0; i < keys.size(); ++i)
            QVERIFY(fakes.settings.write(QStringLiteral("Main"), keys[i], stored[i]));
        MainWindow window(fakes.services());
        // continueFormLoad reads the settings into the controls, and saveSettings writes them
        // back.
        window.continueFormLoad();
        QCOMPARE(Look(window).sampler()->fraZoom->cboZoom->currentText(), zoom);
        QCOMPARE(Look(window).sampler()->fraZoom->chkGrid->isChecked(), grid);
        QCOMPARE(Look(window).sampler()->fraZoom->chkCross->isChecked(), cross);
        QCOMPARE(Look(window).sampler()->sel(), sel);
        window.saveSettings();
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(fakes.settings.read(QStringLiteral("Main"), keys[i]), saved[i]);
    }

    void devicePixelsOfScaledPositions_data()
    {
        QTest::addColumn<QPointF>("global");
        QTest::addColumn<QPointF>("origin");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QPoint>("device");
        // The expected results fit (global - origin) * ratio rounded to the nearest whole pixel.
        // For example, 528.5 * 2 = 1057, and (1930 - 1920) * 2 = 20.
        QTest::newRow("unscaled") << QPointF(10, 20) << QPointF(0, 0) << 1.0 << QPoint(10, 20);
        QTest::newRow("odd pixel at 2x") << QPointF(528.5, 432.5) << QPointF(0, 0) << 2.0 << QPoint(1057, 865);
        // 101 / 1.5 times 1.5 may come out a hair below 101. Truncating would give 100, so 101
        // shows the result is rounded.
        QTest::newRow("1.5x a hair below") << QPointF(101 / 1.5, 0) << QPointF(0, 0) << 1.5 << QPoint(101, 0);
        QTest::newRow("screen origin") << QPointF(1930, 5) << QPointF(1920, 0) << 2.0 << QPoint(20, 10);
        // Points left of the screen's origin stay negative instead of being clamped.
        QTest::newRow("left of the screen") << QPointF(-3, 0) << QPointF(0, 0) << 2.0 << QPoint(-6, 0);
    }
    void devicePixelsOfScaledPositions()
    {
        QFETCH(QPointF, global);
        QFETCH(QPointF, origin);
        QFETCH(double, ratio);
        QFETCH(QPoint, device);
        QCOMPARE(platform::DevicePixelOf(global, origin, ratio), device);
    }
};

// QTEST_MAIN makes the application and runs every private slot of this class as a test.
QTEST_MAIN(ScreenSamplingTest)
#include "ScreenSamplingTest.moc"
