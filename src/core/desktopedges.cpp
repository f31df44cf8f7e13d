/*
 * Finds the screen that holds most of a window's frame, and the sides of that screen the window
 * may dock at, dropping each side that another screen lies beyond.
 */
#include "core/desktopedges.h"

namespace quorlin {

namespace {

qint64 area(const QRect &rect) {
    // The product is taken in 64 bits so that a large rectangle cannot overflow int; an empty
    // intersection counts as zero.
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

bool overlap(int firstA, int lastA, int firstB, int lastB) {
    return firstA <= lastB && firstB <= lastA;
}

}  // namespace

std::optional<QRect> screenUnder(const QRect &frame, const QList<QRect> &screens) {
    std::optional<QRect> under;
    qint64 most = 0;
    for (const QRect &screen : screens) {
        // The strict comparison keeps the first of equal shares, and because most starts at zero,
        // a frame that touches no screen leaves under empty.
        if (const qint64 shared = area(screen.intersected(frame)); shared > most) {
            most = shared;
            under = screen;
        }
    }
    return under;
}

DesktopEdges desktopEdgesAt(const QRect &frame, const QList<QRect> &screens) {
    const std::optional<QRect> under = screenUnder(frame, screens);
    if (!under) {
        return {};
    }
    // QRect::right() is the last column, so a screen 1920 wide at x 0 gives a right edge of 1920.
    DesktopEdges edges{under->top(), under->left(), under->right() + 1};
    for (const QRect &other : screens) {
        if (other == *under || other.isEmpty()) {
            continue;
        }
        const bool sameColumns = overlap(other.left(), other.right(), frame.left(), frame.right());
        const bool sameRows = overlap(other.top(), other.bottom(), frame.top(), frame.bottom());
        if (sameColumns && other.top() < under->top()) {
            edges.top.reset();
        }
        if (sameRows && other.left() < under->left()) {
            edges.left.reset();
        }
        if (sameRows && other.right() > under->right()) {
            edges.right.reset();
        }
    }
    return edges;
}

}  // namespace quorlin
