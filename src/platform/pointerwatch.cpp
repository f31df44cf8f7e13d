#include "platform/pointerwatch.h"

#include "platform/guicompat.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace quorlin {

namespace {

bool topLevelWindow(QObject *object) {
    const auto *window = qobject_cast<QWindow *>(object);
    return window != nullptr && window->isTopLevel();
}

}  // namespace

PointerWatch::PointerWatch(DisplayReads reads) : m_reads(std::move(reads)) {
    QCoreApplication::instance()->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                // Another program took the keyboard: where the focus follows the pointer it
                // went there, and where it follows clicks the pointer clicked there. Not so
                // when the program shows no window that could hold the keyboard, as while a
                // docked window is out of sight: then it let go of the keyboard itself.
                const QWindowList shown = QGuiApplication::topLevelWindows();
                const bool couldHoldKeys =
                    std::any_of(shown.begin(), shown.end(), [](const QWindow *window) {
                        return window->isVisible() &&
                               !window->flags().testFlag(Qt::WindowDoesNotAcceptFocus);
                    });
                if (state != Qt::ApplicationActive && couldHoldKeys) {
                    m_whereabouts.left();
                }
            });
}

QPoint PointerWatch::cursor(QPoint read) {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return read;
    }
    QList<ShownWindow> windows;
    for (const QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible()) {
            const WindowPlace place = windowPlaceNow(*window);
            windows.append({place.frame, place.client, m_reads.pointerSeenArea(*window, place)});
        }
    }
    return m_whereabouts.cursor(read, m_reads.pointerOverNoWindow(), windows,
                                screen->virtualGeometry());
}

bool PointerWatch::eventFilter(QObject *watched, QEvent *event) {
    // Only the display's own word counts, not an event Qt makes up itself from a cursor
    // position it reads, which here may be stale.
    if (!event->spontaneous()) {
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseMove:
            if (topLevelWindow(watched)) {
                m_whereabouts.movedTo(
                    globalPositionOf(*static_cast<QMouseEvent *>(event)).toPoint());
            }
            break;
        case QEvent::Enter:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
            if (topLevelWindow(watched)) {
                m_whereabouts.entered();
            }
            break;
        case QEvent::Leave:
            // A window going off the screen takes no pointer with it.
            if (topLevelWindow(watched) && static_cast<QWindow *>(watched)->isVisible()) {
                m_whereabouts.left();
            }
            break;
        default:
            break;
    }
    return false;
}

}  // namespace quorlin
