#include "platform/startup.h"

#include <algorithm>

namespace quorlin {

QString baseNameFromArgv0(const QString &argv0, bool windows) {
    // Split by hand: the separators of the platform the name came from, not this one's.
    qsizetype cut = argv0.lastIndexOf(QLatin1Char('/'));
    if (windows) {
        cut = std::max<qsizetype>(cut, argv0.lastIndexOf(QLatin1Char('\\')));
    }
    QString name = argv0.mid(cut + 1);
    if (windows && name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        name.chop(4);
    }
    return name;
}

std::optional<QByteArray> forcedPlatformPlugin(const QByteArray &waylandDisplay,
                                               const QByteArray &display,
                                               const QByteArray &qpaPlatform) {
    if (!waylandDisplay.isEmpty() && !display.isEmpty() && qpaPlatform.isEmpty()) {
        return QByteArrayLiteral("xcb");
    }
    return std::nullopt;
}

bool pointerSeenOnlyOverOwnWindows(const QString &platformName, const QByteArray &waylandDisplay) {
    // Xwayland names itself nowhere an X11 client can ask before version 23; the session's
    // Wayland display beside an X11 connection is what tells.
    return platformName == QLatin1String("xcb") && !waylandDisplay.isEmpty();
}

}  // namespace quorlin
