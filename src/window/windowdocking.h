#pragma once

#include "core/desktopedges.h"
#include "core/docking.h"

#include <QImage>
#include <QRect>

#include <memory>
#include <optional>

class QWidget;

namespace quorlin {

class DockStrip;
class Platform;

/// The docking step's view of a real window: its frame geometry in twips, the cursor and
/// the primary screen through the platform.
///
/// Where the window system keeps windows on the screen (Platform::hidesDockedWindows), a
/// move that would take the window partly or wholly off the screen hides it instead, and a
/// strip at the edge shows what the move would have left on the screen. The window then
/// stands where the step put it only here: every read gives that place, and a move back
/// onto the screen shows the window there again and takes the strip away.
class WindowDocking final : public DockingHost {
public:
    WindowDocking(QWidget &window, Platform &platform);
    ~WindowDocking() override;

    QPoint cursorPosition() override;
    float left() override;
    float top() override;
    float width() override;
    float height() override;
    void setLeft(float twips) override;
    void setTop(float twips) override;
    std::optional<float> topEdge() override;
    std::optional<float> leftEdge() override;
    std::optional<float> rightEdge() override;

    /// Once a tick, before the step: keeps the strip above the windows stacked since, and
    /// follows a desktop that has changed size under a hidden window, which shows the window
    /// again where it now lies wholly on the desktop. A window, hidden or not, left on no
    /// screen at all comes back whole in the middle of the primary one.
    void refresh();
    /// The docking tick: refresh(), then the docking step.
    void tick(QPoint &cursorPoint);

    /// The frame where the step has put the window while it is out of sight.
    std::optional<QRect> outOfSight() const { return m_outOfSight; }
    /// The strip standing in for the window, when it has one.
    const DockStrip *strip() const { return m_strip.get(); }

private:
    QRect frame() const;
    /// The window's frame where the window system has it.
    QRect placeNow() const;
    void moveWindow(QPoint topLeft);
    /// The desktop's edges around the window where it stands now.
    DesktopEdges edges() const;
    void moveTo(QPoint topLeft);
    /// The window as the screen shows it at shown, the part off the desktop in its colour.
    void takePicture(const QRect &shown, const QRect &desktop);
    void showAt(const QRect &target);
    /// Brings the window back whole when the screen it stood on has gone, or nothing of it is
    /// on any screen; true if it did.
    bool bringBackFromAScreenGone();

    QWidget &m_window;
    Platform &m_platform;
    std::optional<QRect> m_outOfSight;
    bool m_hadFocus = false;
    /// Where a move of the step's put the window in sight, until the next tick: the window
    /// system takes its time to place it, and may pass through other places meanwhile (KWin
    /// on Wayland gives a window shown again 1 by 1 pixel at the top-left corner first),
    /// which the rest of the step must not take for the window's.
    std::optional<QRect> m_placedAt;
    /// The screens at the last tick, and the window's place at the last few, newest first:
    /// which screen a window stood on is known only from before the screen went.
    static constexpr qsizetype kPlacesRemembered = 3;
    QList<QRect> m_screensSeen;
    QList<QRect> m_placesSeen;
    QImage m_picture;
    std::unique_ptr<DockStrip> m_strip;
    /// Within a tick, the place read from the window system, until the step moves the window.
    bool m_inTick = false;
    mutable std::optional<QRect> m_tickPlace;
};

}  // namespace quorlin
