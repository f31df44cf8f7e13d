#pragma once

#include "core/pointerwhereabouts.h"

#include <QObject>

namespace quorlin {

/// Follows the pointer over the program's own windows, for a display that shows the program
/// the pointer only there: what the display says of the pointer and the keyboard on every
/// top-level window of the program, and the positions read.
class PointerWatch final : public QObject {
public:
    /// Watches every window of the running application from now on.
    PointerWatch();

    /// The cursor the docking step should see for the position read now.
    QPoint cursor(QPoint read);

    /// Whether the display places the pointer over no window at all, only the desktop's
    /// background; false where it cannot tell.
    static bool pointerOverNoWindow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PointerWhereabouts m_whereabouts;
};

}  // namespace quorlin
