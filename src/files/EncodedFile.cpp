#include "files/EncodedFile.h"

#include "platform/posix/AtomicFile.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tw {

namespace {

    QString ErrnoText(int error)
    {
        return QString::fromLocal8Bit(std::strerror(error));
    }

    // Why the file at path could not be read or saved: the system's words for error, unless a reason is given.
    platform::Failure FailureOf(const QString& path, int error, const QString& reason = {})
    {
        return { path, reason.isEmpty() ? ErrnoText(error) : reason, error };
    }

    // What marks a temporary file of a save; see TemporaryPrefix.
    const QByteArray kTemporaryTag = QByteArrayLiteral(".tintwise-");

    // The name of the temporary files of a save to the file named fileName (the bytes of the name, without the
    // folder), up to the six random characters.
    QByteArray TemporaryPrefix(const QByteArray& fileName)
    {
        // The random part and the rest of the name must fit in one file name of the folder.
        const qsizetype room = NAME_MAX - kTemporaryTag.size() - platform::kTemporaryRandomChars - 1;
        return '.' + fileName.first(std::min(fileName.size(), room)) + kTemporaryTag;
    }

    // Where the file system has no locks, a temporary file older than this is taken as abandoned.
    constexpr qint64 kAbandonedAfterMs = 60'000;

    // Lines end with CR LF, LF or a lone CR; a line end at the very end of the file starts no further line.
    std::vector<std::string> SplitLines(const QByteArray& bytes)
    {
        std::vector<std::string> lines;
        std::string line;
        bool lineOpen = false;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c == '\r' || c == '\n') {
                if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                    ++i;
                lines.push_back(std::move(line));
                line.clear();
                lineOpen = false;
            } else {
                line += c;
                lineOpen = true;
            }
        }
        if (lineOpen)
            lines.push_back(std::move(line));
        return lines;
    }

} // namespace

ReadResult ReadEncodedFile(const QString& path)
{
    platform::Result<std::optional<QByteArray>> read = ReadFileBytes(path, kMaxEncodedFileSize);
    if (!read)
        return read.failure();
    if (!read.value())
        return std::optional<std::string>();
    return std::optional<std::string>(core::DecodeFileLines(SplitLines(*read.value())));
}

platform::Result<std::optional<QByteArray>> ReadFileBytes(const QString& path, qint64 maxSize)
{
    const auto failed = [&path](int error, const QString& reason = {}) { return FailureOf(path, error, reason); };
    if (path.isEmpty())
        return failed(ENOENT);
    const QByteArray native = QFile::encodeName(path);
    struct stat info { };
    if (::stat(native.constData(), &info) != 0) {
        // A name that is there but cannot be followed (a loop of links, a folder that may not be entered) says
        // so; only a name that is not there is missing.
        const int error = errno;
        return failed(error == ENOTDIR ? ENOENT : error);
    }
    if (S_ISDIR(info.st_mode))
        return failed(EISDIR);
    if (!S_ISREG(info.st_mode))
        return failed(ENODEV);
    if (info.st_size > maxSize)
        return std::optional<QByteArray>();
    // Opened without waiting, and looked at again once open: a pipe put in the file's place meanwhile must not
    // hold the program up until something writes to it.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failed(errno);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return failed(ENODEV);
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failed(0, file.errorString());
    }
    // The file may have grown since it was looked at: read one byte more than allowed to notice.
    QByteArray bytes = file.read(maxSize + 1);
    if (file.error() != QFileDevice::NoError)
        return failed(0, file.errorString());
    if (bytes.size() > maxSize)
        return std::optional<QByteArray>();
    return std::optional<QByteArray>(std::move(bytes));
}

Notice ReadFailedMessage(const platform::Failure& failure)
{
    QString text;
    switch (failure.error) {
    case ENOENT:
        text = QCoreApplication::translate("EncodedFile", "The file does not exist:\n%1").arg(failure.path);
        break;
    case EISDIR:
        text = QCoreApplication::translate("EncodedFile", "This is a folder, not a file:\n%1").arg(failure.path);
        break;
    case ENODEV:
        text = QCoreApplication::translate(
            "EncodedFile", "This is not a regular file (a device or a pipe), so it is not read:\n%1")
                   .arg(failure.path);
        break;
    default:
        text = QCoreApplication::translate("EncodedFile", "The file cannot be read: %1\n%2")
                   .arg(failure.reason, failure.path);
        break;
    }
    return { text, core::MessageIcon::Exclamation };
}

platform::Done WriteEncodedFile(const QString& path, std::string_view plain, const core::UnitRandom& random)
{
    return WriteFileBytes(path, QByteArray::fromStdString(core::EncodeFileText(plain, random) + "\r\n"));
}

platform::Done WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    const auto failed = [&path](int error, const QString& reason = {}) { return FailureOf(path, error, reason); };
    const QByteArray target = QFile::encodeName(platform::WriteTarget(path));
    struct stat existing { };
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (!exists && errno != ENOENT)
        return failed(errno);
    if (exists && S_ISDIR(existing.st_mode))
        return failed(EISDIR);
    if (exists && !S_ISREG(existing.st_mode))
        return failed(ENODEV, QCoreApplication::translate("EncodedFile", "Not a regular file"));
    // The rename would replace a file its owner made read-only: such a file is refused as the user would be.
    if (exists && ::access(target.constData(), W_OK) != 0)
        return failed(errno);

    const QByteArray prefix = TemporaryPrefix(target.sliced(target.lastIndexOf('/') + 1));
    platform::RemoveAbandonedTemporaryFiles(platform::FolderOf(target), prefix, kAbandonedAfterMs);
    // A file that was there keeps its permissions; a new one gets those the umask leaves.
    platform::Replacement how { prefix, mode_t(exists ? 0600 : 0666), std::nullopt };
    if (exists)
        how.exactMode = existing.st_mode & 07777;
    const platform::ReplaceResult result = platform::ReplaceFile(target, bytes, how);
    if (!result.ok())
        return failed(result.noTemporaryFile ? EEXIST : result.error);
    return {};
}

Notice SaveFailedMessage(const platform::Failure& failure)
{
    const QString text = QCoreApplication::translate("EncodedFile",
        "The file could not be saved:\n%1\n\n%2\n\nNothing was written, and a file "
        "that was already there is unchanged.")
                             .arg(failure.path,
                                 failure.reason.isEmpty() ? QCoreApplication::translate("EncodedFile", "Unknown error")
                                                          : failure.reason);
    return { text, core::MessageIcon::Critical };
}

} // namespace tw
