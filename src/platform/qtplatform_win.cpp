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

std::unique_ptr<PointerWatch> QtPlatform::watchPointer() const {
    // Windows reads the cursor exactly wherever it is: nothing needs watching.
    return nullptr;
}

QColor QtPlatform::inactiveCaptionColour() const {
    const DWORD rgb = GetSysColor(COLOR_INACTIVECAPTION);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

}  // namespace quorlin
