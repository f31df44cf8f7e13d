#include "core/pointerwhereabouts.h"

#include <algorithm>
#include <utility>

namespace quorlin {

namespace {

// The read lies on the outermost pixels of the rectangle at a side the pointer can leave
// by: one that the screen's own border does not bound.
bool onLeavableEdge(QPoint read, const QRect &r, const QRect &desktop) {
    if (!r.contains(read)) {
        return false;
    }
    constexpr int band = PointerWhereabouts::kEdgeBand;
    return (read.x() - r.left() < band && r.left() > desktop.left()) ||
           (r.right() - read.x() < band && r.right() < desktop.right()) ||
           (read.y() - r.top() < band && r.top() > desktop.top()) ||
           (r.bottom() - read.y() < band && r.bottom() < desktop.bottom());
}

}  // namespace

void PointerWhereabouts::entered() {
    m_known = Known::nothing;
    m_stirred = true;
    m_lastMove.reset();
    m_lastStep = QPoint();
}

void PointerWhereabouts::movedTo(QPoint at) {
    const std::optional<QPoint> from = m_lastMove;
    entered();
    m_lastStep = from ? at - *from : QPoint();
    m_lastMove = at;
}

void PointerWhereabouts::left() {
    m_known = std::max(m_known, Known::outsideClients);
}

QPoint PointerWhereabouts::cursor(QPoint read, bool overNoWindow, const QList<ShownWindow> &windows,
                                  const QRect &desktop) {
    // A pointer still over the program's windows would have moved the read or sent an
    // event since the last one, unless it rests; resting on the outermost pixels is what a
    // pointer that slid out unseen looks like.
    const bool stayedPut = !m_stirred && m_lastRead == read;
    m_stirred = false;
    m_lastRead = read;
    QList<QRect> frames;
    for (const ShownWindow &w : windows) {
        frames.append(w.frame);
    }
    const QList<QRect> before = std::exchange(m_lastFrames, frames);
    // A window that moved, its size kept, from under the read was dragged by it: the display
    // sees no pointer while the compositor drags (it may say only that the pointer left and
    // came back as the compositor took and gave it), and the read is where the button went
    // down. The pointer moved with the window, until the read says otherwise.
    if (m_held && m_held->read != read) {
        m_held.reset();
    }
    if (!m_held && before.size() == frames.size()) {
        for (qsizetype i = 0; i < frames.size(); ++i) {
            if (before[i] != frames[i] && before[i].size() == frames[i].size() &&
                before[i].contains(read)) {
                m_held = Held{i, before[i].topLeft(), read};
            }
        }
    }
    if (m_held && m_held->window < windows.size()) {
        m_known = Known::nothing;
        return read + windows[m_held->window].frame.topLeft() - m_held->from;
    }
    const auto any = [&](auto test) { return std::any_of(windows.begin(), windows.end(), test); };
    // A display that knows the pointer has gone, as Xwayland does when the compositor tells
    // it, says so with a position it keeps from before, which may lie anywhere. Not so on a
    // frame that the compositor draws itself, where the display never sees the pointer: a
    // read there came with the pointer from the strip at the screen's edge, and the pointer
    // is on the title bar it brought back.
    const bool onUnseenFrame = any([&](const ShownWindow &w) {
        return w.frame.contains(read) && !w.client.contains(read) && !w.seen.contains(read);
    });
    if (overNoWindow && !onUnseenFrame) {
        m_known = Known::outsideWindows;
        return kCursorAway;
    }
    // A pointer a person slides out of a window moves in steps, the last one seen ending
    // short of the edge; had it stayed in the window, one more like it would have come. One
    // that slows to a rest takes small steps, which end well inside.
    const QPoint onward = read + m_lastStep;
    const bool sawItHeadOut = stayedPut && m_lastMove == read && onward != read &&
                              desktop.contains(onward) &&
                              !any([&](const ShownWindow &w) { return w.frame.contains(onward); });
    if (sawItHeadOut || (stayedPut && any([&](const ShownWindow &w) {
                             return onLeavableEdge(read, w.client, desktop) ||
                                    onLeavableEdge(read, w.frame, desktop) ||
                                    onLeavableEdge(read, w.seen, desktop);
                         }))) {
        m_known = Known::outsideWindows;
    }
    switch (m_known) {
        case Known::nothing:
            return read;
        case Known::outsideClients:
            // The frame is the window manager's window, over which the read goes on.
            return any([&](const ShownWindow &w) { return w.client.contains(read); }) ? kCursorAway
                                                                                      : read;
        case Known::outsideWindows:
            return any([&](const ShownWindow &w) {
                return w.frame.contains(read) || w.seen.contains(read);
            })
                       ? kCursorAway
                       : read;
    }
    return read;
}

}  // namespace quorlin
