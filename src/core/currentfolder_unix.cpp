#include "core/currentfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quorlin {

QString currentFolder() {
    const QString current = QDir::currentPath();
    if (!current.isEmpty() && QFileInfo(current).isAbsolute()) {
        return current;
    }
    // The system can no longer name a deleted folder, but the process's own link to it
    // still holds its last name, marked as deleted.
    QString link = QFile::symLinkTarget(QStringLiteral("/proc/self/cwd"));
    const QLatin1String deleted(" (deleted)");
    if (link.endsWith(deleted)) {
        link.chop(deleted.size());
    }
    if (!link.isEmpty()) {
        return link;
    }
    // Without /proc, the folder the shell started the program in is the best guess left.
    return qEnvironmentVariable("PWD");
}

}  // namespace quorlin
