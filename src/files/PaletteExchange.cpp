/*
 * Imports a palette written in another program's format into the grid, and exports the grid in the
 * format its file name's extension picks. Import reads raw bytes up to the palette limit, parses
 * them with ReadPaletteFile and fits the entries to the grid. It then keeps the fitted names
 * together with the colours they named, and export writes a name only for a box that still holds
 * that colour. Each failure is told, and the palette is changed only when an import succeeds.
 */
#include "files/PaletteExchange.h"

#include "files/EncodedFile.h"
#include "model/Palette.h"
#include "platform/FileDialogs.h"
#include "widgets/Buttons.h"
#include "widgets/Prompts.h"

#include <QAction>
#include <QFileInfo>

namespace tw {

PaletteExchange::PaletteExchange(Palette& palette, Menu menu, FileServices services, QWidget& window)
    : QObject(&window)
    , m_palette(palette)
    , m_services(services)
    , m_window(window)
{
    setObjectName(QStringLiteral("paletteExchange"));
    // Until an import, a box matches m_named only while it is empty, and it then takes m_names'
    // default entry.
    m_named = core::EmptyPalette();
    EnableCommand(menu.mnuPI, this, [this] { importPalette(); });
    EnableCommand(menu.mnuPE, this, [this] { exportPalette(); });
}

void PaletteExchange::importPalette()
{
    const QString path = m_services.fileDialogs.getOpenFileName(&m_window, tr("Import Palette"),
        tr("Palettes (*.gpl *.ase *.hex *.txt);;All Files (*)"), QStringLiteral("*.gpl *.ase *.hex *.txt"));
    if (path.isEmpty())
        return;
    const platform::Result<std::optional<QByteArray>> read
        = ReadFileBytes(path, static_cast<qint64>(core::kMaxPaletteFileBytes));
    if (!read) {
        Tell(m_services.prompter, &m_window, ReadFailedMessage(read.failure()));
        return;
    }
    const QString fileName = QFileInfo(path).fileName();
    // ReadFileBytes returns no bytes only when the file is larger than the limit.
    if (!read.value()) {
        Tell(m_services.prompter, &m_window, tr("The file is too large to be a palette:\n%1").arg(path),
            core::MessageIcon::Exclamation);
        return;
    }
    const QByteArray& bytes = *read.value();
    const core::PaletteRead palette
        = core::ReadPaletteFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
            QFile::encodeName(fileName).toStdString());
    if (!palette.palette) {
        // The parser's reason, followed by the path on a line of its own.
        Tell(m_services.prompter, &m_window, MessageText(palette.error) + QLatin1Char('\n') + path,
            core::MessageIcon::Exclamation);
        return;
    }
    const core::FittedPalette fitted = core::FitToPalette(palette.palette->entries);
    m_palette.set(fitted.palette);
    // Names and colours are taken from the fitted palette, so export compares against what was put
    // into the grid, not against the file's raw entries.
    m_names = fitted.names;
    m_named = fitted.palette;

    QStringList notes;
    for (const core::Message& note : palette.palette->notes)
        notes.push_back(MessageText(note));
    // One left out and several left out each get their own wording; none left out adds no note.
    if (fitted.leftOut == 1)
        notes.push_back(tr("The palette holds 40 colors: 1 color of %1 was left out.").arg(fileName));
    else if (fitted.leftOut > 1)
        notes.push_back(
            tr("The palette holds 40 colors: %1 colors of %2 were left out.").arg(fitted.leftOut).arg(fileName));
    // The parser's notes come first and the left-out count last, separated by blank lines; with no
    // notes nothing is shown.
    if (!notes.isEmpty())
        Tell(m_services.prompter, &m_window, notes.join(QStringLiteral("\n\n")), core::MessageIcon::Information);
}

void PaletteExchange::exportPalette()
{
    QString path = m_services.fileDialogs.getSaveFileName(&m_window, tr("Export Palette"),
        tr("GIMP Palette (*.gpl);;Adobe Swatch Exchange (*.ase);;CSS Custom Properties (*.css);;"
           "Design Tokens (*.json);;Hex Codes (*.hex)"),
        QStringLiteral("*.gpl"), QString());
    if (path.isEmpty())
        return;
    std::optional<core::PaletteFormat> format
        = core::PaletteFormatForFileName(QFile::encodeName(QFileInfo(path).fileName()).toStdString());
    if (!format) {
        // A name without a palette's extension is saved as a GIMP palette, which most programs read.
        format = core::PaletteFormat::Gpl;
        // For example, "colors" is saved as "colors.gpl".
        path += QStringLiteral(".gpl");
    }
    // A name goes only with the colour it was imported with.
    core::PaletteNames names;
    const core::Palette& colors = m_palette.colors();
    // A box whose colour was changed or moved since the import is written without a name.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (colors[i] == m_named[i])
            names[i] = m_names[i];
    const std::string text = core::WritePaletteFile(
        *format, core::PaletteEntries(colors, names), QFileInfo(path).completeBaseName().toStdString());
    // The bytes are written exactly as built, with no encoding, and the file is replaced in one
    // step.
    const platform::Done saved = WriteFileBytes(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    if (!saved)
        Tell(m_services.prompter, &m_window, SaveFailedMessage(saved.failure()));
}

} // namespace tw
