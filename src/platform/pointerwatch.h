#pragma once

#include "core/pointerwhereabouts.h"
#include "platform/windowplace.h"

#include <QObject>
#include <QRect>

#include <functional>

class QWindow;

namespace quorlin {

/// Follows the pointer over the program's own windows, for a display that shows the program
/// the pointer only there: what the display says of the pointer and the keyboard on every
/// top-level window of the program, and the positions read.
class PointerWatch final : public QObject {
public:
    /// What the display tells of the pointer beyond Qt's events, read for each cursor.
    struct DisplayReads {
        /// Whether the display places the pointer over no window at all, only the desktop's
        /// background; false where it cannot tell.
        std::function<bool()> pointerOverNoWindow;
        /// The part of a shown top-level window, placed as windowPlaceNow() says, over which
        /// the display sees the pointer.
        std::function<QRect(const QWindow &, const WindowPlace &)> pointerSeenArea;
    };

    /// Watches every window of the running application from now on.
    explicit PointerWatch(DisplayReads reads);

    /// The cursor the docking step should see for the position read now.
    QPoint cursor(QPoint read);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DisplayReads m_reads;
    PointerWhereabouts m_whereabouts;
};

}  // namespace quorlin
