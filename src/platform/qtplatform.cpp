#include "platform/qtplatform.h"

#include "core/error.h"
#include "platform/activewindow.h"
#include "platform/browser.h"
#include "platform/modal.h"
#include "platform/pointerwatch.h"
#include "platform/startup.h"
#include "platform/windowplace.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QEvent>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace quorlin {

namespace {

// Whenever the window gets a native window (again), its title is emptied after Qt has set it.
class EmptyCaption final : public QObject {
public:
    // Found again by its name: with no meta-object of its own, a search by its type would
    // take any child of the window for one.
    static constexpr const char *kName = "quorlinEmptyCaption";

    EmptyCaption(QObject *parent, void (*clear)(QWidget &)) : QObject(parent), m_clear(clear) {
        setObjectName(QLatin1String(kName));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *window = static_cast<QWidget *>(watched);
        if ((event->type() == QEvent::Show || event->type() == QEvent::WinIdChange) &&
            window->windowTitle().isEmpty()) {
            m_clear(*window);
        }
        return false;
    }

private:
    void (*m_clear)(QWidget &);
};

}  // namespace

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

void QtPlatform::setCaption(QWidget &window, const QString &caption) {
    window.setWindowTitle(caption);
    if (window.findChild<QObject *>(QLatin1String(EmptyCaption::kName),
                                    Qt::FindDirectChildrenOnly) == nullptr) {
        window.installEventFilter(new EmptyCaption(&window, &QtPlatform::clearNativeCaption));
    }
    if (caption.isEmpty()) {
        clearNativeCaption(window);
    }
}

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
    if (!m_activeWindows) {
        m_activeWindows = std::make_unique<ActiveWindowWatch>();
    }
    m_activeWindows->keepAboveSlideshows(window);
}

KeyboardHolder QtPlatform::keyboardHolderBefore(quint64 pressTime) {
    return m_activeWindows ? m_activeWindows->holderBefore(pressTime) : KeyboardHolder{};
}

bool QtPlatform::windowShown(SystemWindow window) {
    return m_activeWindows && m_activeWindows->shown(window);
}

void QtPlatform::giveKeyboardTo(SystemWindow window) {
    if (m_activeWindows) {
        m_activeWindows->activate(window);
    }
}

void QtPlatform::putOnTop(QWidget &window) {
    if (m_activeWindows) {
        m_activeWindows->putOnTop(window);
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

QList<QRect> QtPlatform::screenGeometries() {
    // Qt gives screens and windows alike in device-independent pixels: at a scale of 2 a
    // 3840-pixel screen is 1920 wide, and a window's frame is measured on the same scale.
    // Each screen keeps its native top-left corner, so screens of different scales still
    // meet where they meet on the display.
    QList<QRect> screens;
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary != nullptr) {
        screens.append(primary->geometry());
    }
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != primary) {
            screens.append(screen->geometry());
        }
    }
    return screens;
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
    // Xwayland draws no screen of its own, and reads every part of it back black, its own
    // windows included.
    if (area.isEmpty() || m_xwayland) {
        return {};
    }
    // The screen the area lies on: a screen takes a place to grab as one within itself, so
    // that a place on a projector beside the laptop is found on the projector.
    QScreen *screen = QGuiApplication::screenAt(area.center());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return {};
    }
    const QPoint at = area.topLeft() - screen->geometry().topLeft();
    // Window 0 is the whole desktop: the picture holds the window manager's frame and
    // whatever lies over the window, as the user sees it.
    return screen->grabWindow(0, at.x(), at.y(), area.width(), area.height()).toImage();
}

void QtPlatform::openBrowser(const QString &address) {
    const QUrl url = completeAddress(address);
    if (!url.isValid() || !QDesktopServices::openUrl(url)) {
        throw QuorlinError::automation(url.toString());
    }
}

}  // namespace quorlin
