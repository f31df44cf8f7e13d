// Which window has the keyboard on Windows, from the system's foreground events and the
// activation of the program's own windows, and topmost asserted again over a slideshow that
// came above the program's window.
#include "platform/activewindow.h"

#include "core/aboveslideshow.h"
#include "core/qtcompat.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>

#include <windows.h>

namespace quorlin {

class ActiveWindowWatch::Native final : public QObject, public QAbstractNativeEventFilter {
public:
    Native();
    ~Native() override;
    Native(const Native &) = delete;
    Native &operator=(const Native &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message,
                           NativeEventResult *) override;

    void keep(QWidget &window) {
        m_kept = &window;
        update(GetForegroundWindow());
    }
    KeyboardHolder holderBeforeLastPress() const { return m_history.holderBefore(m_lastPress); }
    void putOnTop();

private:
    static void CALLBACK foregroundChanged(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG,
                                           DWORD, DWORD time);
    static bool ours(HWND window);
    /// Puts the kept window back on top once a slideshow that covers it has come to the
    /// foreground: a slideshow that is topmost itself goes above every topmost window
    /// activated before it.
    void update(HWND foreground);

    static Native *s_watch;
    HWINEVENTHOOK m_hook = nullptr;
    ActivationHistory m_history;
    QPointer<QWidget> m_kept;
    std::optional<SystemWindow> m_lifted;
    /// When the latest button went down on one of the program's windows, on the clock of
    /// the foreground events. Qt stamps its events on a clock of its own.
    DWORD m_lastPress = 0;
};

ActiveWindowWatch::Native *ActiveWindowWatch::Native::s_watch = nullptr;

ActiveWindowWatch::Native::Native() {
    s_watch = this;
    const HWND foreground = GetForegroundWindow();
    m_history.startedWith(reinterpret_cast<SystemWindow>(foreground), ours(foreground));
    // Told through this thread's message queue, which Qt's event loop empties.
    m_hook = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                             &Native::foregroundChanged, 0, 0, WINEVENT_OUTOFCONTEXT);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

ActiveWindowWatch::Native::~Native() {
    if (m_hook != nullptr) {
        UnhookWinEvent(m_hook);
    }
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    s_watch = nullptr;
}

bool ActiveWindowWatch::Native::ours(HWND window) {
    DWORD process = 0;
    return window != nullptr && GetWindowThreadProcessId(window, &process) != 0 &&
           process == GetCurrentProcessId();
}

void CALLBACK ActiveWindowWatch::Native::foregroundChanged(HWINEVENTHOOK, DWORD, HWND window,
                                                           LONG object, LONG, DWORD, DWORD time) {
    if (s_watch == nullptr || object != OBJID_WINDOW) {
        return;
    }
    s_watch->m_history.activated(reinterpret_cast<SystemWindow>(window), ours(window), time);
    s_watch->update(window);
}

bool ActiveWindowWatch::Native::nativeEventFilter(const QByteArray &eventType, void *message,
                                                  NativeEventResult *) {
    if (eventType != "windows_generic_MSG") {
        return false;
    }
    const auto *msg = static_cast<const MSG *>(message);
    switch (msg->message) {
        case WM_ACTIVATE:
            // Wine tells no foreground events. Every Windows tells a window that it takes the
            // keyboard or loses it; Windows names the other window, wine names none, but
            // tells the new foreground window once the change is done.
            if (ours(msg->hwnd)) {
                const auto other = reinterpret_cast<HWND>(msg->lParam);
                if (LOWORD(msg->wParam) != WA_INACTIVE) {
                    if (other != nullptr) {
                        m_history.activatedFrom(reinterpret_cast<SystemWindow>(msg->hwnd),
                                                GetTickCount(),
                                                reinterpret_cast<SystemWindow>(other), ours(other));
                    } else {
                        m_history.activated(reinterpret_cast<SystemWindow>(msg->hwnd), true,
                                            GetTickCount());
                    }
                } else if (other != nullptr) {
                    m_history.activated(reinterpret_cast<SystemWindow>(other), ours(other),
                                        GetTickCount());
                    update(other);
                } else {
                    const DWORD lost = GetTickCount();
                    QMetaObject::invokeMethod(
                        this,
                        [this, lost] {
                            const HWND foreground = GetForegroundWindow();
                            if (foreground != nullptr && !ours(foreground)) {
                                m_history.activated(reinterpret_cast<SystemWindow>(foreground),
                                                    false, lost);
                                update(foreground);
                            }
                        },
                        Qt::QueuedConnection);
                }
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_POINTERDOWN:
            if (ours(msg->hwnd)) {
                m_lastPress = msg->time;
            }
            break;
        default:
            break;
    }
    return false;
}

void ActiveWindowWatch::Native::update(HWND foreground) {
    const QWidget *widget = m_kept.data();
    if (widget == nullptr || !widget->testAttribute(Qt::WA_WState_Created) ||
        !widget->isVisible()) {
        return;
    }
    const auto kept = reinterpret_cast<HWND>(widget->winId());
    RECT ourRect{};
    if (!GetWindowRect(kept, &ourRect)) {
        return;
    }
    ActiveWindow active;
    active.window = reinterpret_cast<SystemWindow>(foreground);
    active.ours = ours(foreground);
    RECT theirRect{};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (foreground != nullptr && !active.ours && GetWindowRect(foreground, &theirRect) &&
        GetMonitorInfoW(MonitorFromWindow(foreground, MONITOR_DEFAULTTONEAREST), &monitor)) {
        // Full screen as Windows itself tells it: the window covers its whole monitor.
        active.fullScreen = theirRect.left <= monitor.rcMonitor.left &&
                            theirRect.top <= monitor.rcMonitor.top &&
                            theirRect.right >= monitor.rcMonitor.right &&
                            theirRect.bottom >= monitor.rcMonitor.bottom;
        active.frame = QRect(QPoint(theirRect.left, theirRect.top),
                             QPoint(theirRect.right - 1, theirRect.bottom - 1));
    }
    const QRect ours(QPoint(ourRect.left, ourRect.top),
                     QPoint(ourRect.right - 1, ourRect.bottom - 1));
    const std::optional<SystemWindow> lifted = coveringSlideshow(active, ours, m_lifted);
    if (lifted != m_lifted) {
        m_lifted = lifted;
        if (lifted) {
            putOnTop();
        }
    }
}

void ActiveWindowWatch::Native::putOnTop() {
    const QWidget *widget = m_kept.data();
    if (widget != nullptr && widget->testAttribute(Qt::WA_WState_Created)) {
        SetWindowPos(reinterpret_cast<HWND>(widget->winId()), HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

ActiveWindowWatch::ActiveWindowWatch() : m_native(std::make_unique<Native>()) {}

ActiveWindowWatch::~ActiveWindowWatch() = default;

void ActiveWindowWatch::keepAboveSlideshows(QWidget &window) {
    m_native->keep(window);
}

KeyboardHolder ActiveWindowWatch::holderBefore(quint64) const {
    return m_native->holderBeforeLastPress();
}

bool ActiveWindowWatch::shown(SystemWindow window) const {
    const auto handle = reinterpret_cast<HWND>(window);
    return IsWindow(handle) && IsWindowVisible(handle) && !IsIconic(handle);
}

void ActiveWindowWatch::activate(SystemWindow window) {
    // Only the program with the foreground may give it away; Quorlin has it, as the stop
    // was its own click or key.
    SetForegroundWindow(reinterpret_cast<HWND>(window));
}

void ActiveWindowWatch::putOnTop(QWidget &) {
    m_native->putOnTop();
}

}  // namespace quorlin
