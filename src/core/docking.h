#pragma once

#include <QPoint>

#include <stdexcept>

namespace quorlin {

/// A read or a move the docking step could not make: no cursor, no screen, no window on it.
/// It never leaves the step, which passes over it to the next one and reports nothing, so
/// it is no error the user is ever told about.
class DockingFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What the docking step needs of the main window and the screen. Geometry is in twips
/// (15 to the pixel) and gives the window's outer rectangle; every read is fresh. Any
/// call may throw, DockingFailure where it knows why, to say it failed.
class DockingHost {
public:
    DockingHost() = default;
    virtual ~DockingHost() = default;
    DockingHost(const DockingHost &) = delete;
    DockingHost &operator=(const DockingHost &) = delete;

    /// The cursor in whole screen pixels.
    virtual QPoint cursorPosition() = 0;
    virtual float left() = 0;
    virtual float top() = 0;
    virtual float width() = 0;
    virtual float height() = 0;
    /// Moves the window; its size does not change.
    virtual void setLeft(float twips) = 0;
    virtual void setTop(float twips) = 0;
    /// Width of the primary display.
    virtual float screenWidth() = 0;
};

/// Twips in a pixel: fixed, never asked of the display.
inline constexpr double kTwipsPerPixel = 15.0;
/// What stays on the screen of a hidden window.
inline constexpr float kHiddenStripTwips = 50.0f;
/// The band at the screen edge in which the cursor reveals a hidden window.
inline constexpr int kRevealStripPx = 3;

/// A cursor position below every screen, for a cursor that is known to be elsewhere but not
/// where: every hide test of the step takes it for a cursor gone from the window, and no
/// show test for one pushed against an edge. That holds only because no window docks at the
/// bottom edge: a bottom edge's show test would take it for a cursor there.
inline constexpr QPoint kCursorAway{0, 1 << 24};

/// One docking tick: samples the cursor into cursorPoint, then treats the top, left and
/// right edges in turn, each in five numbered steps: is the window docked there; has the
/// cursor gone from it; hide it; is the cursor against that edge beside it; show it. A
/// failure abandons only the step it happens in; the tick goes on with the next step by
/// number and never reports. A failed cursor read keeps the previous sample.
void dockingStep(DockingHost &host, QPoint &cursorPoint);

}  // namespace quorlin
