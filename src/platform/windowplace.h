#pragma once

#include <QRect>

class QWindow;

namespace quorlin {

/// A top-level window's outer rectangle, frame included, the part the program draws, and
/// the part over which the display sees the pointer: the window manager's own window around
/// the program's, which holds the title bar unless the compositor draws that itself.
struct WindowPlace {
    QRect frame;
    QRect client;
    QRect seen;
};

/// Where the window system has a shown top-level window now, in Qt's coordinates: what
/// QWindow's frameGeometry() and geometry() would say had Qt heard of every move.
WindowPlace windowPlaceNow(const QWindow &window);

}  // namespace quorlin
