// What the Qt platform does differently on Windows.
#include "platform/qtplatform.h"

#include "platform/pointerwatch.h"
#include "platform/startup.h"

#include <QWidget>

#include <windows.h>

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
