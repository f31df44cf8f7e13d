#pragma once

#include "core/listencoding.h"
#include "core/qtcompat.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace quorlin::test {

/// Puts something that is no list of names at path: "directory", "dangling" (a link to
/// nothing), and on Unix "fifo" and "device" (a link to /dev/zero). False when that failed.
inline bool makeNonList(const QString &path, const QString &kind) {
    if (kind == QLatin1String("directory")) {
        return QDir().mkdir(path);
    }
    if (kind == QLatin1String("dangling")) {
        return QFile::link(path + QLatin1String(".nowhere"), path);
    }
#ifdef Q_OS_UNIX
    if (kind == QLatin1String("fifo")) {
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    }
    if (kind == QLatin1String("device")) {
        return QFile::link(QStringLiteral("/dev/zero"), path);
    }
#endif
    return false;
}

/// Whether this Qt reads a list in that code page. One built without ICU, as on Windows,
/// reads lists that are not Unicode in the system's code page only: the rows that write a
/// list in another cannot be made or read there.
inline bool readsCodePage(QByteArrayView bytes, const QByteArray &codePage) {
    return namelist::encodingOf(bytes) != namelist::Encoding::Legacy ||
           QStringDecoder(codePage.constData()).isValid();
}
inline constexpr char kNoSuchCodePage[] =
    "this Qt has no decoder for the row's code page (without ICU, as on Windows, lists that "
    "are not Unicode are read in the system's code page)";

/// A temporary current directory holding the name list, restored on destruction.
class ListDir {
public:
    ListDir() : m_previous(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }
    ~ListDir() { QDir::setCurrent(m_previous); }
    ListDir(const ListDir &) = delete;
    ListDir &operator=(const ListDir &) = delete;

    /// Writes the list file (the program's base name + ".txt") with these bytes.
    bool write(const QByteArray &bytes, const QString &name = QStringLiteral("quorlin.txt")) {
        QFile file(m_dir.filePath(name));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(bytes) == bytes.size();
    }
    QString path(const QString &name = QStringLiteral("quorlin.txt")) const {
        return m_dir.filePath(name);
    }

private:
    QString m_previous;
    QTemporaryDir m_dir;
};

}  // namespace quorlin::test
