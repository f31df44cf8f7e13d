#pragma once

#include "core/docking.h"

#include <QList>
#include <QPoint>
#include <QRect>

#include <optional>

namespace quorlin {

/// One of the program's windows on the screen, in screen pixels: its outer rectangle with
/// whatever frame the window manager put around it, the part the program draws, and the
/// part over which the display sees the pointer: the frame where the window manager draws
/// it in a window of the display's, the part the program draws alone where the compositor
/// draws the frame itself (KWin on Wayland).
struct ShownWindow {
    QRect frame;
    QRect client;
    QRect seen;
};

/// Where the pointer is, for a program that the display shows the pointer only while it is
/// over one of the program's own windows, as Xwayland does with an X11 program on a Wayland
/// desktop: there a position read after the pointer has gone to another program's window,
/// or to the bare desktop, is the last one seen over the program's windows. What the
/// display does say (that the pointer entered or left a window, that another program took
/// the keyboard), a position that stays put on a window's outermost pixels, and one that
/// stays put a step short of a window's edge after the pointer came at it in such steps,
/// tell when such a read is stale; a window that moves under a position that stays put
/// tells that the pointer drags it, and where.
class PointerWhereabouts {
public:
    /// Pixels at a window's edges where a read that stays put tells that the pointer slid
    /// out: the display leaves it on the last pixel the pointer crossed, where a person
    /// seldom rests it.
    static constexpr int kEdgeBand = 2;

    /// The pointer is in one of the program's windows: it entered one, or pressed a button
    /// or turned the wheel there.
    void entered();
    /// The pointer moved over one of the program's windows, to there (screen pixels).
    void movedTo(QPoint at);
    /// The pointer left the part of a window the program draws, as the display said, or
    /// another program took the keyboard: it is no longer there.
    void left();

    /// The cursor as the docking step should see it, from the position read now: the read
    /// itself where it can be trusted, kCursorAway where it is stale. overNoWindow: the
    /// display said with the read that the pointer is over no window at all, only the
    /// desktop's background. windows are the program's shown windows; desktop is all
    /// screens together.
    QPoint cursor(QPoint read, bool overNoWindow, const QList<ShownWindow> &windows,
                  const QRect &desktop);

private:
    enum class Known {
        nothing,         ///< every read is trusted
        outsideClients,  ///< not where the program draws; perhaps on a window's frame
        outsideWindows,  ///< not on any of the program's windows, frames included
    };

    Known m_known = Known::nothing;
    /// An enter or a move since the last read.
    bool m_stirred = false;
    std::optional<QPoint> m_lastRead;
    /// Where the pointer last moved to over a window, and its step there; none since it
    /// entered.
    std::optional<QPoint> m_lastMove;
    QPoint m_lastStep;
    /// The windows' frames at the last read.
    QList<QRect> m_lastFrames;
    /// A window the pointer drags: its place among the windows, where its frame stood when
    /// the button went down there, and the read since.
    struct Held {
        qsizetype window;
        QPoint from;
        QPoint read;
    };
    std::optional<Held> m_held;
};

}  // namespace quorlin
