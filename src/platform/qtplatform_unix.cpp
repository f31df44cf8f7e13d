// What the Qt platform does differently on X11 and Wayland desktops.
#include "platform/qtplatform.h"

#include "core/namelist.h"
#include "platform/startup.h"

#include <QGuiApplication>
#include <QPalette>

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

QColor QtPlatform::inactiveCaptionColour() const {
    // X11 and Wayland desktops name no such colour. Their themes (Adwaita, Breeze) draw an
    // inactive title bar in the window colour of the inactive palette, so that is the
    // closest the palette offers.
    return QGuiApplication::palette().color(QPalette::Inactive, QPalette::Window);
}

}  // namespace quorlin
