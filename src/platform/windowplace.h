#pragma once

#include <QRect>

class QWindow;

namespace quorlin {

/// A top-level window's outer rectangle, frame included, and the part the program draws.
struct WindowPlace {
    QRect frame;
    QRect client;
};

/// Where the window system has a shown top-level window now, in Qt's coordinates: what
/// QWindow's frameGeometry() and geometry() would say had Qt heard of every move.
WindowPlace windowPlaceNow(const QWindow &window);

/// The part of a shown top-level window, placed as windowPlaceNow() says, over which the
/// display sees the pointer: the window manager's own window around the program's, which
/// holds the title bar unless the compositor draws that itself.
QRect pointerSeenArea(const QWindow &window, const WindowPlace &place);

}  // namespace quorlin
