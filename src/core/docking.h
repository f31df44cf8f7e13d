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
inline constexpr float kHiddenStrip = 50.0f;
/// Pixels at the screen edge that reveal a hidden window.
inline constexpr int kRevealStrip = 3;

/// One docking tick: samples the cursor into cursorPoint, then treats the top, left and
/// right edges in turn. A failure abandons only the step it happens in; the tick goes on
/// with the next step and never reports. A failed cursor read keeps the previous sample.
void dockingStep(DockingHost &host, QPoint &cursorPoint);

}  // namespace quorlin
