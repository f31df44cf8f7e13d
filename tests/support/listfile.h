#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace quorlin::test {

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
