#include "platform/windowplace.h"

#include <QWindow>

#include <dwmapi.h>
#include <windows.h>

#include <cmath>

namespace quorlin {

WindowPlace windowPlaceNow(const QWindow &window) {
    // Windows tells the program of every move, whoever makes it, so Qt's client area is
    // where the window is. Its frame is not always what Qt works out from the window's
    // style: under wine a fixed frame is drawn 4 px deeper at the bottom than Qt reckons,
    // and Windows 10 lays invisible borders around the visible one. The frame is measured
    // instead: what the desktop's compositor shows of the window where it says, else the
    // window's own rectangle, each side against the client area.
    const QRect client = window.geometry();
    const auto hwnd = reinterpret_cast<HWND>(window.winId());
    RECT outer{};
    RECT inner{};
    POINT origin{0, 0};
    if (DwmGetWindowAttribute(hwnd, DWMWA_EXTENDED_FRAME_BOUNDS, &outer, sizeof outer) != S_OK &&
        !GetWindowRect(hwnd, &outer)) {
        return {window.frameGeometry(), client};
    }
    if (!GetClientRect(hwnd, &inner) || !ClientToScreen(hwnd, &origin)) {
        return {window.frameGeometry(), client};
    }
    // Windows measures in device pixels, Qt in device-independent ones.
    const qreal ratio = window.devicePixelRatio();
    const auto logical = [ratio](LONG pixels) {
        return static_cast<int>(std::lround(static_cast<double>(pixels) / ratio));
    };
    const QMargins frame(logical(origin.x - outer.left), logical(origin.y - outer.top),
                         logical(outer.right - (origin.x + inner.right)),
                         logical(outer.bottom - (origin.y + inner.bottom)));
    return {client.marginsAdded(frame), client};
}

}  // namespace quorlin
