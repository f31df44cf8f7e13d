/*
 * Asks the X server behind Qt's xcb platform directly about windows and the pointer.
 * X11Session::current() is the way in: it yields a session holding the connection and the first
 * screen's root, or nothing when Qt does not run on X11. Each query sends one request, blocks for
 * its reply and releases the reply with free(). When a reply fails, the query answers nothing or a
 * neutral value.
 */
#include "platform/x11session.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace quorlin {

std::optional<X11Session> X11Session::current() {
    auto *x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) {
        return std::nullopt;
    }
    xcb_connection_t *connection = x11->connection();
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr) {
        return std::nullopt;
    }
    return X11Session{connection, screen->root};
}

// Gives XCB_ATOM_NONE when the server does not reply. With only_if_exists 0, the server creates
// the atom if it does not exist yet.
xcb_atom_t X11Session::atom(const char *name) const {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t found = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

// Translating the window's point (0,0) to the root gives its top-left corner on the root, in the
// display's own pixels.
std::optional<QPoint> X11Session::placeOnRoot(xcb_window_t window) const {
    xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr);
    if (reply == nullptr) {
        return std::nullopt;
    }
    const QPoint place(reply->dst_x, reply->dst_y);
    std::free(reply);
    return place;
}

std::optional<QRect> X11Session::managerFrame(xcb_window_t window) const {
    xcb_window_t ancestor = window;
    // A window manager nests its frames a level or two deep; the bound only keeps a broken
    // server from holding the docking tick.
    for (int depth = 0; depth < 16; ++depth) {
        xcb_query_tree_reply_t *tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, ancestor), nullptr);
        if (tree == nullptr) {
            return std::nullopt;
        }
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE) {
            break;
        }
        ancestor = parent;
    }
    // The window is itself a child of the root, so no window manager frame surrounds it.
    if (ancestor == window) {
        return std::nullopt;
    }
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, ancestor), nullptr);
    if (geometry == nullptr) {
        return std::nullopt;
    }
    // X reports width and height inside the border, so the border is added on both sides to get
    // the outer size: 800 wide with a 1 px border gives 802.
    const int border = geometry->border_width;
    const QRect frame(geometry->x, geometry->y, geometry->width + 2 * border,
                      geometry->height + 2 * border);
    std::free(geometry);
    return frame;
}

bool X11Session::pointerOverNoWindow() const {
    // The root's child under the pointer: none while Xwayland knows the pointer has left
    // every X11 window, whose position it still gives as the last one it saw.
    xcb_query_pointer_reply_t *reply =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
    // A missing reply, or a pointer on another screen, gives false.
    const bool overNone =
        reply != nullptr && reply->same_screen != 0 && reply->child == XCB_WINDOW_NONE;
    std::free(reply);
    return overNone;
}

}  // namespace quorlin
