#pragma once

#include <QRect>

#include <xcb/xcb.h>

#include <optional>

namespace quorlin {

/// The X connection Qt's xcb plugin opened, and the root window of its screen: the one place
/// the X11 code reaches the X server from. Owned by Qt; valid while the application runs.
struct X11Session {
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;

    /// The running application's session, or nothing when it does not run on X11.
    static std::optional<X11Session> current();

    /// The atom of that name, or XCB_ATOM_NONE when the server gives none.
    xcb_atom_t atom(const char *name) const;

    /// Where the window's top-left corner lies on the root, in the display's pixels.
    std::optional<QPoint> placeOnRoot(xcb_window_t window) const;

    /// The window manager's own window around the program's: its ancestor just below the
    /// root, in the display's pixels, or nothing when it has none or the tree cannot be read.
    std::optional<QRect> managerFrame(xcb_window_t window) const;

    /// Whether the server places the pointer over no window at all, only the root: on
    /// Xwayland, the pointer has left every X11 window. False where it cannot tell.
    bool pointerOverNoWindow() const;
};

}  // namespace quorlin
