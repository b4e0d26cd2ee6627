/*
 * Shows the stored colour history as a fixed-size dialog of numbered swatches. The entries are
 * read once, when the dialog is built, and kept in m_entries. The boxes and the clicks they answer
 * use that snapshot, not the live settings, and only a successful clearing changes it. A left or
 * right click hands an entry to working colour one or two. Clear History asks first, clears the
 * settings section and only then empties the boxes. showFor creates the window as modal and
 * deleted when it closes.
 */
#include "history/HistoryWindow.h"

#include "model/WorkingColors.h"
#include "platform/Prompter.h"
#include "widgets/Prompts.h"
#include "widgets/SettingsWrites.h"
#include "widgets/Swatch.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tw {

namespace {

    // Swatches fill rows of five, and each column takes two grid columns, the number and then the
    // box. Entry 7 (index 6), for example, lands in row 1, grid columns 2 and 3.
    constexpr int kColumns = 5;

} // namespace

HistoryWindow::HistoryWindow(WorkingColors& colors, ColorHistory& history, SettingsWrites& writes,
    platform::Prompter& prompter, bool alwaysOnTop, QWidget& window)
    : QDialog(&window)
    , m_colors(colors)
    , m_history(history)
    , m_writes(writes)
    , m_prompter(prompter)
    , m_entries(history.entries())
{
    setObjectName(QStringLiteral("frmHistory"));
    setWindowTitle(tr("Color History"));
    if (alwaysOnTop)
        setWindowFlag(Qt::WindowStaysOnTopHint);

    auto* layout = new QVBoxLayout(this);
    // SetFixedSize gives the dialog the size its contents ask for and keeps the user from resizing
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    lblHeading = new QLabel(tr("Displays recently used colors for Color #1 and Color #2:"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    layout->addWidget(lblHeading);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);
    for (std::size_t index = 0; index < picHistory.size(); ++index) {
        const int row = static_cast<int>(index) / kColumns;
        const int column = static_cast<int>(index) % kColumns;
        auto* number = new QLabel(QString::number(index + 1), this);
        number->setObjectName(QStringLiteral("lblNumber%1").arg(index));
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* box = new Swatch(this);
        box->setObjectName(QStringLiteral("picHistory%1").arg(index));
        box->setAccessibleName(tr("History color %1").arg(index + 1));
        box->setFixedSize(kBoxSize, kBoxSize);
        // An empty slot shows core::kEmptyColor, while m_entries still records it as empty, and
        // that record is what choose() checks.
        box->setColor(m_entries[index].value_or(core::kEmptyColor));
        grid->addWidget(number, row, column * 2);
        grid->addWidget(box, row, column * 2 + 1);
        // index is captured by value, so each box reports its own slot.
        connect(box, &Swatch::pressed, this, [this, index](Qt::MouseButton button) { choose(index, button); });
        picHistory[index] = box;
    }
    layout->addLayout(grid);

    lblHint = new QLabel(
        tr("Hint: Left-click a color to assign it as Color #1, right-click a color to assign it as Color #2"), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setWordWrap(true);
    layout->addWidget(lblHint);

    Command1 = new QPushButton(tr("Clear History"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Without auto-default, focus on this button does not make Enter clear the history.
    Command1->setAutoDefault(false);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    connect(Command1, &QPushButton::clicked, this, &HistoryWindow::clearHistory);

    // Closing gives the main window back its place on top.
    if (alwaysOnTop)
        connect(this, &QDialog::finished, &window, &QWidget::raise);
}

HistoryWindow* HistoryWindow::showFor(WorkingColors& colors, ColorHistory& history, SettingsWrites& writes,
    platform::Prompter& prompter, bool alwaysOnTop, QWidget& window)
{
    auto* dialog = new HistoryWindow(colors, history, writes, prompter, alwaysOnTop, window);
    // The dialog frees itself when it closes, so the returned pointer must not be used after that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->show();
    return dialog;
}

void HistoryWindow::choose(std::size_t index, Qt::MouseButton button)
{
    // A box without an entry holds no colour to give.
    if (!m_entries[index])
        return;
    // Any other button, such as the middle one, does nothing.
    if (button == Qt::LeftButton)
        m_colors.take(ColorSlot::One, *m_entries[index]);
    else if (button == Qt::RightButton)
        m_colors.take(ColorSlot::Two, *m_entries[index]);
}

void HistoryWindow::clearHistory()
{
    if (!AskYesNo(m_prompter, this, tr("Are you sure you want to clear the Color History?")))
        return;
    if (const platform::Done cleared = m_history.clear(); !cleared) {
        // The entries are still stored: showing the boxes empty would report a clearing that did not happen.
        Tell(m_prompter, this, tr("The Color History could not be cleared: %1").arg(cleared.failure().text()),
            core::MessageIcon::Exclamation);
        return;
    }
    // This runs only after the store reported success, so the snapshot and the boxes match the
    // settings again.
    m_entries = {};
    for (Swatch* box : picHistory)
        box->setColor(core::kEmptyColor);
}

} // namespace tw
