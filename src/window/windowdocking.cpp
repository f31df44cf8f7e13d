#include "window/windowdocking.h"

#include "core/standin.h"
#include "platform/platform.h"
#include "window/dockstrip.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace quorlin {

namespace {

// The pixels here are Qt's device-independent ones, in which windows, screens and the cursor
// are all given: at a device-pixel ratio of 2 the strip of 50 twips is 3 of them and 6 of the
// screen's. Measured under openbox with QT_SCALE_FACTOR=2: a frame the window manager put on
// an odd pixel of the screen's is read to the nearest even one, so a window moved by the step
// lands within one of the screen's pixels of where it stood.
float twips(int pixels) {
    return static_cast<float>(pixels) * static_cast<float>(kTwipsPerPixel);
}

int pixels(float twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

}  // namespace

WindowDocking::WindowDocking(QWidget &window, Platform &platform)
    : m_window(window), m_platform(platform) {}

WindowDocking::~WindowDocking() = default;

QRect WindowDocking::frame() const {
    if (m_outOfSight) {
        return *m_outOfSight;
    }
    if (m_placedAt) {
        return *m_placedAt;
    }
    // A window that is not on the screen has no geometry worth docking.
    if (!m_window.isVisible()) {
        throw DockingFailure("window not shown");
    }
    return placeNow();
}

QRect WindowDocking::placeNow() const {
    // The step reads the place a dozen times, and on X11 each read is a round trip to the
    // server: within a tick it is read once, and again only after the step moves the window.
    if (m_tickPlace) {
        return *m_tickPlace;
    }
    const QRect place = m_platform.frameGeometry(m_window);
    if (m_inTick) {
        m_tickPlace = place;
    }
    return place;
}

void WindowDocking::moveWindow(QPoint topLeft) {
    m_platform.moveWindow(m_window, topLeft);
    m_tickPlace.reset();
}

void WindowDocking::tick(QPoint &cursorPoint) {
    m_inTick = true;
    m_tickPlace.reset();
    struct TickEnd {
        WindowDocking &docking;
        ~TickEnd() {
            docking.m_inTick = false;
            docking.m_tickPlace.reset();
        }
    } end{*this};
    refresh();
    dockingStep(*this, cursorPoint);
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
    moveTo(QPoint(pixels(value), frame().y()));
}

void WindowDocking::setTop(float value) {
    moveTo(QPoint(frame().x(), pixels(value)));
}

DesktopEdges WindowDocking::edges() const {
    const QList<QRect> screens = m_platform.screenGeometries();
    if (screens.isEmpty()) {
        throw DockingFailure("no screen");
    }
    return desktopEdgesAt(frame(), screens);
}

namespace {

std::optional<float> inTwips(std::optional<int> pixels) {
    return pixels ? std::optional<float>(twips(*pixels)) : std::nullopt;
}

}  // namespace

std::optional<float> WindowDocking::topEdge() {
    return inTwips(edges().top);
}

std::optional<float> WindowDocking::leftEdge() {
    return inTwips(edges().left);
}

std::optional<float> WindowDocking::rightEdge() {
    return inTwips(edges().right);
}

void WindowDocking::moveTo(QPoint topLeft) {
    const QRect current = frame();
    if (!m_platform.hidesDockedWindows()) {
        moveWindow(topLeft);
        return;
    }
    const auto desktop = m_platform.desktopGeometry();
    if (!desktop) {
        throw DockingFailure("no screen");
    }
    const QRect target(topLeft, current.size());
    const auto standIn = standInFor(target, *desktop);
    if (!standIn) {
        if (m_outOfSight) {
            showAt(target);
        } else {
            m_placedAt = target;
            moveWindow(topLeft);
        }
        return;
    }
    const bool inSight = !m_outOfSight;
    if (inSight) {
        takePicture(current, *desktop);
    }
    if (!m_strip) {
        m_strip = std::make_unique<DockStrip>();
    }
    m_outOfSight = target;
    // The strip is up before the window goes, so that the edge never stands empty.
    m_strip->showPart(m_picture, *standIn);
    if (inSight) {
        m_hadFocus = m_window.isActiveWindow();
        m_window.hide();
    }
}

void WindowDocking::takePicture(const QRect &shown, const QRect &desktop) {
    const QRect onScreen = shown.intersected(desktop);
    const QImage grabbed = m_platform.grabScreen(onScreen);
    const qreal ratio =
        grabbed.isNull() ? m_window.devicePixelRatioF() : grabbed.devicePixelRatio();
    m_picture = QImage(QSize(static_cast<int>(std::ceil(shown.width() * ratio)),
                             static_cast<int>(std::ceil(shown.height() * ratio))),
                       QImage::Format_RGB32);
    m_picture.setDevicePixelRatio(ratio);
    // What the screen could not show of the window, the window's own colour stands for.
    m_picture.fill(m_window.palette().color(QPalette::Window));
    QPainter painter(&m_picture);
    if (!grabbed.isNull()) {
        painter.drawImage(QRect(onScreen.topLeft() - shown.topLeft(), onScreen.size()), grabbed);
        return;
    }
    // A display with no picture of the screen still has the program draw its own window:
    // that much of it is shown as the window showed it, without the frame's own look.
    const QRect client = m_window.geometry().translated(-m_window.frameGeometry().topLeft());
    painter.drawPixmap(client.topLeft(), m_window.grab());
}

void WindowDocking::showAt(const QRect &target) {
    m_outOfSight.reset();
    m_placedAt = target;
    moveWindow(target.topLeft());
    // It takes the keyboard back only if it had it.
    m_window.setAttribute(Qt::WA_ShowWithoutActivating, !m_hadFocus);
    m_window.show();
    m_window.setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (m_hadFocus) {
        m_window.activateWindow();
    }
    m_strip->hide();
}

bool WindowDocking::bringBackFromAScreenGone() {
    const QList<QRect> screens = m_platform.screenGeometries();
    const QList<QRect> screensBefore = std::exchange(m_screensSeen, screens);
    if (screens.isEmpty() || (!m_outOfSight && !m_window.isVisible())) {
        m_placesSeen.clear();
        return false;
    }
    const QRect place = m_outOfSight ? *m_outOfSight : placeNow();
    // A screen the window stood on, or was hidden at, in the last few ticks has gone (a
    // projector unplugged); or nothing of it is on any screen now. The window manager may
    // have moved the window off the screen that goes a tick before the program hears that it
    // went, so one tick back is not enough.
    const bool screenGone =
        screens.size() < screensBefore.size() &&
        std::any_of(m_placesSeen.begin(), m_placesSeen.end(), [&](const QRect &seen) {
            const std::optional<QRect> stoodOn = screenUnder(seen, screensBefore);
            return stoodOn && !screens.contains(*stoodOn);
        });
    m_placesSeen.prepend(place);
    if (m_placesSeen.size() > kPlacesRemembered) {
        m_placesSeen.removeLast();
    }
    const bool onNoScreen =
        std::none_of(screens.begin(), screens.end(),
                     [&place](const QRect &screen) { return screen.intersects(place); });
    if (!screenGone && !onNoScreen) {
        return false;
    }
    // It comes back whole in the middle of the primary screen, where it started, docked
    // nowhere.
    QRect middle(QPoint(), place.size());
    middle.moveCenter(screens.first().center());
    if (m_outOfSight) {
        showAt(middle);
    } else {
        m_placedAt = middle;
        moveWindow(middle.topLeft());
    }
    m_placesSeen = {middle};
    return true;
}

void WindowDocking::refresh() {
    // The window system has had a tick to place the window as the program asked.
    m_placedAt.reset();
    if (bringBackFromAScreenGone()) {
        return;
    }
    if (!m_outOfSight) {
        return;
    }
    if (m_window.isVisible()) {
        // Shown by other means: it is in sight again wherever it is.
        m_outOfSight.reset();
        m_strip->hide();
        return;
    }
    const auto desktop = m_platform.desktopGeometry();
    if (!desktop) {
        return;
    }
    if (const auto standIn = standInFor(*m_outOfSight, *desktop)) {
        m_strip->showPart(m_picture, *standIn);
    } else {
        showAt(*m_outOfSight);
    }
}

}  // namespace quorlin
