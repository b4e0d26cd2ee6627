#pragma once
#include "core/FileText.h"
#include "platform/Result.h"
#include "widgets/Prompts.h"

#include <QString>

#include <optional>
#include <string>

namespace tw {

// The largest palette or colour file the readers look at. The program's own files are well under 1 KiB;
// anything bigger is not one of them, and reading it whole would only cost memory.
inline constexpr qint64 kMaxEncodedFileSize = 64 * 1024;

// What reading a palette or colour file found: the decoded lines (DecodeFileLines), nothing when the file was read
// but holds no encoded text (or is larger than any file of the program), or the failure when the file itself
// could not be read: a name that is not there (ENOENT), a folder (EISDIR), a device or a pipe, which is never
// read (ENODEV), or the system's reason for an unreadable file.
using ReadResult = platform::Result<std::optional<std::string>>;
ReadResult ReadEncodedFile(const QString& path);

// The bytes of a regular file as they are, read the same careful way: nothing when the file is larger than maxSize,
// the failure when it could not be read.
platform::Result<std::optional<QByteArray>> ReadFileBytes(const QString& path, qint64 maxSize);

// The message for a file that could not be read at all, naming the path and what happened.
Notice ReadFailedMessage(const platform::Failure& failure);

// Encodes the plain text and writes it as the file's only line, ended by CR LF. The file is replaced in one
// step: a failed or interrupted save leaves whatever file was there as it was.
//
// The new text is written to a hidden temporary file next to the target (".<name>.tintwise-XXXXXX", the name
// shortened when it would be too long), synced and renamed over the target; a symbolic link is followed, so the
// file it points to is replaced. The writer holds a lock on its temporary file until the rename, and every save
// first removes the temporary files of the same target that no writer holds any more: those a save that was
// killed left behind (on a file system without locks, those older than a minute).
platform::Done WriteEncodedFile(const QString& path, std::string_view plain, const core::UnitRandom& random);
// The bytes as they are, written as WriteEncodedFile writes its line: replaced in one step, or not at all.
platform::Done WriteFileBytes(const QString& path, const QByteArray& bytes);

// The message that tells the user a save failed and nothing was replaced.
Notice SaveFailedMessage(const platform::Failure& failure);

} // namespace tw
