/*
 * Holds one fake per main-window service, so a test builds them once, hands services() to the
 * window, and then sets or reads each fake's fields to steer and observe it. The settings store is
 * the memory-only one from tw::platform.
 */
#pragma once
#include "mainwindow/Services.h"
#include "tests/fakes/FakeClipboard.h"
#include "tests/fakes/FakeColorDialog.h"
#include "tests/fakes/FakeDesktopIntegration.h"
#include "tests/fakes/FakeDisplayProfiles.h"
#include "tests/fakes/FakeFileDialogs.h"
#include "tests/fakes/FakePrompter.h"
#include "tests/fakes/FakeScreen.h"
#include "tests/fakes/FakeScreenshotPortal.h"
#include "tests/fakes/FakeSystemColors.h"
#include "tests/fakes/FakeTray.h"
#include "tests/fakes/MemorySettingsStore.h"

namespace tw::test {

// One set of fakes for every service the main window takes.
struct FakeServices {
    FakePrompter prompter;
    FakeSystemColors systemColors;
    platform::MemorySettingsStore settings;
    FakeClipboard clipboard;
    FakeScreen screen;
    FakeFileDialogs fileDialogs;
    FakeTray tray;
    FakeColorDialog colorDialog;
    FakeFileAssociations associations;
    FakeShell shell;
    FakeScreenshotPortal portal;
    FakeDisplayProfiles displayProfiles;

    // Each call builds a Services from these same members. The braced list must follow the order
    // in which Services takes its services.
    Services services()
    {
        return { prompter, systemColors, settings, clipboard, screen, fileDialogs, tray, colorDialog, associations,
            shell, portal, displayProfiles };
    }
};

} // namespace tw::test
