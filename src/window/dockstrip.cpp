#include "window/dockstrip.h"

#include <QCloseEvent>
#include <QPainter>

namespace quorlin {

DockStrip::DockStrip()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint |
                           Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::NoDropShadowWindowHint) {
    setObjectName(QStringLiteral("dockStrip"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // While the window is out of sight the strip is all of the program on the screen: closed
    // (a desktop closing every window as the session ends), it ends the program as the window
    // would, which closed while hidden would not.
    setAttribute(Qt::WA_QuitOnClose, true);
    // A compositing manager draws a shadow around an opaque window of no frame of its own
    // (mutter does), which would lie on the screen beside the strip; around a window with
    // an alpha channel it draws none. Every pixel painted is opaque.
    setAttribute(Qt::WA_TranslucentBackground);
}

void DockStrip::showPart(const QImage &picture, const StandIn &part) {
    if (m_closed || part.strip.isEmpty()) {
        hide();
        return;
    }
    m_picture = picture;
    m_source = part.source;
    setGeometry(part.strip);
    update();
    show();
    // Windows the window manager stacks later may have gone above it.
    raise();
}

void DockStrip::closeEvent(QCloseEvent *event) {
    // Closing the last window posts the program's quit, and showing any window takes a quit
    // still waiting back. A docking tick that comes first would show the strip again and
    // keep the program alive with no way left to end it; on Windows a due timer does come
    // before the quit.
    m_closed = true;
    QWidget::closeEvent(event);
}

void DockStrip::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.drawImage(-m_source, m_picture);
}

}  // namespace quorlin
