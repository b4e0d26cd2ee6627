#pragma once
#include "core/Messages.h"

#include <QObject>
#include <QStringList>

class QUrl;

class QAction;
class QWidget;

namespace tw {

class Options;

namespace platform {
    class Clipboard;
    class FileAssociations;
    class Prompter;
    class SettingsStore;
    class Shell;
} // namespace platform

// The Help menu: the manual in the browser, the update page, the About box and the uninstaller.
class HelpCommands : public QObject {
    Q_OBJECT
public:
    struct Menu {
        QAction* mnuTips;
        QAction* mnuCheck;
        QAction* mnuAbout;
        QAction* mnuUninstall;
    };
    struct Services {
        platform::Shell& shell;
        platform::FileAssociations& associations;
        platform::SettingsStore& settings;
        platform::Prompter& prompter;
        platform::Clipboard& clipboard;
    };
    // The About box stands on top as the main window does (Option::OnTop).
    HelpCommands(const Options& options, Services services, Menu menu, QWidget& window);

    void openManual();
    void checkForUpdates();
    void showAbout();
    void uninstall();

Q_SIGNALS:
    // Everything of the program is gone: it ends now, without writing its settings again.
    void uninstalled();

private:
    void tell(const QString& text, core::MessageIcon icon);
    // Opens the address in the browser; failure, also one the opener reports a moment later, is told.
    void openInBrowser(const QUrl& url, const QString& failure);

    Services m_services;
    const Options& m_options;
    Menu m_menu;
    QWidget& m_window;
};

} // namespace tw
