#include "platform/qtplatform.h"

#include "core/error.h"
#include "platform/browser.h"
#include "platform/modal.h"
#include "platform/pointerwatch.h"
#include "platform/startup.h"
#include "platform/windowplace.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace quorlin {

QString applicationTitle() {
    return QStringLiteral("Quorlin");
}

QtPlatform::QtPlatform(QString argv0)
    : m_argv0(std::move(argv0)),
      m_legacyEncoding(systemLegacyEncoding()),
      m_xwayland(qGuiApp != nullptr &&
                 pointerSeenOnlyOverOwnWindows(QGuiApplication::platformName(),
                                               qgetenv("WAYLAND_DISPLAY"))),
      m_pointerWatch(watchPointer()) {}

QtPlatform::~QtPlatform() = default;

QByteArray QtPlatform::legacyEncoding() const {
    return m_legacyEncoding;
}

void QtPlatform::seedRandomFromClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    m_random.seed(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

float QtPlatform::nextRandom() {
    return m_random.next();
}

namespace {

void showBox(QMessageBox::Icon icon, const QString &text) {
    // The box belongs to the window the user is looking at, so that the window manager
    // stacks it above that window, which may be one that stays above everything: a box
    // hidden behind it would leave the program waiting for an answer nobody can give.
    QWidget *owner = QApplication::activeModalWidget();
    if (owner == nullptr) {
        owner = QApplication::activeWindow();
    }
    QMessageBox box(icon, applicationTitle(), text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.exec();
}

}  // namespace

void QtPlatform::messageBox(const QString &text) {
    showBox(QMessageBox::NoIcon, text);
}

void QtPlatform::reportFatal(const QuorlinError &error) {
    showBox(QMessageBox::Critical, error.reportText());
    // The program ends here, as after any unhandled error: no handler may go on with
    // half-done work, and nothing is left to save.
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

void QtPlatform::makeTopmost(QWidget &window) {
    const bool wasVisible = window.isVisible();
    // On X11 this is _NET_WM_STATE_ABOVE, set before the window is first mapped.
    window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (wasVisible) {
        window.show();
    }
}

void QtPlatform::showModal(QWidget &window) {
    runModal(window);
}

std::optional<QPoint> QtPlatform::cursorPosition() {
    // Without a screen there is no cursor to speak of.
    if (QGuiApplication::primaryScreen() == nullptr) {
        return std::nullopt;
    }
    // On Xwayland the position read is the last one seen over the program's windows.
    const QPoint read = QCursor::pos();
    return m_pointerWatch ? m_pointerWatch->cursor(read) : read;
}

std::optional<int> QtPlatform::screenWidthPixels() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return std::nullopt;
    }
    return screen->geometry().width();
}

QRect QtPlatform::frameGeometry(const QWidget &window) {
    const QWindow *handle = window.windowHandle();
    if (handle == nullptr || !window.isVisible()) {
        return window.frameGeometry();
    }
    return windowPlaceNow(*handle).frame;
}

std::optional<QRect> QtPlatform::desktopGeometry() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return std::nullopt;
    }
    return screen->virtualGeometry();
}

QImage QtPlatform::grabScreen(const QRect &area) {
    QScreen *screen = QGuiApplication::primaryScreen();
    // Xwayland draws no screen of its own, and reads every part of it back black, its own
    // windows included.
    if (screen == nullptr || area.isEmpty() || m_xwayland) {
        return {};
    }
    // Window 0 is the whole desktop: the picture holds the window manager's frame and
    // whatever lies over the window, as the user sees it.
    return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

void QtPlatform::openBrowser(const QString &address) {
    const QUrl url = completeAddress(address);
    if (!url.isValid() || !QDesktopServices::openUrl(url)) {
        throw QuorlinError::automation(url.toString());
    }
}

}  // namespace quorlin
