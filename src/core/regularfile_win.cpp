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

}  // namespace quorlin
