#include "core/currentfolder.h"

#include <QDir>

namespace quorlin {

QString currentFolder() {
    // Windows does not let a folder that is some process's current folder be deleted.
    return QDir::currentPath();
}

}  // namespace quorlin
