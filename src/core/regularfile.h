#pragma once

#include <QByteArray>
#include <QString>

namespace quorlin {

/// Reads the whole of a regular file of at most maxBytes bytes. The check that it is a
/// regular file is made on the opened file itself, so a FIFO or device put in its place
/// at any moment is refused at once instead of blocking the program.
/// Throws QuorlinError: FileNotFound when nothing is there (a dangling link included),
/// FileOpen when it is not a regular file or cannot be read, TooLarge past maxBytes.
QByteArray readRegularFile(const QString &path, qint64 maxBytes);

}  // namespace quorlin
