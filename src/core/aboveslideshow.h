#pragma once

#include "core/keyboardreturn.h"

#include <QRect>
#include <QString>

#include <optional>

namespace quorlin {

/// How a window that stays above other windows is kept above a full-screen window that has
/// the keyboard (a slideshow), by the rules of the window manager that stacks the two. The
/// EWMH advises a manager to put a focused full-screen window above windows kept above;
/// some do, and each of those lifts a window above it by a rule of its own.
enum class AboveSlideshow {
    /// Nothing to do: the manager keeps windows marked "above" over it (xfwm4, mutter).
    kept,
    /// A transient of the slideshow: the manager stacks a transient above its parent, in
    /// the parent's layer or above it (openbox, KWin), and by the EWMH's advice so should
    /// any other.
    transient,
    /// A utility window in the slideshow's window group, transient for no window in
    /// particular: the manager lifts such a window to the highest layer of its group, and
    /// above the group's plain windows (metacity, and marco, MATE's fork of it). Being the
    /// slideshow's transient does not do it there: a transient stays in its own layer,
    /// below the full-screen one.
    groupUtility,
};

/// The rule for the window manager of that name, as it names itself (_NET_WM_NAME on the
/// window its _NET_SUPPORTING_WM_CHECK names); an unknown or missing name gets the
/// transient, which the EWMH asks of every manager.
AboveSlideshow aboveSlideshowRule(const QString &windowManagerName);

/// The window with the keyboard, as the window system describes it.
struct ActiveWindow {
    SystemWindow window = 0;  ///< 0: no window has the keyboard
    bool ours = false;
    bool fullScreen = false;
    QRect frame;  ///< in screen pixels
};

/// The slideshow that covers our window, if the window with the keyboard is one: another
/// program's full-screen window over the place our window stands. A full-screen window on
/// another screen covers nothing of ours. While one of our own windows has the keyboard,
/// the slideshow it was lifted above is the one it keeps: `current`.
std::optional<SystemWindow> coveringSlideshow(const ActiveWindow &active, const QRect &ourFrame,
                                              std::optional<SystemWindow> current);

}  // namespace quorlin
