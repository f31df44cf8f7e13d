#include "core/docking.h"

#include <exception>

namespace quorlin {

namespace {

double px(float twips) {
    return static_cast<double>(twips) / kTwipsPerPixel;
}

// One numbered step. Returns the number of the step to run next; throwing means the step
// failed, and the tick then goes on with the next number whatever a test would have said.
int runStep(int step, DockingHost &host, QPoint &cursor) {
    const double x = cursor.x();
    const double y = cursor.y();
    switch (step) {
        case 1:
            cursor = host.cursorPosition();
            return 2;
        case 2:  // docked at the top
            return host.top() <= 0 ? 3 : 7;
        case 3:  // hide at the top
            return (y > px(host.top()) + px(host.height()) ||
                    x > px(host.left()) + px(host.width()) || x < px(host.left()))
                       ? 4
                       : 5;
        case 4:
            host.setTop(kHiddenStrip - host.height());
            return 5;
        case 5:  // show at the top
            return (x > px(host.left()) && x < px(host.left()) + px(host.width()) &&
                    y < kRevealStrip)
                       ? 6
                       : 7;
        case 6:
            host.setTop(0);
            return 7;
        case 7:  // docked at the left
            return host.left() <= 0 ? 8 : 12;
        case 8:  // hide at the left
            return (y > px(host.top()) + px(host.height()) || y < px(host.top()) ||
                    x > px(host.left()) + px(host.width()))
                       ? 9
                       : 10;
        case 9:
            host.setLeft(kHiddenStrip - host.width());
            return 10;
        case 10:  // show at the left
            return (x < kRevealStrip && y > px(host.top()) &&
                    y < px(host.top()) + px(host.height()))
                       ? 11
                       : 12;
        case 11:
            host.setLeft(0);
            return 12;
        case 12: {  // docked at the right; S - W is rounded to single precision
            const float left = host.left();
            const float rightmost = host.screenWidth() - host.width();
            return left >= rightmost ? 13 : 17;
        }
        case 13:  // hide at the right
            return (y > px(host.top()) + px(host.height()) || y < px(host.top()) ||
                    x < px(host.left()))
                       ? 14
                       : 15;
        case 14:
            host.setLeft(host.screenWidth() - kHiddenStrip);
            return 15;
        case 15:  // show at the right
            return (x > px(host.screenWidth()) - kRevealStrip && y > px(host.top()) &&
                    y < px(host.top()) + px(host.height()))
                       ? 16
                       : 17;
        case 16:
            host.setLeft(host.screenWidth() - host.width());
            return 17;
        default:
            return 17;
    }
}

}  // namespace

void dockingStep(DockingHost &host, QPoint &cursorPoint) {
    int step = 1;
    while (step <= 16) {
        try {
            step = runStep(step, host, cursorPoint);
        } catch (...) {
            // The tick never reports: a failed step hands over to the next one.
            ++step;
        }
    }
}

}  // namespace quorlin
