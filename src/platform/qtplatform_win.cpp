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
    // A frame asked for again where it was asked for last goes where it went then: moved in
    // anew each time, it would stand out and come back at every docking tick.
    if (m_lastMove && m_lastMove->window == &window && m_lastMove->asked == frameTopLeft) {
        window.move(frameTopLeft + m_lastMove->correction);
        return;
    }
    window.move(frameTopLeft);
    // Qt places a frame by the margins it works out from the window's style, which are not
    // always the frame the system draws: under wine a fixed frame lands 4 px left of where
    // it was asked to. Windows moves the window at once; a frame that missed is moved again
    // by what it missed.
    const QPoint missed = frameGeometry(window).topLeft() - frameTopLeft;
    if (!missed.isNull()) {
        window.move(frameTopLeft - missed);
    }
    const QPoint inward = inwardToWhole(window, QRect(frameTopLeft, frameGeometry(window).size()));
    if (!inward.isNull()) {
        window.move(window.pos() + inward);
    }
    m_lastMove = LastMove{&window, frameTopLeft, window.pos() - frameTopLeft};
}

QPoint QtPlatform::inwardToWhole(QWidget &window, const QRect &asked) {
    // At 125 %, 150 % or 300 % a frame's borders are fractions of a device-independent pixel
    // and are measured rounded, so that a frame asked for flush with the screen's edge can
    // stand a device pixel past it (measured under wine: x 1170 for a 751 px frame on a
    // 1920 px screen at 150 %, y -1 at 300 %). A frame asked for whole on its screen is
    // checked in the device pixels Windows shows it in: what stands out, in whole
    // device-independent pixels that cover it.
    const QScreen *screen = window.screen();
    if (screen == nullptr || !screen->geometry().contains(asked)) {
        return {};
    }
    const auto hwnd = reinterpret_cast<HWND>(window.winId());
    RECT outer{};
    if (DwmGetWindowAttribute(hwnd, DWMWA_EXTENDED_FRAME_BOUNDS, &outer, sizeof outer) != S_OK &&
        !GetWindowRect(hwnd, &outer)) {
        return {};
    }
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return {};
    }
    const RECT &area = monitor.rcMonitor;
    const qreal ratio = window.devicePixelRatioF();
    const auto covering = [ratio](LONG pixels) {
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
    return {covering(dx), covering(dy)};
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
