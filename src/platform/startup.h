#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quorlin {

/// The base name of the program as started: no directory and, on Windows, no ".exe".
/// A link named "class3a" to the program gives "class3a", so one link per class keeps
/// one list per class.
QString baseNameFromArgv0(const QString &argv0, bool windows);

/// The Qt platform plugin to force, if any. A Wayland session gives no client the global
/// cursor position nor lets it place its own window, both of which docking and staying on
/// top need; when X11 is reachable too and the user chose nothing, run on XWayland.
std::optional<QByteArray> forcedPlatformPlugin(const QByteArray &waylandDisplay,
                                               const QByteArray &display,
                                               const QByteArray &qpaPlatform);

/// Whether the display shows the program the pointer only while it is over one of the
/// program's own windows: an X11 program on a Wayland desktop, run by Xwayland.
bool pointerSeenOnlyOverOwnWindows(const QString &platformName, const QByteArray &waylandDisplay);

}  // namespace quorlin
