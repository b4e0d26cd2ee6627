/*
 * Holds the shared dialog-then-file steps of the colour and palette commands. AskAndRead opens,
 * reads and decodes, and AskAndSave encodes and replaces the file. Both tell read or save failures
 * themselves and pass the chosen path back through path.
 */
#include "files/FileCommands.h"

#include "files/EncodedFile.h"
#include "platform/FileDialogs.h"
#include "widgets/Prompts.h"

namespace tw {

std::optional<std::string> AskAndRead(
    const FileServices& services, QWidget& window, const QString& title, const FileKind& kind, QString& path)
{
    path = services.fileDialogs.getOpenFileName(&window, title, kind.filter, kind.pattern);
    // An empty path means nothing was chosen: no value and no message.
    if (path.isEmpty())
        return std::nullopt;
    ReadResult read = ReadEncodedFile(path);
    if (!read) {
        Tell(services.prompter, &window, ReadFailedMessage(read.failure()));
        return std::nullopt;
    }
    // A file that was read but holds no encoded text is for the caller to refuse, in its own words.
    return read.value() ? std::move(read.value()) : std::optional<std::string>(std::string());
}

bool AskAndSave(const FileServices& services, QWidget& window, const QString& title, const FileKind& kind,
    const QString& defaultName, std::string_view plain, const core::UnitRandom& random, QString& path)
{
    // path is set even when the save then fails, so callers use it only when true comes back.
    path = services.fileDialogs.getSaveFileName(&window, title, kind.filter, kind.pattern, defaultName);
    if (path.isEmpty())
        return false;
    const platform::Done saved = WriteEncodedFile(path, plain, random);
    if (!saved) {
        Tell(services.prompter, &window, SaveFailedMessage(saved.failure()));
        return false;
    }
    return true;
}

} // namespace tw
