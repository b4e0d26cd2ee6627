#pragma once
#include "history/ColorHistory.h"

#include <QObject>

class QAction;

namespace tw::platform {
class Prompter;
}

namespace tw {

class SettingsWrites;
class Options;
class WorkingColors;

// Keeps the colour history: every colour the working colours ask to record becomes its newest entry, and
// "Color &History..." opens the history window. A history that cannot be written is reported once.
class HistoryRecorder : public QObject {
    Q_OBJECT
public:
    struct Menu {
        QAction* mnuHistory;
    };
    // The history window stands on top as the main window does (Option::OnTop).
    HistoryRecorder(WorkingColors& colors, const Options& options, platform::SettingsStore& settings,
        SettingsWrites& writes, platform::Prompter& prompter, Menu menu, QWidget& window);

    ColorHistory& history() { return m_history; }
    void openWindow();

private:
    WorkingColors& m_colors;
    const Options& m_options;
    ColorHistory m_history;
    SettingsWrites& m_writes;
    platform::Prompter& m_prompter;
    Menu m_menu;
    QWidget& m_window;
};

} // namespace tw
