#include "window/windowdocking.h"

#include "platform/platform.h"

#include <QWidget>

#include <cmath>

namespace quorlin {

namespace {

float twips(int pixels) {
    return static_cast<float>(pixels) * static_cast<float>(kTwipsPerPixel);
}

int pixels(float twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

}  // namespace

WindowDocking::WindowDocking(QWidget &window, Platform &platform)
    : m_window(window), m_platform(platform) {}

QRect WindowDocking::frame() const {
    // A window that is not on the screen has no geometry worth docking.
    if (!m_window.isVisible()) {
        throw DockingFailure("window not shown");
    }
    return m_window.frameGeometry();
}

QPoint WindowDocking::cursorPosition() {
    if (const auto at = m_platform.cursorPosition()) {
        return *at;
    }
    throw DockingFailure("cursor unavailable");
}

float WindowDocking::left() {
    return twips(frame().x());
}

float WindowDocking::top() {
    return twips(frame().y());
}

float WindowDocking::width() {
    return twips(frame().width());
}

float WindowDocking::height() {
    return twips(frame().height());
}

void WindowDocking::setLeft(float value) {
    const QRect f = frame();
    m_window.move(pixels(value), f.y());
}

void WindowDocking::setTop(float value) {
    const QRect f = frame();
    m_window.move(f.x(), pixels(value));
}

float WindowDocking::screenWidth() {
    if (const auto width = m_platform.screenWidthPixels()) {
        return twips(*width);
    }
    throw DockingFailure("no screen");
}

}  // namespace quorlin
