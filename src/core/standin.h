#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

namespace quorlin {

/// What takes a window's place on the screen while the docking step has it partly or wholly
/// off the screen, where the window system would keep the window itself in view: a strip of
/// the screen that shows the window's part that the move leaves there.
struct StandIn {
    /// The part of the window still on the screen, in screen pixels; empty when none is.
    QRect strip;
    /// Where the strip's top-left pixel lies in a picture of the whole window.
    QPoint source;

    friend bool operator==(const StandIn &, const StandIn &) = default;
};

/// The stand-in for a window whose outer frame the docking step puts at frame, on a desktop
/// (all screens together) of that rectangle; nothing when the frame lies wholly on the
/// desktop, where the window itself can be shown.
std::optional<StandIn> standInFor(const QRect &frame, const QRect &desktop);

}  // namespace quorlin
