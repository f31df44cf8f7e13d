#include "platform/modal.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace quorlin {

namespace {

// Ends the wait when the window is hidden on purpose; a window manager unmapping it
// (another desktop, say) leaves it visible and does not count.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop &loop) : m_loop(loop) {}

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Hide && static_cast<QWidget *>(watched)->isHidden()) {
            m_loop.quit();
        }
        return false;
    }

private:
    QEventLoop &m_loop;
};

}  // namespace

void runModal(QWidget &window) {
    QPointer<QWidget> guard(&window);
    QEventLoop loop;
    HideWatcher watcher(loop);
    window.installEventFilter(&watcher);
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    window.raise();
    window.activateWindow();
    if (!window.isHidden()) {
        loop.exec();
    }
    if (guard) {
        guard->removeEventFilter(&watcher);
    }
}

}  // namespace quorlin
