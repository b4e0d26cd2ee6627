/*
 * Connects the colour history to the main window. Each value that WorkingColors reports through
 * recorded is written to the history at once, and SettingsWrites::check receives the outcome. The
 * history menu command opens a modal history window built from the stored list.
 */
#include "history/HistoryRecorder.h"

#include "history/HistoryWindow.h"
#include "model/Options.h"
#include "model/WorkingColors.h"
#include "widgets/Buttons.h"
#include "widgets/SettingsWrites.h"

#include <QAction>

namespace tw {

HistoryRecorder::HistoryRecorder(WorkingColors& colors, const Options& options, platform::SettingsStore& settings,
    SettingsWrites& writes, platform::Prompter& prompter, Menu menu, QWidget& window)
    : QObject(&window)
    , m_colors(colors)
    , m_options(options)
    , m_history(settings)
    , m_writes(writes)
    , m_prompter(prompter)
    , m_menu(menu)
    , m_window(window)
{
    setObjectName(QStringLiteral("historyRecorder"));
    // The slot is ignored, so colours recorded for either working colour go into one shared list.
    connect(&colors, &WorkingColors::recorded, this,
        [this](ColorSlot, core::ColorValue value) { m_writes.check(m_history.record(value)); });
    EnableCommand(menu.mnuHistory, this, [this] { openWindow(); });
}

void HistoryRecorder::openWindow()
{
    // The option is read at each opening, so a change of Always on Top takes effect with the next
    // window.
    const bool onTop = m_options.isOn(Option::OnTop);
    HistoryWindow::showFor(m_colors, m_history, m_writes, m_prompter, onTop, m_window);
}

} // namespace tw
