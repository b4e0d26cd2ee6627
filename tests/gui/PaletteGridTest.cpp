/*
 * Drives the main window's palette grid with simulated presses, clicks and drags, then checks the
 * palette model, the working colours, the history signal and the prompts that follow. Each test
 * builds its own MainWindowFixture, so no state carries from one test to the next. Prompt answers
 * are queued on the fake prompter before the action that asks, and the prompts it saw are read
 * afterwards. The Drag helper copies the order the platform uses: a left press on the source,
 * beginDrag for the carried data, enter and drop on the target, then endDrag. beginDrag only gives
 * data in edit mode, so drag tests turn edit mode on first.
 */
#include "palette/PaletteGrid.h"
#include "core/PaletteText.h"
#include "palette/PaletteBox.h"
#include "tests/gui/MainWindowFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace tw;
using platform::PromptAnswer;
using tw::test::Look;
using tw::test::MainWindowFixture;

namespace {

// The Html field shows 255 as #FF0000 and 0xFF0000 as #0000FF, so red sits in the lowest byte of a
// ColorValue.
constexpr core::ColorValue kRed = 255;
constexpr core::ColorValue kBlue = 0xFF0000;

// Starts from an empty palette and gives each listed box the value 1000 + box. For example,
// Filled({ 0, 4 }) puts 1000 in box 0 and 1004 in box 4. Every listed box then holds its own
// non-empty value. Indices must lie within the palette.
core::Palette Filled(std::initializer_list<int> boxes)
{
    core::Palette palette = core::EmptyPalette();
    for (const int box : boxes)
        palette[static_cast<std::size_t>(box)] = 1000 + box;
    return palette;
}

// Presses and releases at (8, 8), which lies inside the 17 by 17 box, so the box gets a full click
// with the given button.
void Press(PaletteGrid* grid, int box, Qt::MouseButton button)
{
    QTest::mousePress(grid->box(box), button, {}, QPoint(8, 8));
    QTest::mouseRelease(grid->box(box), button, {}, QPoint(8, 8));
}

// What the platform sends a box the pointer of a drag enters and releases over; the drop reaches only a
// box that accepted the enter.
void Deliver(QWidget* box, const QMimeData* carried, Qt::MouseButtons buttons)
{
    QDragEnterEvent enter(QPoint(8, 8), Qt::MoveAction, carried, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &enter);
    QDropEvent drop(QPointF(8, 8), Qt::MoveAction, carried, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &drop);
}

// A drag from one box to another as the mouse makes it: the left press, the drag, the drop, its end.
void Drag(PaletteGrid* grid, int source, int target, Qt::MouseButtons buttonsAtDrop = Qt::NoButton)
{
    // The left press comes first so the grid sees the press a real drag begins with.
    QTest::mousePress(grid->box(source), Qt::LeftButton, {}, QPoint(8, 8));
    const std::unique_ptr<QMimeData> carried = grid->beginDrag(source);
    // A null result, as outside edit mode, fails the test and returns from this helper before any
    // event reaches the target.
    QVERIFY(carried);
    Deliver(grid->box(target), carried.get(), buttonsAtDrop);
    // Always ends the drag, so the grid's drag state is cleared before the caller's next step.
    grid->endDrag();
}

} // namespace

class PaletteGridTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gridStartsWithTheDefaultPaletteDownTheColumns()
    {
        MainWindowFixture f;
        PaletteGrid* grid = Look(f.window).fraPal();
        QCOMPARE(grid->objectName(), QStringLiteral("fraPal"));
        QCOMPARE(grid->title(), QStringLiteral("Color Palette"));
        QCOMPARE(grid->model().colors(), core::DefaultPalette());
        for (int i = 0; i < core::kPaletteSize; ++i) {
            auto* box = f->findChild<PaletteBox*>(QStringLiteral("MiniPicker%1").arg(i));
            QVERIFY(box == grid->box(i));
            QCOMPARE(box->size(), QSize(17, 17));
            QVERIFY(box->toolTip().isEmpty());
            // Boxes run down columns of five, 24 pixels apart across and 20 pixels apart down. For
            // example, box 7 sits in column 1, row 2, which is (24, 40) from box 0.
            QCOMPARE(box->pos() - grid->box(0)->pos(), QPoint(24 * (i / 5), 20 * (i % 5)));
        }
        QVERIFY(!grid->chkEditPal->isChecked());
        QVERIFY(grid->cmdPalHelp->isHidden());
        QCOMPARE(grid->cmdAdd1->text(), QStringLiteral("Add Color #1"));
        QCOMPARE(grid->chkEditPal->toolTip(), QStringLiteral("Edit Palette"));
        QCOMPARE(grid->cmdPalHelp->toolTip(), QStringLiteral("Hint"));
    }

    void pressTakesTheColourAndRecordsIt_data()
    {
        QTest::addColumn<bool>("editMode");
        QTest::newRow("normal") << false;
        QTest::newRow("edit mode") << true;
    }
    void pressTakesTheColourAndRecordsIt()
    {
        QFETCH(bool, editMode);
        MainWindowFixture f;
        // Edit mode is set before the spy exists, so both rows count only the presses below.
        Look(f.window).fraPal()->chkEditPal->setChecked(editMode);
        QSignalSpy history(&f.window.colors(), &WorkingColors::recorded);
        // A left press takes the box's colour into Color #1 and records it.
        Press(Look(f.window).fraPal(), 7, Qt::LeftButton); // 255, 0, 0
        QCOMPARE(Look(f.window).color(ColorSlot::One), kRed);
        QCOMPARE(f.text(ColorSlot::One, CodeField::Html), QStringLiteral("#FF0000"));
        // Index 0 of Combo1 means Color #1 is the current colour.
        QCOMPARE(Look(f.window).Combo1()->currentIndex(), 0);
        Press(Look(f.window).fraPal(), 32, Qt::RightButton); // 0, 0, 255
        if (editMode) {
            // In edit mode a right press only opens the edit menu, whose items act on the colours as they were.
            QCOMPARE(Look(f.window).color(ColorSlot::Two), 0);
            QCOMPARE(Look(f.window).Combo1()->currentIndex(), 0);
            // Closes the menu the right press opened before the test goes on.
            f.find<QMenu>("mnuEP")->hide();
        } else {
            QCOMPARE(Look(f.window).color(ColorSlot::Two), kBlue);
            QCOMPARE(f.text(ColorSlot::Two, CodeField::Html), QStringLiteral("#0000FF"));
            QCOMPARE(Look(f.window).Combo1()->currentIndex(), 1);
        }
        QCOMPARE(Look(f.window).color(ColorSlot::One), kRed);
        // A middle press takes no colour and records nothing.
        Press(Look(f.window).fraPal(), 0, Qt::MiddleButton);
        QCOMPARE(Look(f.window).color(ColorSlot::One), kRed);
        // The left press records in both modes. The right press records only outside edit mode,
        // because in edit mode it only opens the menu.
        QCOMPARE(history.size(), editMode ? 1 : 2);
        QCOMPARE(HistoryNumberOf(history[0][0].value<ColorSlot>()), 1);
        if (!editMode)
            QCOMPARE(HistoryNumberOf(history[1][0].value<ColorSlot>()), 2);
        // Taking colours from the palette never changes the palette itself.
        QCOMPARE(f.window.paletteModel().colors(), core::DefaultPalette());
    }

    // Boxes are scanned from 0 for the first empty one. The last row checks that the scan reaches
    // box 39.
    void addStoresInTheFirstEmptyBox_data()
    {
        QTest::addColumn<core::Palette>("before");
        QTest::addColumn<int>("filledBox");
        QTest::newRow("0..4 filled") << Filled({ 0, 1, 2, 3, 4 }) << 5;
        QTest::newRow("all empty") << core::EmptyPalette() << 0;
        core::Palette onlyLast = core::DefaultPalette();
        onlyLast[39] = core::kEmptyColor;
        QTest::newRow("only 39 empty") << onlyLast << 39;
    }
    void addStoresInTheFirstEmptyBox()
    {
        QFETCH(core::Palette, before);
        QFETCH(int, filledBox);
        // Each slot gets a fresh fixture, so both Add buttons start from the same palette.
        for (const ColorSlot slot : { ColorSlot::One, ColorSlot::Two }) {
            MainWindowFixture f;
            // The second argument is true for Color #2, so the slot being added already holds red.
            f->setColor(QString::number(kRed), slot == ColorSlot::Two);
            // The spy is made after setColor, so any records setColor makes are not counted.
            // Adding to the palette itself records nothing.
            QSignalSpy history(&f.window.colors(), &WorkingColors::recorded);
            f.window.paletteModel().set(before);
            (slot == ColorSlot::One ? Look(f.window).fraPal()->cmdAdd1 : Look(f.window).fraPal()->cmdAdd2)->click();
            core::Palette expected = before;
            expected[static_cast<std::size_t>(filledBox)] = kRed;
            QCOMPARE(f.window.paletteModel().colors(), expected);
            QVERIFY(f.fakes.prompter.prompts.isEmpty());
            QCOMPARE(history.size(), 0);
        }
    }

    void addToAFullPaletteOffersANewOne()
    {
        MainWindowFixture f;
        f->setColor(QString::number(kRed), true);
        // The default palette has no empty box. Answering No to the "full" question leaves it
        // untouched.
        f.fakes.prompter.answers = { PromptAnswer::No };
        Look(f.window).fraPal()->cmdAdd2->click();
        QCOMPARE(f.fakes.prompter.texts(),
            QStringList { "Color Palette is full and no more colors can be added. You must start a new color palette. "
                          "Do you want to create a new color palette now?" });
        QCOMPARE(f.fakes.prompter.prompts[0].buttons, platform::PromptButtons::YesNo);
        QCOMPARE(f.fakes.prompter.prompts[0].icon, core::MessageIcon::Question);
        QCOMPARE(f.window.paletteModel().colors(), core::DefaultPalette());

        // Yes, then yes to the new palette: the palette is cleared and the colour goes into box 0.
        f.fakes.prompter.clear();
        // The first Yes answers the "full" question. The second confirms clearing the palette.
        f.fakes.prompter.answers = { PromptAnswer::Yes, PromptAnswer::Yes };
        Look(f.window).fraPal()->cmdAdd2->click();
        QCOMPARE(f.fakes.prompter.prompts.size(), 2);
        QCOMPARE(f.fakes.prompter.prompts[1].text,
            QStringLiteral("Do you want to create a new color palette? This will clear the current palette."));
        core::Palette expected = core::EmptyPalette();
        expected[0] = kRed;
        QCOMPARE(f.window.paletteModel().colors(), expected);
        QCOMPARE(f->windowTitle(), QStringLiteral("Tintwise Color Picker "));

        // Yes, then no to the new palette: Add asks again, and No ends it with nothing changed.
        f.window.paletteModel().set(core::DefaultPalette());
        f.fakes.prompter.clear();
        // Yes, then No to clearing, which leads back to the "full" question, answered No. That
        // makes three prompts and no change.
        f.fakes.prompter.answers = { PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::No };
        Look(f.window).fraPal()->cmdAdd1->click();
        QCOMPARE(f.fakes.prompter.prompts.size(), 3);
        QCOMPARE(f.window.paletteModel().colors(), core::DefaultPalette());
    }

    void editModeShowsTheHintAndAllowsDrops()
    {
        MainWindowFixture f;
        PaletteGrid* grid = Look(f.window).fraPal();
        // Outside edit mode the boxes refuse drops, and beginDrag gives nothing.
        QVERIFY(!grid->box(0)->acceptDrops());
        QVERIFY(!grid->beginDrag(3)); // no drag outside edit mode
        // The hint's icon comes with its first showing; the room the hidden button keeps is the same.
        const QSize room = grid->cmdPalHelp->sizeHint();
        const QPoint addAt = grid->cmdAdd1->pos();
        grid->chkEditPal->click();
        QVERIFY(grid->cmdPalHelp->isVisible());
        QVERIFY(!grid->cmdPalHelp->icon().isNull());
        QCOMPARE(grid->cmdPalHelp->sizeHint(), room);
        QCOMPARE(grid->cmdAdd1->pos(), addAt);
        QVERIFY(grid->box(39)->acceptDrops());
        grid->cmdPalHelp->click();
        QCOMPARE(f.fakes.prompter.texts(),
            QStringList { "Hint:\nRight-click on any color in the palette to begin editing.\n\nOR\n\nHold the left "
                          "mouse button down to drag a color from one color box to another in the color palette. "
                          "Release the left mouse button when the cursor is positioned over the desired color box." });
        QCOMPARE(f.fakes.prompter.prompts[0].icon, core::MessageIcon::Information);
        // After the hint box closes, focus returns to the edit checkbox.
        QCOMPARE(QApplication::focusWidget(), grid->chkEditPal);
        grid->chkEditPal->click();
        QVERIFY(grid->cmdPalHelp->isHidden());
        QVERIFY(!grid->box(0)->acceptDrops());
    }

    void dragOntoAnEmptyBoxMovesTheColour()
    {
        MainWindowFixture f;
        Look(f.window).fraPal()->chkEditPal->setChecked(true);
        core::Palette before = core::DefaultPalette();
        before[7] = core::kEmptyColor;
        f.window.paletteModel().set(before);
        // Box 7 was emptied above, so the colour moves from box 3 to box 7 without a prompt and
        // box 3 becomes empty.
        Drag(Look(f.window).fraPal(), 3, 7);
        core::Palette expected = before;
        expected[7] = before[3];
        expected[3] = core::kEmptyColor;
        QCOMPARE(f.window.paletteModel().colors(), expected);
        QVERIFY(f.fakes.prompter.prompts.isEmpty());
    }

    void dragOntoAFullBoxAsks_data()
    {
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<core::ColorValue>("sourceAfter");
        QTest::addColumn<core::ColorValue>("targetAfter");
        // grey is the default colour of box 3, the drag source. Box 32 starts as blue. Yes swaps
        // the two, No overwrites the target with the source's colour and keeps the source, and
        // Cancel leaves both as they were.
        const core::ColorValue grey = core::DefaultPalette()[3];
        QTest::newRow("yes swaps") << PromptAnswer::Yes << kBlue << grey;
        QTest::newRow("no copies") << PromptAnswer::No << grey << grey;
        QTest::newRow("cancel keeps both") << PromptAnswer::Cancel << grey << kBlue;
    }
    void dragOntoAFullBoxAsks()
    {
        QFETCH(PromptAnswer, answer);
        QFETCH(core::ColorValue, sourceAfter);
        QFETCH(core::ColorValue, targetAfter);
        MainWindowFixture f;
        Look(f.window).fraPal()->chkEditPal->setChecked(true);
        f.fakes.prompter.answers = { answer };
        Drag(Look(f.window).fraPal(), 3, 32);
        QCOMPARE(f.fakes.prompter.texts(),
            QStringList { "Do you want to swap these two colors?\n\nClicking No will result in this color being "
                          "replaced by the selected color.\n\nClick Cancel if you are not moving colors." });
        QCOMPARE(f.fakes.prompter.prompts[0].buttons, platform::PromptButtons::YesNoCancel);
        QCOMPARE(f.window.paletteModel().color(3), sourceAfter);
        QCOMPARE(f.window.paletteModel().color(32), targetAfter);
        // On Yes the swap passes the target's old colour through the "tmpmp" settings entry. The
        // other answers leave that entry unwritten.
        const QString scratch = f.fakes.settings.read(QStringLiteral("Main"), QStringLiteral("tmpmp"));
        QCOMPARE(scratch, answer == PromptAnswer::Yes ? QString::number(kBlue) : QString());
    }

    void swapDoesNotDependOnTheSettingsStore()
    {
        MainWindowFixture f;
        Look(f.window).fraPal()->chkEditPal->setChecked(true);
        // Every settings write fails here, yet the swap still completes, so the colour it carries
        // does not come back from the store.
        f.fakes.settings.setFailWrites(true);
        f.fakes.prompter.answers = { PromptAnswer::Yes };
        Drag(Look(f.window).fraPal(), 3, 32);
        QCOMPARE(f.window.paletteModel().color(3), kBlue);
        QCOMPARE(f.window.paletteModel().color(32), core::DefaultPalette()[3]);
    }

    void dropsThatMustNotActChangeNothing()
    {
        MainWindowFixture f;
        PaletteGrid* grid = Look(f.window).fraPal();
        grid->chkEditPal->setChecked(true);
        // A drop onto the source box asks nothing and changes nothing.
        Drag(grid, 3, 3); // onto itself
        Drag(grid, 3, 32, Qt::RightButton); // the right button was down at the drop
        // A second endDrag with no drag running must do nothing.
        grid->endDrag();
        // Text from elsewhere, or a box dropped with no drag of this grid running.
        QMimeData text;
        text.setText(QStringLiteral("255"));
        const std::unique_ptr<QMimeData> running = grid->beginDrag(5);
        // Text data from outside the grid is ignored even while this grid has its own drag
        // running.
        Deliver(grid->box(4), &text, Qt::NoButton);
        grid->endDrag();
        // Once endDrag has run, the ended drag's data dropped on a box changes nothing.
        Deliver(grid->box(6), running.get(), Qt::NoButton);
        grid->endDrag();
        QCOMPARE(grid->model().colors(), core::DefaultPalette());
        QVERIFY(f.fakes.prompter.prompts.isEmpty());
    }

    void editMenuActsOnTheColoursAsTheyWere()
    {
        MainWindowFixture f;
        PaletteGrid* grid = Look(f.window).fraPal();
        auto* menu = f->findChild<QMenu*>(QStringLiteral("mnuEP"));
        // Outside edit mode a right press opens no menu.
        Press(grid, 12, Qt::RightButton);
        QVERIFY(!menu->isVisible()); // only in edit mode
        grid->chkEditPal->setChecked(true);
        // Color #1 becomes red and Color #2 becomes blue, so each menu item's effect can be told
        // apart.
        f->setColor(QString::number(kRed), false);
        f->setColor(QString::number(kBlue), true);
        QSignalSpy history(&f.window.colors(), &WorkingColors::recorded);

        Press(grid, 12, Qt::RightButton);
        QVERIFY(menu->isVisible());
        // The press only opens the menu: the colours stay as they were, and nothing is recorded.
        QCOMPARE(Look(f.window).color(ColorSlot::Two), kBlue);
        // mnuEP1 stores Color #1 into the right-pressed box, 12.
        Look(f.window).action("mnuEP1")->trigger();
        QCOMPARE(grid->model().color(12), kRed);

        Press(grid, 13, Qt::RightButton);
        QCOMPARE(Look(f.window).color(ColorSlot::Two), kBlue);
        // mnuEP2 stores Color #2 into box 13, the box pressed last.
        Look(f.window).action("mnuEP2")->trigger();
        QCOMPARE(grid->model().color(13), kBlue);
        QVERIFY(history.isEmpty());
        // Setting Color #2 to the colour it already has and triggering again still acts on box 13
        // and leaves blue there.
        f->setColor(QString::number(kBlue), true);
        Look(f.window).action("mnuEP2")->trigger();
        QCOMPARE(grid->model().color(13), kBlue);

        Press(grid, 14, Qt::RightButton);
        Look(f.window).action("mnuEPDel")->trigger();
        // mnuEPDel empties the right-pressed box.
        QVERIFY(grid->IsEmptyBox(14));
        menu->hide();
    }

    void rightButtonDuringADragOpensTheMenuAndDeleteDropsNothing()
    {
        MainWindowFixture f;
        PaletteGrid* grid = Look(f.window).fraPal();
        auto* menu = f->findChild<QMenu*>(QStringLiteral("mnuEP"));
        grid->chkEditPal->setChecked(true);
        QTest::mousePress(grid->box(3), Qt::LeftButton, {}, QPoint(8, 8));
        const std::unique_ptr<QMimeData> carried = grid->beginDrag(3);
        // The enter event carries the right button as well. The menu must wait until the drag
        // gives the pointer back.
        QDragEnterEvent over(QPoint(8, 8), Qt::MoveAction, carried.get(), Qt::LeftButton | Qt::RightButton, {});
        QCoreApplication::sendEvent(grid->box(7), &over);
        QVERIFY(!menu->isVisible()); // never while the drag holds the pointer
        Deliver(grid->box(7), carried.get(), Qt::NoButton);
        grid->endDrag();
        // Once the drag ends, the menu opens for the box the drag ended over.
        QVERIFY(menu->isVisible());
        // Delete acts on box 7, the drop target. The drop itself moved nothing, so source box 3
        // keeps its colour.
        Look(f.window).action("mnuEPDel")->trigger();
        menu->hide();
        core::Palette expected = core::DefaultPalette();
        expected[7] = core::kEmptyColor;
        QCOMPARE(grid->model().colors(), expected);
        QVERIFY(f.fakes.prompter.prompts.isEmpty());
    }
};

// QTEST_MAIN makes the application and runs every private slot of this class as a test.
QTEST_MAIN(PaletteGridTest)
#include "PaletteGridTest.moc"
