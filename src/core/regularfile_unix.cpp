// The file reader on POSIX systems: the file is checked for being a regular file after it is
// opened, so nothing swapped in between the check and the read can block the program.
#include "core/regularfile.h"

#include "core/error.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quorlin {

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

QByteArray readRegularFile(const QString &path, qint64 maxBytes) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
    const Descriptor fd(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            throw QuorlinError::fileNotFound(path);
        }
        throw QuorlinError::fileOpen(path, systemReason(error));
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        throw QuorlinError::fileOpen(path, systemReason(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        throw QuorlinError::fileOpen(path, QStringLiteral("not a regular file"));
    }
    if (info.st_size > maxBytes) {
        throw QuorlinError::tooLarge(path, maxBytes);
    }

    // The size can change between fstat and the end of the read: read to the end, but
    // never past the limit.
    QByteArray bytes;
    bytes.resize(static_cast<qsizetype>(info.st_size) + 1);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > maxBytes) {
                throw QuorlinError::tooLarge(path, maxBytes);
            }
            bytes.resize(std::min<qsizetype>(filled * 2 + 4096, maxBytes + 1));
        }
        const ssize_t got = ::read(fd.get(), bytes.data() + filled,
                                   static_cast<std::size_t>(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw QuorlinError::fileOpen(path, systemReason(errno));
        }
        if (got == 0) {
            break;
        }
        filled += got;
    }
    if (filled > maxBytes) {
        throw QuorlinError::tooLarge(path, maxBytes);
    }
    bytes.truncate(filled);
    return bytes;
}

std::optional<FileStamp> regularFileStamp(const QString &path) {
    // stat follows links as open does: a link turned to another file stamps differently.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    constexpr qint64 kNsPerSecond = 1'000'000'000;
    return FileStamp{
        static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino),
        static_cast<qint64>(info.st_size),
        static_cast<qint64>(info.st_mtim.tv_sec) * kNsPerSecond + info.st_mtim.tv_nsec,
        static_cast<qint64>(info.st_ctim.tv_sec) * kNsPerSecond + info.st_ctim.tv_nsec};
}

}  // namespace quorlin
