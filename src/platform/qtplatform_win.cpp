// What the Qt platform does differently on Windows.
#include "platform/qtplatform.h"

#include "platform/startup.h"

#include <windows.h>

namespace quorlin {

QString QtPlatform::executableBaseName() const {
    return baseNameFromArgv0(m_argv0, true);
}

QColor QtPlatform::inactiveCaptionColour() const {
    const DWORD rgb = GetSysColor(COLOR_INACTIVECAPTION);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

}  // namespace quorlin
