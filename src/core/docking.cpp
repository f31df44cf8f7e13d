#include "core/docking.h"

#include <array>
#include <cstddef>

namespace quorlin {

namespace {

double px(float twips) {
    return static_cast<double>(twips) / kTwipsPerPixel;
}

// The window's outer rectangle in pixels, each side read afresh as the step reads it.
double topPx(DockingHost &host) {
    return px(host.top());
}
double bottomPx(DockingHost &host) {
    return px(host.top()) + px(host.height());
}
double leftPx(DockingHost &host) {
    return px(host.left());
}
double rightPx(DockingHost &host) {
    return px(host.left()) + px(host.width());
}

// One edge's tests and moves, in the order the step runs them. x and y are the cursor
// sampled at the start of the tick.
struct Edge {
    bool (*docked)(DockingHost &host);
    bool (*cursorGone)(DockingHost &host, double x, double y);
    void (*hide)(DockingHost &host);
    bool (*cursorAtEdge)(DockingHost &host, double x, double y);
    void (*show)(DockingHost &host);
};

const Edge kTop{
    [](DockingHost &host) { return host.top() <= 0; },
    [](DockingHost &host, double x, double y) {
        return y > bottomPx(host) || x > rightPx(host) || x < leftPx(host);
    },
    [](DockingHost &host) { host.setTop(kHiddenStripTwips - host.height()); },
    [](DockingHost &host, double x, double y) {
        return x > leftPx(host) && x < rightPx(host) && y < kRevealStripPx;
    },
    [](DockingHost &host) { host.setTop(0); },
};

const Edge kLeft{
    [](DockingHost &host) { return host.left() <= 0; },
    [](DockingHost &host, double x, double y) {
        return y > bottomPx(host) || y < topPx(host) || x > rightPx(host);
    },
    [](DockingHost &host) { host.setLeft(kHiddenStripTwips - host.width()); },
    [](DockingHost &host, double x, double y) {
        return x < kRevealStripPx && y > topPx(host) && y < bottomPx(host);
    },
    [](DockingHost &host) { host.setLeft(0); },
};

const Edge kRight{
    [](DockingHost &host) {
        // Compared in single precision: the screen width less the window's is rounded to a
        // float before it meets the window's left.
        const float left = host.left();
        const float rightmost = host.screenWidth() - host.width();
        return left >= rightmost;
    },
    [](DockingHost &host, double x, double y) {
        return y > bottomPx(host) || y < topPx(host) || x < leftPx(host);
    },
    [](DockingHost &host) { host.setLeft(host.screenWidth() - kHiddenStripTwips); },
    [](DockingHost &host, double x, double y) {
        return x > px(host.screenWidth()) - kRevealStripPx && y > topPx(host) && y < bottomPx(host);
    },
    [](DockingHost &host) { host.setLeft(host.screenWidth() - host.width()); },
};

// The step's numbers: 1 samples the cursor, then each edge in turn takes five, from 2 (top),
// 7 (left) and 12 (right); 17 ends the tick.
enum Phase { kDocked, kCursorGone, kHide, kCursorAtEdge, kShow, kPhases };
constexpr std::array<const Edge *, 3> kEdges{&kTop, &kLeft, &kRight};
constexpr int kSampleStep = 1;
constexpr int kFirstEdgeStep = kSampleStep + 1;
constexpr int kEndStep = kFirstEdgeStep + static_cast<int>(kEdges.size()) * kPhases;

// Runs one numbered step and returns the number of the next. A test that holds goes on to
// the following number; a hide or show test that does not skips its move; a docked test
// that does not skips to the next edge.
int runStep(int step, DockingHost &host, QPoint &cursor) {
    if (step == kSampleStep) {
        cursor = host.cursorPosition();
        return step + 1;
    }
    const int edgeStart = step - (step - kFirstEdgeStep) % kPhases;
    const Edge &edge = *kEdges.at(static_cast<std::size_t>((step - kFirstEdgeStep) / kPhases));
    const double x = cursor.x();
    const double y = cursor.y();
    switch (step - edgeStart) {
        case kDocked:
            return edge.docked(host) ? step + 1 : edgeStart + kPhases;
        case kCursorGone:
            return edge.cursorGone(host, x, y) ? step + 1 : step + 2;
        case kHide:
            edge.hide(host);
            return step + 1;
        case kCursorAtEdge:
            return edge.cursorAtEdge(host, x, y) ? step + 1 : step + 2;
        default:
            edge.show(host);
            return step + 1;
    }
}

}  // namespace

void dockingStep(DockingHost &host, QPoint &cursorPoint) {
    int step = kSampleStep;
    while (step < kEndStep) {
        try {
            step = runStep(step, host, cursorPoint);
        } catch (...) {
            // The tick never reports. A step that fails hands over to the next number, even
            // where it was a test: a failed hide test goes on to its own hide.
            ++step;
        }
    }
}

}  // namespace quorlin
