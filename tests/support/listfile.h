#pragma once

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
