// What the Qt platform does differently on Windows.
#include "platform/qtplatform.h"

#include "platform/startup.h"

#include <windows.h>

namespace quorlin {

QString QtPlatform::executableBaseName() const {
    return baseNameFromArgv0(m_argv0, true);
}

QByteArray QtPlatform::systemLegacyEncoding() {
    // Qt's name for the system's ANSI code page, which it decodes through Windows itself.
    return QByteArrayLiteral("Locale");
}

QColor QtPlatform::inactiveCaptionColour() const {
    const DWORD rgb = GetSysColor(COLOR_INACTIVECAPTION);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

}  // namespace quorlin
