// What the Qt platform does differently on Windows.
#include "platform/qtplatform.h"

#include "platform/pointerwatch.h"
#include "platform/startup.h"

#include <QScreen>
#include <QWidget>

#include <dwmapi.h>
#include <windows.h>

#include <cmath>
#include <cstdlib>

namespace quorlin {

QString QtPlatform::executableBaseName() const {
    return baseNameFromArgv0(m_argv0, true);
}

QByteArray QtPlatform::systemLegacyEncoding() {
    // Qt's name for the system's ANSI code page, which it decodes through Windows itself.
    return QByteArrayLiteral("Locale");
}

void QtPlatform::clearNativeCaption(QWidget &window) {
    if (window.testAttribute(Qt::WA_WState_Created)) {
        SetWindowTextW(reinterpret_cast<HWND>(window.winId()), L"");
    }
}

bool QtPlatform::hidesDockedWindows() const {
    // Windows moves a window wherever the program asks, off the screen too.
    return false;
}

void QtPlatform::moveWindow(QWidget &window, QPoint frameTopLeft) {
    window.move(frameTopLeft);
    // Qt places a frame by the margins it works out from the window's style, which are not
    // always the frame the system draws: under wine a fixed frame lands 4 px left of where
    // it was asked to. Windows moves the window at once; a frame that missed is moved again
    // by what it missed.
    const QPoint missed = frameGeometry(window).topLeft() - frameTopLeft;
    if (!missed.isNull()) {
        window.move(frameTopLeft - missed);
    }
    keepWhole(window, QRect(frameTopLeft, frameGeometry(window).size()));
}

void QtPlatform::keepWhole(QWidget &window, const QRect &asked) {
    // At 125 %, 150 % or 300 % a frame's borders are fractions of a device-independent pixel
    // and are measured rounded, so that a frame asked for flush with the screen's edge can
    // stand a device pixel past it (measured under wine: x 975 for a 626 px frame on a
    // 1600 px screen at 125 %, y -1 at 300 %). A frame asked for whole on its screen is
    // checked in the device pixels Windows shows it in, and moved in by what stands out.
    const QScreen *screen = window.screen();
    if (screen == nullptr || !screen->geometry().contains(asked)) {
        return;
    }
    const auto hwnd = reinterpret_cast<HWND>(window.winId());
    RECT outer{};
    if (DwmGetWindowAttribute(hwnd, DWMWA_EXTENDED_FRAME_BOUNDS, &outer, sizeof outer) != S_OK &&
        !GetWindowRect(hwnd, &outer)) {
        return;
    }
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return;
    }
    const RECT &area = monitor.rcMonitor;
    const qreal ratio = window.devicePixelRatioF();
    // Device pixels to move by, as whole device-independent ones that cover them.
    const auto inward = [ratio](LONG pixels) {
        const int whole =
            static_cast<int>(std::ceil(static_cast<double>(std::abs(pixels)) / ratio));
        return pixels < 0 ? -whole : whole;
    };
    const LONG dx = outer.left < area.left     ? area.left - outer.left
                    : outer.right > area.right ? area.right - outer.right
                                               : 0;
    const LONG dy = outer.top < area.top         ? area.top - outer.top
                    : outer.bottom > area.bottom ? area.bottom - outer.bottom
                                                 : 0;
    if (dx != 0 || dy != 0) {
        window.move(window.pos() + QPoint(inward(dx), inward(dy)));
    }
}

std::unique_ptr<PointerWatch> QtPlatform::watchPointer() const {
    // Windows reads the cursor exactly wherever it is: nothing needs watching.
    return nullptr;
}

QColor QtPlatform::inactiveCaptionColour() const {
    const DWORD rgb = GetSysColor(COLOR_INACTIVECAPTION);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

}  // namespace quorlin
