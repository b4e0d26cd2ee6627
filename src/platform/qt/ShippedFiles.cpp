#include "platform/qt/ShippedFiles.h"

#include "platform/qt/ShippedManual.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace tw::platform {

namespace {

    // A descriptor closed when it goes out of scope.
    class Descriptor {
    public:
        explicit Descriptor(int fd)
            : m_fd(fd)
        {
        }
        ~Descriptor()
        {
            if (m_fd >= 0)
                ::close(m_fd);
        }
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;
        int get() const { return m_fd; }
        bool valid() const { return m_fd >= 0; }

    private:
        int m_fd;
    };

    // The file opened for reading, and the folder that holds its name, each part below `folder` opened without
    // following a link.
    struct Opened {
        std::optional<Descriptor> parent;
        std::optional<Descriptor> file;
        QByteArray leaf;
        struct stat info { };
    };

    // A link where a folder or the file should be, or a file where a folder should be: something is there, and it
    // is not what the program shipped.
    int NotOursOr(int error)
    {
        return error == ELOOP || error == ENOTDIR ? 0 : error;
    }

    // An error number, or 0 when something is there to look at (opened.file) or something that is not the shipped
    // file is (no opened.file).
    int Open(const QString& folder, const ShippedFile& shipped, Opened& opened)
    {
        opened.parent.emplace(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!opened.parent->valid())
            return errno;
        const QByteArray name(shipped.name);
        const QList<QByteArray> parts = name.split('/');
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            const int next
                = ::openat(opened.parent->get(), parts[i].constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (next < 0)
                return NotOursOr(errno);
            opened.parent.emplace(next);
        }
        opened.leaf = parts.last();
        const int fd = ::openat(
            opened.parent->get(), opened.leaf.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            return NotOursOr(errno);
        opened.file.emplace(fd);
        if (::fstat(opened.file->get(), &opened.info) != 0)
            return errno;
        return 0;
    }

    bool HoldsShippedContent(const Opened& opened, const ShippedFile& shipped)
    {
        if (!S_ISREG(opened.info.st_mode) || opened.info.st_size != shipped.size)
            return false;
        QFile file;
        if (!file.open(opened.file->get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            return false;
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!hash.addData(&file) || file.pos() != shipped.size)
            return false;
        return hash.result().toHex() == QByteArray(shipped.sha256);
    }

    Failure SystemFailure(const QString& path, int error)
    {
        return Failure { path, QString::fromLocal8Bit(std::strerror(error)), error };
    }

    Failure NotOurs(const QString& path)
    {
        return Failure { path,
            QCoreApplication::translate("ShippedFiles", "it is not the file the program came with, so it stays") };
    }

    QString PathOf(const QString& folder, const ShippedFile& shipped)
    {
        return folder + u'/' + QString::fromUtf8(shipped.name);
    }

} // namespace

std::span<const ShippedFile> ShippedManual()
{
    return kShippedManual;
}

bool IsAsShipped(const QString& folder, const ShippedFile& file)
{
    Opened opened;
    return Open(folder, file, opened) == 0 && opened.file && HoldsShippedContent(opened, file);
}

Done RemoveIfAsShipped(const QString& folder, const ShippedFile& file)
{
    const QString path = PathOf(folder, file);
    Opened opened;
    if (const int error = Open(folder, file, opened); error != 0)
        return SystemFailure(path, error);
    if (!opened.file || !HoldsShippedContent(opened, file))
        return NotOurs(path);
    // The name must still be the file whose content was checked.
    struct stat now { };
    if (::fstatat(opened.parent->get(), opened.leaf.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0)
        return SystemFailure(path, errno);
    if (now.st_dev != opened.info.st_dev || now.st_ino != opened.info.st_ino)
        return NotOurs(path);
    if (::unlinkat(opened.parent->get(), opened.leaf.constData(), 0) != 0)
        return SystemFailure(path, errno);
    return {};
}

} // namespace tw::platform
