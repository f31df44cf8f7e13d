#include "window/dockstrip.h"

#include <QPainter>

namespace quorlin {

DockStrip::DockStrip()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint |
                           Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::NoDropShadowWindowHint) {
    setObjectName(QStringLiteral("dockStrip"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The program ends with its main window, never because of the strip.
    setAttribute(Qt::WA_QuitOnClose, false);
    // A compositing manager draws a shadow around an opaque window of no frame of its own
    // (mutter does), which would lie on the screen beside the strip; around a window with
    // an alpha channel it draws none. Every pixel painted is opaque.
    setAttribute(Qt::WA_TranslucentBackground);
}

void DockStrip::showPart(const QImage &picture, const StandIn &part) {
    if (part.strip.isEmpty()) {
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

void DockStrip::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.drawImage(-m_source, m_picture);
}

}  // namespace quorlin
