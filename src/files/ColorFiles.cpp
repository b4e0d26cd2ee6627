/*
 * Links the four colour-file menu commands to the dialog helpers that read and write encoded .tcpc
 * text, and opens a colour or palette file named at start-up or handed over by a second start.
 * Every colour that is opened passes through resolved, so a constant of the desktop's scheme
 * becomes the colour it shows now before WorkingColors takes it. Each open or save that succeeds
 * sets CurrentFile's name, and that sets the window caption. A command-line open reads the path
 * with no dialog and records no history.
 */
#include "files/ColorFiles.h"

#include "core/PaletteText.h"
#include "files/CurrentFile.h"
#include "files/EncodedFile.h"
#include "model/Palette.h"
#include "model/WorkingColors.h"
#include "platform/FileDialogs.h"
#include "widgets/Buttons.h"
#include "widgets/Prompts.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLoggingCategory>

namespace tw {

namespace {
    // Debug messages in this category are off unless logging turns them on, because the default
    // level is warning.
    Q_LOGGING_CATEGORY(lcFiles, "tw.files", QtWarningMsg)

    FileKind Kind()
    {
        return { QCoreApplication::translate("ColorFiles", "Tintwise Color Picker Color (*.tcpc)"),
            QStringLiteral("*.tcpc") };
    }
} // namespace

ColorFiles::ColorFiles(WorkingColors& colors, Palette& palette, CurrentFile& currentFile, Menu menu,
    FileServices services, const platform::SystemColors& systemColors, QWidget& window)
    : QObject(&window)
    , m_colors(colors)
    , m_palette(palette)
    , m_currentFile(currentFile)
    , m_systemColors(systemColors)
    , m_services(services)
    , m_window(window)
    , m_random(core::SystemUnitRandom())
{
    setObjectName(QStringLiteral("colorFiles"));
    EnableCommand(menu.mnuOpen1, this, [this] { openColor(ColorSlot::One); });
    EnableCommand(menu.mnuOpen2, this, [this] { openColor(ColorSlot::Two); });
    EnableCommand(menu.mnuSave1, this, [this] { saveColor(ColorSlot::One); });
    EnableCommand(menu.mnuSave2, this, [this] { saveColor(ColorSlot::Two); });
}

void ColorFiles::openColor(ColorSlot slot)
{
    const QString title = slot == ColorSlot::One ? tr("Open Color as Color #1") : tr("Open Color as Color #2");
    QString path;
    // No value means the dialog gave no path or the read failed and was already told. An empty
    // string comes back for a file holding no encoded text, and the parse below judges it.
    const std::optional<std::string> plain = AskAndRead(m_services, m_window, title, Kind(), path);
    if (!plain)
        return;
    const std::optional<core::ColorText> color = core::ParseColorText(*plain);
    if (!color) {
        Tell(m_services.prompter, &m_window, tr("This is not a valid Color file and it cannot be read"),
            core::MessageIcon::Exclamation);
        return;
    }
    // The two-argument take records the colour in the history, unlike the command-line open.
    m_colors.take(slot, resolved(color->value));
    m_currentFile.setName(QFileInfo(path).fileName());
}

core::ColorValue ColorFiles::resolved(core::ColorValue value) const
{
    return core::ResolveSystemColor(value, [this](int index) { return m_systemColors.systemColor(index); });
}

void ColorFiles::saveColor(ColorSlot slot)
{
    const QString current = m_currentFile.name();
    // Only a colour file's name is offered as the default, and the check ignores case, so
    // "Sky.TCPC" is offered while a palette's ".tcpp" name is not.
    const QString defaultName = current.toLower().endsWith(QStringLiteral(".tcpc")) ? current : QString();
    const QString title = slot == ColorSlot::One ? tr("Save Color #1") : tr("Save Color #2");
    // The digit saved with the colour is what openCommandLineFile later uses to pick the slot.
    const core::ColorText text { HistoryNumberOf(slot), m_colors.color(slot) };
    QString path;
    if (AskAndSave(m_services, m_window, title, Kind(), defaultName, core::BuildColorText(text), m_random, path))
        m_currentFile.setName(QFileInfo(path).fileName());
}

bool ColorFiles::openCommandLineFile(const QString& path)
{
    // The path exactly as it came, percent-encoded so that any byte shows on one line.
    qCDebug(
        lcFiles, "opening the file named on the command line: %s", path.toUtf8().toPercentEncoding("/").constData());
    // A relative path names a file in the folder the program was started from.
    const QFileInfo file(path);
    const ReadResult read = ReadEncodedFile(file.absoluteFilePath());
    if (!read) {
        // A file that cannot be read at all gets the read message, raised to Critical like the
        // other refusals here.
        Notice failed = ReadFailedMessage(read.failure());
        failed.icon = core::MessageIcon::Critical;
        Tell(m_services.prompter, &m_window, failed);
        return false;
    }
    const std::optional<std::string>& plain = read.value();
    // A palette is tried only for text that is not a colour. A file read with no encoded text has
    // no plain value and reaches the corruption message.
    const std::optional<core::ColorText> color = plain ? core::ParseColorText(*plain) : std::nullopt;
    const std::optional<core::Palette> palette = plain && !color ? core::ParsePaletteText(*plain) : std::nullopt;
    if (!color && !palette) {
        Tell(m_services.prompter, &m_window, tr("Cannot read file due to possible data corruption."),
            core::MessageIcon::Critical);
        return false;
    }
    // Digit 1 fills colour #1; any other digit fills colour #2.
    if (color)
        m_colors.take(color->digit == 1 ? ColorSlot::One : ColorSlot::Two, resolved(color->value), WithoutRecord());
    else
        m_palette.set(*palette);
    // Only the file's name, without its folder, goes into the caption.
    m_currentFile.setName(file.fileName());
    return true;
}

bool ColorFiles::openHandedOverFile(const QString& path)
{
    // The path handed over, not "Cmd": a settings file that could not be written may still hold an older
    // start's, and opening that one would replace the palette unasked.
    if (path.size() < 3)
        return true;
    // The return value is the open's result, so a refused file gives false; a path that is too
    // short returned true above without anything being opened.
    return openCommandLineFile(path);
}

} // namespace tw
