/*
 * Holds the four palette commands of the File menu. New and default palette each ask for
 * confirmation, replace the grid and clear the current file name. Open reads a .tcpp file through
 * AskAndRead and parses it as a palette, and Save As builds the palette text and writes it through
 * AskAndSave. The current file name changes only after an open or save succeeds, so the caption
 * follows the file on disk.
 */
#include "files/PaletteFiles.h"

#include "core/PaletteText.h"
#include "files/CurrentFile.h"
#include "files/EncodedFile.h"
#include "model/Palette.h"
#include "platform/FileDialogs.h"
#include "widgets/Buttons.h"
#include "widgets/Prompts.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>

namespace tw {

namespace {
    FileKind Kind()
    {
        return { QCoreApplication::translate("PaletteFiles", "Tintwise Color Picker Palette (*.tcpp)"),
            QStringLiteral("*.tcpp") };
    }
} // namespace

PaletteFiles::PaletteFiles(
    Palette& palette, CurrentFile& currentFile, Menu menu, FileServices services, QWidget& window)
    : QObject(&window)
    , m_palette(palette)
    , m_currentFile(currentFile)
    , m_services(services)
    , m_window(window)
    , m_random(core::SystemUnitRandom())
{
    setObjectName(QStringLiteral("paletteFiles"));
    EnableCommand(menu.mnuPNew, this, [this] { newPalette(); });
    EnableCommand(menu.mnuPD, this, [this] { openDefaultPalette(); });
    EnableCommand(menu.mnuPO, this, [this] { openPalette(); });
    EnableCommand(menu.mnuPS, this, [this] { savePaletteAs(); });
}

bool PaletteFiles::confirm(const QString& question)
{
    // True only when the user answers yes; any other answer leaves the palette as it is.
    return AskYesNo(m_services.prompter, &m_window, question);
}

void PaletteFiles::newPalette()
{
    if (!confirm(tr("Do you want to create a new color palette? This will clear the current palette.")))
        return;
    m_palette.set(core::EmptyPalette());
    // A cleared name gives the bare caption, and Save As then offers no default name.
    m_currentFile.setName({});
}

void PaletteFiles::openDefaultPalette()
{
    if (!confirm(tr("Do you want to load the default color palette? This will clear the current palette.")))
        return;
    m_palette.set(core::DefaultPalette());
    m_currentFile.setName({});
}

void PaletteFiles::openPalette()
{
    QString path;
    const std::optional<std::string> plain = AskAndRead(m_services, m_window, tr("Open Color Palette"), Kind(), path);
    if (!plain)
        return;
    // The empty string of a file holding no encoded text also ends up at the refusal below.
    const std::optional<core::Palette> palette = core::ParsePaletteText(*plain);
    if (!palette) {
        Tell(m_services.prompter, &m_window, tr("This is not a valid color palette and it cannot be read"),
            core::MessageIcon::Exclamation);
        return;
    }
    m_palette.set(*palette);
    m_currentFile.setName(QFileInfo(path).fileName());
}

void PaletteFiles::savePaletteAs()
{
    const QString current = m_currentFile.name();
    // Only a palette file's name is offered, ignoring case; a colour file's ".tcpc" name is not.
    const QString defaultName = current.toLower().endsWith(QStringLiteral(".tcpp")) ? current : QString();
    QString path;
    // The text is built from the grid as it is at the moment of saving.
    if (AskAndSave(m_services, m_window, tr("Save Color Palette"), Kind(), defaultName,
            core::BuildPaletteText(m_palette.colors()), m_random, path))
        m_currentFile.setName(QFileInfo(path).fileName());
}

} // namespace tw
