/*
 * Lays out the 40 palette boxes column by column, the two Add buttons and the Edit row, and sends
 * every change to the Palette model, repainting all boxes when it signals. A left or right press
 * takes a box's colour into Color #1 or #2. In edit mode a right press instead opens the edit
 * menu, whose items write into m_editTarget. A drag runs beginDrag, then the platform's drag,
 * during which dragOver and dropOn note buttons and target, then endDrag, which carries out the
 * remembered drop and opens any menu asked for meanwhile.
 */
#include "palette/PaletteGrid.h"

#include "model/Palette.h"
#include "model/WorkingColors.h"
#include "palette/PaletteBox.h"
#include "platform/ColorConversion.h"
#include "platform/SettingsKeys.h"
#include "widgets/Buttons.h"
#include "widgets/Prompts.h"
#include "widgets/SettingsWrites.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tw {

namespace {

    // Marks a drag that carries a palette box; the colour itself travels as text.
    const QString kBoxFormat = QStringLiteral("application/x-tintwise-palette-box");

    // Box i stands in column i / 5 and row i % 5, 24 pixels from column to column and 20 from row to row.
    constexpr int kColumnStep = 24;
    constexpr int kRowStep = 20;
    constexpr int kRows = 5;
    // With 40 boxes that gives 8 columns of 5, so box 12 sits in column 2, row 2, at (48, 40).
    constexpr int kColumns = core::kPaletteSize / kRows;

    std::size_t At(int index)
    {
        Q_ASSERT(index >= 0 && index < core::kPaletteSize);
        return static_cast<std::size_t>(index);
    }

} // namespace

PaletteGrid::PaletteGrid(WorkingColors& colors, Palette& palette, EditMenu menu, platform::Prompter& prompter,
    SettingsWrites& writes, QWidget& window, QWidget* focusOnAdd)
    : QGroupBox(tr("Color Palette"), &window)
    , m_colors(colors)
    , m_palette(palette)
    , m_menu(menu)
    , m_prompter(prompter)
    , m_writes(writes)
    , m_window(window)
    , m_focusOnAdd(focusOnAdd)
{
    setObjectName(QStringLiteral("fraPal"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);

    auto* boxes = new QWidget(this);
    boxes->setObjectName(QStringLiteral("picPalette"));
    // The area reaches the last box's corner plus its size: (8 - 1) * 24 + kSize wide and (5 - 1)
    // * 20 + kSize high.
    boxes->setFixedSize((kColumns - 1) * kColumnStep + PaletteBox::kSize, (kRows - 1) * kRowStep + PaletteBox::kSize);
    for (int i = 0; i < core::kPaletteSize; ++i) {
        auto* box = new PaletteBox(*this, i, boxes);
        box->move(kColumnStep * (i / kRows), kRowStep * (i % kRows));
        m_boxes[At(i)] = box;
    }
    // The boxes are painted once here, because changed() only fires on a later change.
    showPalette();
    connect(&m_palette, &Palette::changed, this, &PaletteGrid::showPalette);
    layout->addWidget(boxes, 0, Qt::AlignHCenter);

    auto* buttons = new QHBoxLayout;
    cmdAdd1 = new QPushButton(tr("Add Color #1"), this);
    cmdAdd1->setObjectName(QStringLiteral("cmdAdd1"));
    cmdAdd2 = new QPushButton(tr("Add Color #2"), this);
    cmdAdd2->setObjectName(QStringLiteral("cmdAdd2"));
    buttons->addWidget(cmdAdd1);
    buttons->addWidget(cmdAdd2);
    layout->addLayout(buttons);

    auto* editRow = new QHBoxLayout;
    chkEditPal = new QCheckBox(tr("Edit"), this);
    chkEditPal->setObjectName(QStringLiteral("chkEditPal"));
    chkEditPal->setToolTip(tr("Edit Palette"));
    cmdPalHelp = new QToolButton(this);
    cmdPalHelp->setObjectName(QStringLiteral("cmdPalHelp"));
    cmdPalHelp->setToolTip(tr("Hint"));
    cmdPalHelp->setAccessibleName(tr("Hint"));
    // The hint button keeps its room while hidden, so ticking "Edit" does not move the layout.
    QSizePolicy keepRoom = cmdPalHelp->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    cmdPalHelp->setSizePolicy(keepRoom);
    cmdPalHelp->setAutoRaise(true);
    editRow->addWidget(chkEditPal);
    editRow->addWidget(cmdPalHelp);
    editRow->addStretch();
    layout->addLayout(editRow);

    // Each item writes into m_editTarget, the box chosen when the menu opened, and reads the
    // working colour only when the item is chosen.
    EnableCommand(menu.mnuEP1, this, [this] { setEditTarget(m_colors.color(ColorSlot::One)); });
    EnableCommand(menu.mnuEP2, this, [this] { setEditTarget(m_colors.color(ColorSlot::Two)); });
    EnableCommand(menu.mnuEPDel, this, [this] {
        setEditTarget(core::kEmptyColor);
        // This is set after the box is emptied, and it makes drops ignored until the next
        // beginDrag clears it.
        m_deleteFlag = true;
    });

    connect(cmdAdd1, &QPushButton::clicked, this, [this] { addColor(ColorSlot::One); });
    connect(cmdAdd2, &QPushButton::clicked, this, [this] { addColor(ColorSlot::Two); });
    connect(chkEditPal, &QCheckBox::toggled, this, &PaletteGrid::onEditModeToggled);
    connect(cmdPalHelp, &QToolButton::clicked, this, &PaletteGrid::showHint);
    // Called directly because toggled does not fire for the initial unchecked state: the hint
    // starts hidden and drops start refused.
    onEditModeToggled(false);
}

PaletteGrid::~PaletteGrid() = default;

void PaletteGrid::showPalette()
{
    for (int i = 0; i < core::kPaletteSize; ++i)
        m_boxes[At(i)]->setColor(m_palette.color(i));
}

bool PaletteGrid::IsEmptyBox(int index) const
{
    return m_palette.isEmptyBox(index);
}

PaletteBox* PaletteGrid::box(int index) const
{
    return m_boxes[At(index)];
}

bool PaletteGrid::editMode() const
{
    return chkEditPal->isChecked();
}

void PaletteGrid::pressBox(int index, Qt::MouseButton button, QPoint globalPosition)
{
    // 1 left, 2 right, 4 middle: only a drag begun with the left button drops.
    m_buttonState = button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 4;
    // In edit mode a right press only remembers the box and opens the menu; it takes no colour.
    if (button == Qt::RightButton && editMode()) {
        m_editTarget = index;
        m_menu.mnuEP->popup(globalPosition);
        return;
    }
    // A middle or other press gets here and changes no colour.
    takeColor(index, button);
}

void PaletteGrid::takeColor(int index, Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        m_colors.take(ColorSlot::One, m_palette.color(index));
    else if (button == Qt::RightButton)
        m_colors.take(ColorSlot::Two, m_palette.color(index));
}

void PaletteGrid::addColor(ColorSlot slot)
{
    // The loop looks for an empty box again after New Color Palette. It ends once a box is filled,
    // when the user says No, or when no command is set.
    for (;;) {
        // The focus moves on each pass, before any question, but only when that widget is shown.
        if (m_focusOnAdd && m_focusOnAdd->isVisible())
            m_focusOnAdd->setFocus();
        if (const auto empty = core::FirstEmptyBox(m_palette.colors())) {
            m_palette.setColor(*empty, m_colors.color(slot));
            return;
        }
        if (!AskYesNo(m_prompter, &m_window,
                tr("Color Palette is full and no more colors can be added. You must start a new color palette. Do "
                   "you want to create a new color palette now?"))
            || !m_newPalette)
            return;
        // New Color Palette asks once more; whatever the answer, Add starts over.
        m_newPalette();
    }
}

void PaletteGrid::onEditModeToggled(bool on)
{
    // The style's icon comes from the icon theme, whose first look-up is slow: it is taken when the button is
    // first shown. The button's size follows its icon size, not its icon, so nothing moves.
    if (on && cmdPalHelp->icon().isNull())
        cmdPalHelp->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    cmdPalHelp->setVisible(on);
    // Drops are taken only while editing; acceptsDrop also checks editMode.
    for (PaletteBox* box : m_boxes)
        box->setAcceptDrops(on);
}

void PaletteGrid::showHint()
{
    chkEditPal->setFocus();
    Tell(m_prompter, &m_window,
        tr("Hint:\nRight-click on any color in the palette to begin editing.\n\nOR\n\nHold the left "
           "mouse button down to drag a color from one color box to another in the color palette. "
           "Release the left mouse button when the cursor is positioned over the desired color box."),
        core::MessageIcon::Information);
}

void PaletteGrid::dragFrom(int source)
{
    // Nothing comes back when not editing or when a drag already runs, and then no drag starts.
    std::unique_ptr<QMimeData> carried = beginDrag(source);
    if (!carried)
        return;
    PaletteBox* origin = box(source);
    // Qt deletes the drag object once the drag has ended.
    auto* drag = new QDrag(origin);
    drag->setMimeData(carried.release());
    // The drag image is a block of the box's size in the carried colour, held by its centre.
    QPixmap picture(origin->size());
    picture.fill(platform::ToQColor(m_dragColor));
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
    // exec blocks until the drag ends, with a move as the default. dragOver and dropOn run inside
    // it, and the drop itself waits for endDrag.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    endDrag();
}

std::unique_ptr<QMimeData> PaletteGrid::beginDrag(int source)
{
    if (!editMode() || m_dragging)
        return nullptr;
    // A new drag clears the Delete flag and any drop or menu left from a cancelled drag.
    m_deleteFlag = false;
    m_dragSource = source;
    m_dragColor = m_palette.color(source);
    m_pendingDrop.reset();
    m_menuAfterDrag = false;
    m_dragging = true;
    auto carried = std::make_unique<QMimeData>();
    // The colour travels as decimal text for other receivers, and the box format carries the
    // source index, such as "7".
    carried->setText(QString::number(m_dragColor));
    carried->setData(kBoxFormat, QByteArray::number(source));
    return carried;
}

bool PaletteGrid::acceptsDrop(const QMimeData* carried) const
{
    // A payload in the box format is refused when this grid is not running a drag.
    return m_dragging && editMode() && carried && carried->hasFormat(kBoxFormat);
}

void PaletteGrid::noteButtons(Qt::MouseButtons buttons)
{
    // A button that is up never resets the state; the right one wins when both are down.
    if (buttons & Qt::LeftButton)
        m_buttonState = 1;
    if (buttons & Qt::RightButton)
        m_buttonState = 2;
}

void PaletteGrid::dragOver(int target, Qt::MouseButtons buttons)
{
    noteButtons(buttons);
    if (m_buttonState == 2) {
        // No menu can open while the drag holds the pointer; it opens as soon as the drag is over.
        m_editTarget = target;
        m_menuAfterDrag = true;
    }
}

void PaletteGrid::dropOn(int target, Qt::MouseButtons buttons)
{
    if (!m_dragging)
        return;
    noteButtons(buttons);
    // Only the last box dropped on counts, and nothing changes until endDrag.
    m_pendingDrop = target;
}

void PaletteGrid::endDrag()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    // The pending drop is cleared before it runs, so a second endDrag does nothing.
    if (const std::optional<int> target = std::exchange(m_pendingDrop, std::nullopt))
        completeDrop(*target);
    // The menu opens at the pointer after any drop, for the box the right button was over.
    if (std::exchange(m_menuAfterDrag, false))
        m_menu.mnuEP->popup(QCursor::pos());
}

void PaletteGrid::completeDrop(int target)
{
    // A drop on its own box, after Delete, or while the right button was last seen does nothing.
    if (target == m_dragSource || m_deleteFlag || m_buttonState != 1)
        return;
    // Dragging box 3 onto empty box 9 puts its colour in 9 and empties 3.
    if (IsEmptyBox(target)) {
        core::Palette moved = m_palette.colors();
        moved[At(target)] = m_dragColor;
        moved[At(m_dragSource)] = core::kEmptyColor;
        // Both boxes change in one set(), so views see the move as a single change.
        m_palette.set(moved);
        return;
    }
    const platform::PromptAnswer answer = m_prompter.ask(&m_window,
        { tr("Do you want to swap these two colors?\n\nClicking No will result in this color being replaced by the "
             "selected color.\n\nClick Cancel if you are not moving colors."),
            QString::fromLatin1(kAppTitle), core::MessageIcon::Question, platform::PromptButtons::YesNoCancel,
            platform::PromptAnswer::Yes });
    // Yes swaps the colours, No overwrites the target and leaves the source as it is, and any
    // other answer changes nothing.
    if (answer == platform::PromptAnswer::Yes) {
        const core::ColorValue replaced = m_palette.color(target);
        // "tmpmp" keeps the last swapped colour; the swap itself does not depend on the store, so a settings
        // file that cannot be written never costs the user a colour.
        m_writes.write(keys::kMain, keys::kSwapped, QString::number(replaced));
        core::Palette swapped = m_palette.colors();
        swapped[At(target)] = m_dragColor;
        swapped[At(m_dragSource)] = replaced;
        m_palette.set(swapped);
    } else if (answer == platform::PromptAnswer::No) {
        // The source keeps its colour, so this is a copy.
        m_palette.setColor(target, m_dragColor);
    }
}

void PaletteGrid::setEditTarget(core::ColorValue value)
{
    // This acts on the box remembered at the right press, or at the last dragOver with the right
    // button down.
    m_palette.setColor(m_editTarget, value);
}

} // namespace tw
