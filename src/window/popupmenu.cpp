#include "window/popupmenu.h"

#include <QMouseEvent>

namespace quorlin {

void PopupMenu::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) {
        // Taken and dropped: QMenu would trigger the item under the cursor.
        event->accept();
        return;
    }
    QMenu::mouseReleaseEvent(event);
}

}  // namespace quorlin
