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
/// One implementation per window system: windowplace_x11.cpp, windowplace_win.cpp.
WindowPlace windowPlaceNow(const QWindow &window);

}  // namespace quorlin
