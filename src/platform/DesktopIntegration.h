#pragma once
#include "platform/Result.h"

#include <QString>
#include <QStringList>

#include <functional>

class QUrl;

namespace tw::platform {

enum class DocumentType { Color, Palette };

// The desktop's knowledge of the two document types: which program opens them and with which icons. Per user,
// in the user's data folder.
class FileAssociations {
public:
    virtual ~FileAssociations() = default;
    // Registering needs only the per-user data folder to be writable.
    virtual bool canRegister() const = 0;
    // True when the desktop opens the type with this program, through a per-user registration for this very
    // program file or through one installed with the system.
    virtual bool registered(DocumentType type) const = 0;
    virtual bool iconPresent(DocumentType type) const = 0;
    // Writes the icons, the MIME package, the desktop entry and the default-handler lines; registering twice
    // changes nothing. The desktop's caches are refreshed when their tools are installed.
    virtual Done install() = 0;
    // Removes exactly what install() adds.
    virtual Done remove() = 0;
    // A per-user registration another copy of the program wrote (a build tree, an older download) would open the
    // files with that copy, also after it is gone: where the system registers this program it is removed, so the
    // system's takes over, and otherwise it is written again for this program. Nothing changes when the
    // registration is this program's, the user's own, or absent.
    virtual Done repairRegistration() = 0;
};

// The program's own files and the desktop's programs, as the Help menu needs them.
class Shell {
public:
    virtual ~Shell() = default;
    virtual QString programPath() const = 0;
    // True when the program belongs to the system (installed by the package manager under /usr), which then
    // also removes it.
    virtual bool installedBySystem() const = 0;
    // The manual beside the program, or in the installed data folder; where it is looked for first when
    // there is none.
    virtual QString manualPath() const = 0;
    // The folder of the settings file.
    virtual QString settingsFolder() const = 0;
    // Shows the address in the desktop's program for it. failed runs when it cannot be shown: at once when no opener
    // could be started, or when the opener says soon after that nothing could show it (no browser installed).
    virtual void openUrl(const QUrl& url, std::function<void()> failed) = 0;
    // Starts the desktop's system information tool; false when none is installed.
    virtual bool startSystemInformation() = 0;
    // The manual and its pictures where they are as the program shipped them: regular files of the shipped content,
    // reached from the manual's folder without a symbolic link. A file of the same name with other content belongs
    // to someone else and is not listed. The manual first.
    virtual QStringList shippedFiles() const = 0;
    // Removes one of those, only while it still is as shipped; the reason otherwise.
    virtual Done removeShippedFile(const QString& path) = 0;
    // Removes one file; the reason when that failed.
    virtual Done removeFile(const QString& path) = 0;
    // Removes what the toolkit keeps for the program beside its settings (the file dialogs' recent folders), where
    // there is any; the reason when that failed.
    virtual Done removeToolkitSettings() = 0;
    // Removes a folder only when it is empty (never the folder a link leads to).
    virtual void removeEmptyFolder(const QString& path) = 0;
    // What a bug report needs: versions, platform plugin, session type, screens and their scales.
    virtual QStringList systemReport() const = 0;
};

} // namespace tw::platform
