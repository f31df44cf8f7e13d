#pragma once

#include <QList>
#include <QRect>

#include <optional>

namespace quorlin {

/// Where the desktop ends around a window, in screen pixels: the edges the window may dock
/// at. An edge is there only where no screen lies beyond it, so that a window hidden past it
/// is out of everyone's sight; between two screens there is none. `right` is one past the
/// last column, as a screen's width is on a desktop of one screen at the origin.
struct DesktopEdges {
    std::optional<int> top;
    std::optional<int> left;
    std::optional<int> right;

    friend bool operator==(const DesktopEdges &, const DesktopEdges &) = default;
};

/// The screen under a window whose outer frame is at frame: the one that holds the most of it
/// (the first of those that hold as much); nothing when it is on no screen.
std::optional<QRect> screenUnder(const QRect &frame, const QList<QRect> &screens);

/// The edges of the screen under a window whose outer frame is at frame (screenUnder). Its top is
/// an edge unless another screen rises above it within the window's columns, its left and right
/// unless another screen reaches beyond them within the window's rows. A window on no screen has no
/// edges.
DesktopEdges desktopEdgesAt(const QRect &frame, const QList<QRect> &screens);

}  // namespace quorlin
