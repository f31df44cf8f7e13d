// What the Qt platform does differently on X11 desktops, and on Wayland desktops through
// Xwayland.
#include "platform/qtplatform.h"

#include "core/namelist.h"
#include "platform/pointerwatch.h"
#include "platform/startup.h"
#include "platform/windowplace_x11.h"
#include "platform/x11session.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

#include <utility>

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

void QtPlatform::clearNativeCaption(QWidget &window) {
    const std::optional<X11Session> x11 = X11Session::current();
    if (!x11 || !window.testAttribute(Qt::WA_WState_Created)) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    for (const auto &[name, type] :
         {std::pair{x11->atom("_NET_WM_NAME"), x11->atom("UTF8_STRING")},
          std::pair{xcb_atom_t(XCB_ATOM_WM_NAME), xcb_atom_t(XCB_ATOM_STRING)}}) {
        xcb_change_property(x11->connection, XCB_PROP_MODE_REPLACE, id, name, type, 8, 0, nullptr);
    }
    xcb_flush(x11->connection);
}

void QtPlatform::moveWindow(QWidget &window, QPoint frameTopLeft) {
    // The window manager places the frame where it was asked, or where its own rules allow.
    window.move(frameTopLeft);
}

bool QtPlatform::hidesDockedWindows() const {
    // Every X11 window manager of a desktop (openbox, xfwm4, metacity, mutter, kwin) keeps
    // part or all of an application's window on the screen whatever the program asks, and
    // each places an override-redirect window wherever it asks. A Wayland compositor places
    // windows itself and lets no program move one, so there the move stays as it is.
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

std::unique_ptr<PointerWatch> QtPlatform::watchPointer() const {
    if (!m_xwayland) {
        return nullptr;
    }
    return std::make_unique<PointerWatch>(
        PointerWatch::DisplayReads{[] {
                                       const std::optional<X11Session> x11 = X11Session::current();
                                       return x11 && x11->pointerOverNoWindow();
                                   },
                                   pointerSeenArea});
}

QColor QtPlatform::inactiveCaptionColour() const {
    // X11 and Wayland desktops name no such colour. Their themes (Adwaita, Breeze) draw an
    // inactive title bar in the window colour of the inactive palette, so that is the
    // closest the palette offers.
    return QGuiApplication::palette().color(QPalette::Inactive, QPalette::Window);
}

}  // namespace quorlin
