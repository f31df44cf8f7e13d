#pragma once

#include <QString>

namespace quorlin {

/// The absolute path of the current folder, also once it has been deleted under the running
/// program (which a teacher tidying up does): messages about the list must still say where
/// the program looked.
QString currentFolder();

}  // namespace quorlin
