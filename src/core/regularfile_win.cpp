// The file reader on Windows, where a list file cannot be a FIFO or a device that blocks a
// read, and Qt's own file layer says everything the error report needs.
#include "core/regularfile.h"

#include "core/error.h"

#include <QFile>
#include <QFileInfo>

namespace quorlin {

QByteArray readRegularFile(const QString &path, qint64 maxBytes) {
    const QFileInfo info(path);
    if (!info.exists()) {
        throw QuorlinError::fileNotFound(path);
    }
    if (!info.isFile()) {
        throw QuorlinError::fileOpen(path, QStringLiteral("not a regular file"));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw QuorlinError::fileOpen(path, file.errorString());
    }
    if (file.size() > maxBytes) {
        throw QuorlinError::tooLarge(path, maxBytes);
    }
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        throw QuorlinError::fileOpen(path, file.errorString());
    }
    if (bytes.size() > maxBytes) {
        throw QuorlinError::tooLarge(path, maxBytes);
    }
    return bytes;
}

std::optional<FileStamp> regularFileStamp(const QString &) {
    // Without opening the file, Windows tells neither which file it is nor when its
    // attributes changed, and opening one costs much of what reading a class list does:
    // every pass reads it.
    return std::nullopt;
}

}  // namespace quorlin
