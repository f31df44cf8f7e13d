// What the Qt platform does differently on X11 and Wayland desktops.
#include "platform/qtplatform.h"

#include "core/namelist.h"
#include "platform/pointerwatch.h"
#include "platform/startup.h"
#include "platform/windowplace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace quorlin {

QString QtPlatform::executableBaseName() const {
    return baseNameFromArgv0(m_argv0, false);
}

QByteArray QtPlatform::systemLegacyEncoding() {
    // The variables that decide the character set, in the order the C library weighs them.
    for (const char *variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const QString locale = qEnvironmentVariable(variable);
        if (!locale.isEmpty()) {
            return namelist::legacyEncodingForLocale(locale);
        }
    }
    return namelist::legacyEncodingForLocale(QString());
}

namespace {

xcb_atom_t atom(xcb_connection_t *connection, const char *name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t found = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

// Qt on X11 names a window with an empty title after the application, so that the title
// bar is never blank; the caption here is blank on purpose. Whenever the window gets a
// native window (again), its names are emptied after Qt has set them.
class EmptyCaption final : public QObject {
public:
    // Found again by its name: with no meta-object of its own, a search by its type would
    // take any child of the window for one.
    static constexpr const char *kName = "quorlinEmptyCaption";

    explicit EmptyCaption(QObject *parent) : QObject(parent) {
        setObjectName(QLatin1String(kName));
    }

    static void clear(QWidget &window) {
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 == nullptr || !window.testAttribute(Qt::WA_WState_Created)) {
            return;
        }
        xcb_connection_t *connection = x11->connection();
        const auto id = static_cast<xcb_window_t>(window.winId());
        for (const auto &[name, type] :
             {std::pair{atom(connection, "_NET_WM_NAME"), atom(connection, "UTF8_STRING")},
              std::pair{xcb_atom_t(XCB_ATOM_WM_NAME), xcb_atom_t(XCB_ATOM_STRING)}}) {
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, name, type, 8, 0, nullptr);
        }
        xcb_flush(connection);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *window = static_cast<QWidget *>(watched);
        if ((event->type() == QEvent::Show || event->type() == QEvent::WinIdChange) &&
            window->windowTitle().isEmpty()) {
            clear(*window);
        }
        return false;
    }
};

}  // namespace

void QtPlatform::setCaption(QWidget &window, const QString &caption) {
    window.setWindowTitle(caption);
    if (window.findChild<QObject *>(QLatin1String(EmptyCaption::kName),
                                    Qt::FindDirectChildrenOnly) == nullptr) {
        window.installEventFilter(new EmptyCaption(&window));
    }
    if (caption.isEmpty()) {
        EmptyCaption::clear(window);
    }
}

bool QtPlatform::hidesDockedWindows() const {
    // Every X11 window manager of a desktop (openbox, xfwm4, metacity, mutter, kwin) keeps
    // part or all of an application's window on the screen whatever the program asks, and
    // each places an override-redirect window wherever it asks. A Wayland compositor places
    // windows itself and lets no program move one, so there the move stays as it is.
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

namespace {

// The window manager's own window around the program's: its ancestor just below the root,
// in the display's pixels, or nothing when it has none or the tree cannot be read.
std::optional<QRect> managerWindow(xcb_connection_t *connection, xcb_window_t window,
                                   xcb_window_t root) {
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
    if (ancestor == window) {
        return std::nullopt;
    }
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, ancestor), nullptr);
    if (geometry == nullptr) {
        return std::nullopt;
    }
    const int border = geometry->border_width;
    const QRect frame(geometry->x, geometry->y, geometry->width + 2 * border,
                      geometry->height + 2 * border);
    std::free(geometry);
    return frame;
}

// Qt scales each screen about its top-left corner, which keeps its native place.
struct Scale {
    QPointF origin;
    qreal ratio = 1.0;
};

Scale scaleOf(const QWindow &window) {
    const QScreen *on = window.screen();
    return on != nullptr ? Scale{QPointF(on->geometry().topLeft()), on->devicePixelRatio()}
                         : Scale{};
}

QPoint toQt(const Scale &scale, QPoint native) {
    return (scale.origin + (QPointF(native) - scale.origin) / scale.ratio).toPoint();
}

}  // namespace

WindowPlace windowPlaceNow(const QWindow &window) {
    const WindowPlace known{window.frameGeometry(), window.geometry()};
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || window.handle() == nullptr) {
        return known;
    }
    // An X11 window manager moves the frame it put around the window; the program hears of
    // it only from the synthetic notice the window manager owes it, which weston's does not
    // send after a drag. The X server always knows where the window is.
    xcb_connection_t *connection = x11->connection();
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr) {
        return known;
    }
    xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(
        connection,
        xcb_translate_coordinates(connection, static_cast<xcb_window_t>(window.winId()),
                                  screen->root, 0, 0),
        nullptr);
    if (reply == nullptr) {
        return known;
    }
    const QPoint native(reply->dst_x, reply->dst_y);
    std::free(reply);
    const QPoint shift = toQt(scaleOf(window), native) - known.client.topLeft();
    return {known.frame.translated(shift), known.client.translated(shift)};
}

QRect pointerSeenArea(const QWindow &window, const WindowPlace &place) {
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || window.handle() == nullptr) {
        return place.frame;
    }
    xcb_connection_t *connection = x11->connection();
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr) {
        return place.frame;
    }
    const std::optional<QRect> manager =
        managerWindow(connection, static_cast<xcb_window_t>(window.winId()), screen->root);
    if (!manager) {
        return place.client;
    }
    const Scale scale = scaleOf(window);
    return QRect(toQt(scale, manager->topLeft()), (QSizeF(manager->size()) / scale.ratio).toSize())
        .united(place.client);
}

bool PointerWatch::pointerOverNoWindow() {
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return false;
    }
    xcb_connection_t *connection = x11->connection();
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr) {
        return false;
    }
    // The root's child under the pointer: none while Xwayland knows the pointer has left
    // every X11 window, whose position it still gives as the last one it saw.
    xcb_query_pointer_reply_t *reply =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
    const bool overNone =
        reply != nullptr && reply->same_screen != 0 && reply->child == XCB_WINDOW_NONE;
    std::free(reply);
    return overNone;
}

QColor QtPlatform::inactiveCaptionColour() const {
    // X11 and Wayland desktops name no such colour. Their themes (Adwaita, Breeze) draw an
    // inactive title bar in the window colour of the inactive palette, so that is the
    // closest the palette offers.
    return QGuiApplication::palette().color(QPalette::Inactive, QPalette::Window);
}

}  // namespace quorlin
