/*
 * Closing accepts the event, emits unloaded() and deletes the window later; the first show after
 * loading focuses the control given to setFirstFocus().
 */
#include "window/formwindow.h"

#include <QCloseEvent>

namespace quorlin {

void FormWindow::closeEvent(QCloseEvent *event) {
    event->accept();
    emit unloaded();
    deleteLater();
}

void FormWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Only the first show moves the focus; later shows leave it where it was.
    if (!m_shownSinceLoad && m_firstFocus != nullptr) {
        m_firstFocus->setFocus(Qt::TabFocusReason);
    }
    m_shownSinceLoad = true;
}

}  // namespace quorlin
