#pragma once
#include "platform/DesktopIntegration.h"

#include <QTimer>
#include <QUrl>

namespace tw::test {

// The desktop's registration of the two document types, as flags a test sets and reads.
struct FakeFileAssociations : platform::FileAssociations {
    bool writable = true;
    bool colorRegistered = true;
    bool paletteRegistered = true;
    bool colorIcon = true;
    bool paletteIcon = true;
    // What install() and remove() answer when it is not empty: "path: reason".
    QString failure;
    int installs = 0;
    int removals = 0;
    // A registration another copy of the program wrote, which repairRegistration() mends.
    bool otherCopysRegistration = false;

    bool canRegister() const override { return writable; }
    bool registered(platform::DocumentType type) const override
    {
        return type == platform::DocumentType::Color ? colorRegistered : paletteRegistered;
    }
    bool iconPresent(platform::DocumentType type) const override
    {
        return type == platform::DocumentType::Color ? colorIcon : paletteIcon;
    }
    platform::Done install() override
    {
        ++installs;
        if (failure.isEmpty())
            colorRegistered = paletteRegistered = colorIcon = paletteIcon = true;
        if (failure.isEmpty())
            return {};
        return platform::Failure { {}, failure };
    }
    platform::Done remove() override
    {
        ++removals;
        if (failure.isEmpty())
            colorRegistered = paletteRegistered = colorIcon = paletteIcon = false;
        if (failure.isEmpty())
            return {};
        return platform::Failure { {}, failure };
    }
    platform::Done repairRegistration() override
    {
        if (!otherCopysRegistration)
            return {};
        otherCopysRegistration = false;
        return install();
    }
};

// The program's own files and the desktop's programs: paths a test chooses, the addresses opened recorded.
struct FakeShell : platform::Shell {
    QString program = QStringLiteral("/home/user/bin/tintwise-color-picker");
    bool bySystem = false;
    QString manual = QStringLiteral("/home/user/bin/Help.html");
    QString settings = QStringLiteral("/home/user/.config/tintwise-color-picker");
    bool browserWorks = true;
    // The opener starts and then says that nothing could show the address.
    bool openerFails = false;
    bool systemTool = false;
    QList<QUrl> opened;
    // What shippedFiles() answers: the files there as the program shipped them.
    QStringList shipped;
    QStringList removed;
    QStringList removedFolders;
    int systemToolStarts = 0;

    QString programPath() const override { return program; }
    bool installedBySystem() const override { return bySystem; }
    QString manualPath() const override { return manual; }
    QString settingsFolder() const override { return settings; }
    void openUrl(const QUrl& url, std::function<void()> failed) override
    {
        opened.append(url);
        if (!browserWorks)
            failed();
        // As the real opener does, later.
        else if (openerFails)
            QTimer::singleShot(0, failed);
    }
    bool startSystemInformation() override
    {
        ++systemToolStarts;
        return systemTool;
    }
    QStringList shippedFiles() const override { return shipped; }
    platform::Done removeShippedFile(const QString& path) override
    {
        if (!shipped.contains(path))
            return platform::Failure { path, QStringLiteral("not shipped") };
        removed.append(path);
        return {};
    }
    platform::Done removeFile(const QString& path) override
    {
        removed.append(path);
        return {};
    }
    platform::Done removeToolkitSettings() override { return removeFile(settings + QStringLiteral("/QtProject.conf")); }
    void removeEmptyFolder(const QString& path) override { removedFolders.append(path); }
    QStringList systemReport() const override
    {
        return { QStringLiteral("Tintwise Color Picker 1.0.0"), QStringLiteral("Platform plugin: offscreen") };
    }
};

} // namespace tw::test
