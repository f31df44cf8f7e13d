#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quorlin {

/// Reads the whole of a regular file of at most maxBytes bytes. The check that it is a
/// regular file is made on the opened file itself, so a FIFO or device put in its place
/// at any moment is refused at once instead of blocking the program.
/// Throws QuorlinError: FileNotFound when nothing is there (a dangling link included),
/// FileOpen when it is not a regular file or cannot be read, TooLarge past maxBytes.
QByteArray readRegularFile(const QString &path, qint64 maxBytes);

/// What tells a file unchanged since it was read: which file stands at the path, its size,
/// and when its bytes and its attributes last changed, in nanoseconds since 1970 by the
/// file system's clock.
struct FileStamp {
    quint64 device = 0;
    quint64 file = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

/// The stamp of the regular file at path, or nothing where there is none or the system
/// cannot tell one: then only reading the file says what it holds.
std::optional<FileStamp> regularFileStamp(const QString &path);

}  // namespace quorlin
