/*
 * Connects the four Help menu actions to the manual, the update page, the About box and the
 * uninstaller, and reports problems through the prompter over the main window. Browser opens go
 * through openInBrowser, whose failure callback holds a QPointer and so does nothing once this
 * object is gone. showAbout builds an AboutBox from the same services and gives it openManual as
 * its manual link. uninstall asks twice, checks write access, then removes the associations,
 * settings, toolkit settings, the manual and its pictures, and the program file, gathers the
 * failures into one message and emits uninstalled at the end.
 */
#include "integration/HelpCommands.h"

#include "integration/AboutBox.h"
#include "model/Options.h"
#include "platform/DesktopIntegration.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "widgets/Buttons.h"
#include "widgets/Prompts.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace tw {

namespace {

    using platform::PromptAnswer;
    using platform::PromptButtons;

    constexpr const char* kNotAllowed = QT_TRANSLATE_NOOP("HelpCommands",
        "You must run Tintwise Color Picker as an administrator to uninstall it. You are NOT running as an "
        "administrator.");
    constexpr const char* kInstalledBySystem = QT_TRANSLATE_NOOP("HelpCommands",
        "This program was installed by the system's package manager. As a result, you must use the "
        "package manager to uninstall it, for example with \"sudo apt remove "
        "tintwise-color-picker\", or by removing Tintwise Color Picker in your desktop's software "
        "centre.");
    constexpr const char* kNothingAffected
        = QT_TRANSLATE_NOOP("HelpCommands", "This will not affect the rest of the uninstall process.");

    // The wait cursor for as long as the uninstaller works.
    class WaitCursor {
    public:
        // Pushes the override cursor on construction and pops it on destruction, so every way out
        // of the scope restores the cursor; copying is deleted so that each push is matched by
        // exactly one pop.
        WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
        ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
        WaitCursor(const WaitCursor&) = delete;
        WaitCursor& operator=(const WaitCursor&) = delete;
    };

} // namespace

// Owned by the window; options is held by reference and has to outlive this object.
HelpCommands::HelpCommands(const Options& options, Services services, Menu menu, QWidget& window)
    : QObject(&window)
    , m_services(services)
    , m_options(options)
    , m_menu(menu)
    , m_window(window)
{
    setObjectName(QStringLiteral("helpCommands"));
    EnableCommand(menu.mnuTips, this, [this] { openManual(); });
    EnableCommand(menu.mnuCheck, this, [this] { checkForUpdates(); });
    EnableCommand(menu.mnuAbout, this, [this] { showAbout(); });
    EnableCommand(menu.mnuUninstall, this, [this] { uninstall(); });
}

void HelpCommands::tell(const QString& text, core::MessageIcon icon)
{
    Tell(m_services.prompter, &m_window, text, icon);
}

void HelpCommands::openInBrowser(const QUrl& url, const QString& failure)
{
    const QPointer<HelpCommands> self(this);
    // The opener may report a failure after this object is gone; the QPointer then turns the
    // callback into a no-op.
    m_services.shell.openUrl(url, [self, failure] {
        if (self)
            self->tell(failure, core::MessageIcon::Exclamation);
    });
}

void HelpCommands::openManual()
{
    // QFileInfo::isFile is false both for a missing path and for a folder, and either case is told
    // together with the path.
    const QString manual = m_services.shell.manualPath();
    // Said plainly rather than nothing happening at all.
    if (!QFileInfo(manual).isFile())
        tell(tr("Tintwise Color Picker Help file could not be found: ") + manual, core::MessageIcon::Exclamation);
    else
        openInBrowser(
            QUrl::fromLocalFile(manual), tr("The browser could not be started to show the manual: ") + manual);
}

void HelpCommands::checkForUpdates()
{
    const platform::Prompt question { tr("Your computer must be connected to the Internet to check for "
                                         "updates.\n\nClick OK to check for updates on the Tintwise Color "
                                         "Picker web site.\n\nNote: You should check for updates once per "
                                         "month."),
        QString::fromLatin1(kAppTitle), core::MessageIcon::Information, PromptButtons::OkCancel, PromptAnswer::Ok };
    // Anything but OK, including closing the box, stops here.
    if (m_services.prompter.ask(&m_window, question) != PromptAnswer::Ok)
        return;
    const QString version = QCoreApplication::applicationVersion();
    // Only the first two parts of the version are sent: "2.3.1" gives "2.3", and a one-part
    // version such as "2" is sent whole.
    const QString page
        = AboutBox::projectPage() + QStringLiteral("update?version=") + version.section(QLatin1Char('.'), 0, 1);
    openInBrowser(QUrl(page), tr("The browser could not be started to open ") + page + QLatin1Char('.'));
}

void HelpCommands::showAbout()
{
    // A modal box on the stack; its manual link calls back into openManual, so missing-manual
    // handling stays in one place.
    AboutBox box({ m_services.shell, m_services.prompter, m_services.clipboard, [this] { openManual(); } }, &m_window);
    // Takes the main window's on-top setting, so the box is not hidden beneath that window.
    const bool onTop = m_options.isOn(Option::OnTop);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    box.exec();
    // The main window takes back its place on top.
    if (onTop) {
        // After the box closes, the main window is raised and activated again.
        m_window.raise();
        m_window.activateWindow();
    }
}

void HelpCommands::uninstall()
{
    platform::Shell& shell = m_services.shell;
    // A system-installed copy is refused before any question is asked.
    if (shell.installedBySystem()) {
        tell(QCoreApplication::translate("HelpCommands", kInstalledBySystem), core::MessageIcon::Exclamation);
        return;
    }
    // Only the file name goes into the question; the full paths are listed below it.
    const QString programName = QFileInfo(shell.programPath()).fileName();
    // Only the files the program came with, where they still are as it shipped them: a file of the same name that
    // another program or the user put there stays, and so does anything a link leads to. The question names them.
    const QStringList shipped = shell.shippedFiles();
    const QString manual = shell.manualPath();
    // The program file first, then the shipped files, in the order the shell gives them.
    QStringList toRemove { shell.programPath() };
    toRemove << shipped;
    const platform::Prompt sure { tr("Are you sure you want to uninstall Tintwise Color Picker?\n\n"
                                     "Tintwise Color Picker will close to finalize the uninstallation "
                                     "process. Tintwise Color Picker's settings, file associations and its program "
                                     "file, %1, will be deleted, effectively removing any traces left by "
                                     "Tintwise Color Picker.")
                                      .arg(programName)
            + QStringLiteral("\n\n") + tr("These files will be removed:\n%1").arg(toRemove.join(u'\n')),
        QString::fromLatin1(kAppTitle), core::MessageIcon::Exclamation, PromptButtons::YesNo, PromptAnswer::No };
    // Only Yes goes on; No is given as the answer the prompt defaults to.
    if (m_services.prompter.ask(&m_window, sure) != PromptAnswer::Yes)
        return;
    const platform::Prompt closeOthers {
        tr("If you have any other programs open, please close them before continuing."), QString::fromLatin1(kAppTitle),
        core::MessageIcon::Information, PromptButtons::OkCancel, PromptAnswer::Ok
    };
    if (m_services.prompter.ask(&m_window, closeOthers) != PromptAnswer::Ok)
        return;
    // Both the registration and the program's own folder must be writable, or the uninstall would stop half way.
    const QFileInfo programFolder(QFileInfo(shell.programPath()).absolutePath());
    if (!m_services.associations.canRegister() || !programFolder.isWritable()) {
        tell(QCoreApplication::translate("HelpCommands", kNotAllowed), core::MessageIcon::Exclamation);
        return;
    }

    // Failures are collected so that the user sees them all in one message after the work is done.
    QStringList failures;
    {
        WaitCursor wait;
        // Order: associations, then settings, then the toolkit's own settings, then the settings
        // folder once it is empty.
        if (const auto removed = m_services.associations.remove(); !removed.ok())
            failures << removed.failure().text();
        if (const platform::Done removed = m_services.settings.removeAll(); !removed)
            failures << removed.failure().text();
        if (const auto gone = shell.removeToolkitSettings(); !gone.ok())
            failures << gone.failure().text();
        // The result is not checked, so a folder that cannot be removed adds no failure.
        shell.removeEmptyFolder(shell.settingsFolder());

        // A manual that is not among the shipped files is told as missing, not removed; these two
        // manual messages are shown at once and do not go into failures.
        if (!shipped.contains(manual)) {
            tell(tr("Tintwise Color Picker Help file could not be found. It is possible the file was moved, "
                    "renamed, or has already been deleted.\n\n")
                    + QCoreApplication::translate("HelpCommands", kNothingAffected),
                core::MessageIcon::Exclamation);
        } else if (const auto gone = shell.removeShippedFile(manual); !gone.ok()) {
            tell(tr("Tintwise Color Picker Help file could not be deleted. It is possible the file is open "
                    "right now or that it was moved, renamed, or has already been deleted.\n\n")
                    + QCoreApplication::translate("HelpCommands", kNothingAffected) + QStringLiteral("\n\n")
                    + gone.failure().text(),
                core::MessageIcon::Exclamation);
        }
        // The manual's pictures, whatever became of the manual, and their folder once it is empty.
        const QString manualFolder = QFileInfo(manual).absolutePath();
        QStringList folders;
        for (const QString& picture : shipped) {
            if (picture == manual)
                continue;
            if (const auto gone = shell.removeShippedFile(picture); !gone.ok())
                failures << gone.failure().text();
            const QString folder = QFileInfo(picture).absolutePath();
            if (folder != manualFolder && !folders.contains(folder))
                folders << folder;
        }
        // Folders are removed only after all their pictures have gone, so that each can be empty
        // by then.
        for (const QString& folder : folders)
            shell.removeEmptyFolder(folder);
        // Linux lets a running program remove its own file; it ends right after.
        if (const auto removed = shell.removeFile(shell.programPath()); !removed.ok())
            failures << removed.failure().text();
    }
    // Shown before the signal, but failures do not stop the program from ending.
    if (!failures.isEmpty())
        tell(tr("Tintwise Color Picker could not remove everything:\n") + failures.join(QLatin1Char('\n')),
            core::MessageIcon::Exclamation);
    // Emitted whatever failed, since the settings and registration are already gone by this point.
    Q_EMIT uninstalled();
}

} // namespace tw
