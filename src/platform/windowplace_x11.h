#pragma once

#include "platform/windowplace.h"

namespace quorlin {

/// The part of a shown top-level window, placed as windowPlaceNow() says, over which the
/// X server sees the pointer: the window manager's own window around the program's, which
/// holds the title bar unless the compositor draws that itself.
QRect pointerSeenArea(const QWindow &window, const WindowPlace &place);

}  // namespace quorlin
