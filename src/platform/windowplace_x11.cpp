#include "platform/windowplace_x11.h"

#include "platform/x11session.h"

#include <QPointF>
#include <QScreen>
#include <QSizeF>
#include <QWindow>

namespace quorlin {

namespace {

// Qt's positions are in logical pixels, the X server's in the display's own. Qt scales each
// screen about its top-left corner, which keeps its native place.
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
    const std::optional<X11Session> x11 = X11Session::current();
    if (!x11 || window.handle() == nullptr) {
        return known;
    }
    // An X11 window manager moves the frame it put around the window; the program hears of
    // it only from the synthetic notice the window manager owes it, which weston's does not
    // send after a drag. The X server always knows where the window is.
    const std::optional<QPoint> native =
        x11->placeOnRoot(static_cast<xcb_window_t>(window.winId()));
    if (!native) {
        return known;
    }
    const QPoint shift = toQt(scaleOf(window), *native) - known.client.topLeft();
    return {known.frame.translated(shift), known.client.translated(shift)};
}

QRect pointerSeenArea(const QWindow &window, const WindowPlace &place) {
    const std::optional<X11Session> x11 = X11Session::current();
    if (!x11 || window.handle() == nullptr) {
        return place.frame;
    }
    const std::optional<QRect> manager =
        x11->managerFrame(static_cast<xcb_window_t>(window.winId()));
    if (!manager) {
        return place.client;
    }
    const Scale scale = scaleOf(window);
    return QRect(toQt(scale, manager->topLeft()), (QSizeF(manager->size()) / scale.ratio).toSize())
        .united(place.client);
}

}  // namespace quorlin
