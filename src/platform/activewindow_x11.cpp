// Which window has the keyboard on an X11 desktop (and among the X11 windows of a Wayland
// one, through Xwayland), as the window manager says in _NET_ACTIVE_WINDOW, and each
// manager's own rule for putting a window above a slideshow.
#include "platform/activewindow.h"

#include "core/aboveslideshow.h"
#include "core/qtcompat.h"
#include "platform/x11session.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QList>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace quorlin {

namespace {

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// WM_HINTS: nine 32-bit fields, the window group last, present when flag bit 6 is set.
constexpr int kHintsFields = 9;
constexpr quint32 kWindowGroupHint = 1u << 6;

}  // namespace

class ActiveWindowWatch::Native final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit Native(const X11Session &x11);
    ~Native() override;
    Native(const Native &) = delete;
    Native &operator=(const Native &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message,
                           NativeEventResult *) override;

    void keep(QWidget &window) {
        m_kept = &window;
        window.installEventFilter(this);
        update();
    }
    KeyboardHolder holderBefore(quint32 time) const { return m_history.holderBefore(time); }
    bool shown(xcb_window_t window) const;
    /// Asks for the keyboard for that window once the server's time is known.
    void activate(xcb_window_t window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Shown again (docking brought it back), or moved onto another screen: looked at
        // once Qt has done with the window, which it shows after this event.
        if (watched == m_kept && (event->type() == QEvent::Show || event->type() == QEvent::Move)) {
            QMetaObject::invokeMethod(this, &Native::update, Qt::QueuedConnection);
        }
        return false;
    }

private:
    /// A property's 32-bit values, at most `count`; none when the window or the property
    /// is not there. Errors of a window gone meanwhile are taken here, not reported.
    QList<quint32> property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type,
                            quint32 count) const;
    void setProperty(xcb_window_t window, xcb_atom_t name, xcb_atom_t type,
                     const QList<quint32> &values);
    xcb_window_t activeWindow() const;
    bool ours(xcb_window_t window) const;
    std::optional<QRect> placeOnRoot(xcb_window_t window) const;
    /// Follows the state of the window with the keyboard, whose going full screen is told
    /// on that window alone.
    void follow(xcb_window_t window);
    /// Works out whether a slideshow covers the kept window, and lifts it above that one
    /// or lets it down when that changes.
    void update();
    /// Makes the kept window's properties say what the rule asks for the slideshow it is
    /// lifted above, or what Qt gave them when it is lifted above none. Writes only what
    /// differs, so that the notice of its own change sets off nothing more.
    void apply();
    xcb_window_t keptId() const;
    void sendActivation(xcb_window_t window, xcb_timestamp_t time);

    X11Session m_x11;
    xcb_atom_t m_activeAtom;
    xcb_atom_t m_stateAtom;
    xcb_atom_t m_fullScreenAtom;
    xcb_atom_t m_typeAtom;
    xcb_atom_t m_utilityAtom;
    xcb_atom_t m_clientLeaderAtom;
    /// A property of the program's own, changed to read the server's time off its notice.
    xcb_atom_t m_clockAtom;
    /// The window to give the keyboard to once that notice comes.
    xcb_window_t m_toActivate = XCB_WINDOW_NONE;
    AboveSlideshow m_rule = AboveSlideshow::transient;
    ActivationHistory m_history;
    QPointer<QWidget> m_kept;
    std::optional<SystemWindow> m_lifted;
    xcb_window_t m_followed = XCB_WINDOW_NONE;
    /// What Qt gave the kept window, kept while it stands in another program's group.
    std::optional<QList<quint32>> m_ownType;
    std::optional<quint32> m_ownGroup;
};

ActiveWindowWatch::Native::Native(const X11Session &x11)
    : m_x11(x11),
      m_activeAtom(x11.atom("_NET_ACTIVE_WINDOW")),
      m_stateAtom(x11.atom("_NET_WM_STATE")),
      m_fullScreenAtom(x11.atom("_NET_WM_STATE_FULLSCREEN")),
      m_typeAtom(x11.atom("_NET_WM_WINDOW_TYPE")),
      m_utilityAtom(x11.atom("_NET_WM_WINDOW_TYPE_UTILITY")),
      m_clientLeaderAtom(x11.atom("WM_CLIENT_LEADER")),
      m_clockAtom(x11.atom("_QUORLIN_CLOCK")) {
    // The window manager names itself on the window its check property names.
    const QList<quint32> check =
        property(m_x11.root, x11.atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 1);
    if (!check.isEmpty()) {
        Reply<xcb_get_property_reply_t> name(xcb_get_property_reply(
            m_x11.connection,
            xcb_get_property(m_x11.connection, 0, check.first(), x11.atom("_NET_WM_NAME"),
                             x11.atom("UTF8_STRING"), 0, 64),
            nullptr));
        if (name) {
            m_rule = aboveSlideshowRule(
                QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(name.get())),
                                  xcb_get_property_value_length(name.get())));
        }
    }
    // Changes of the active window are told on the root, to those that listen there; Qt
    // listens to some of the root's events of its own, which stay as they are.
    Reply<xcb_get_window_attributes_reply_t> root(xcb_get_window_attributes_reply(
        m_x11.connection, xcb_get_window_attributes(m_x11.connection, m_x11.root), nullptr));
    const quint32 mask =
        (root ? root->your_event_mask : 0) | quint32(XCB_EVENT_MASK_PROPERTY_CHANGE);
    xcb_change_window_attributes(m_x11.connection, m_x11.root, XCB_CW_EVENT_MASK, &mask);
    const xcb_window_t active = activeWindow();
    m_history.startedWith(active, ours(active));
    follow(active);
    xcb_flush(m_x11.connection);
    qApp->installNativeEventFilter(this);
}

ActiveWindowWatch::Native::~Native() {
    if (qApp != nullptr) {
        qApp->removeNativeEventFilter(this);
    }
}

QList<quint32> ActiveWindowWatch::Native::property(xcb_window_t window, xcb_atom_t name,
                                                   xcb_atom_t type, quint32 count) const {
    xcb_generic_error_t *error = nullptr;
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_x11.connection, xcb_get_property(m_x11.connection, 0, window, name, type, 0, count),
        &error));
    std::free(error);
    QList<quint32> values;
    if (!reply || reply->format != 32 || reply->type != type) {
        return values;
    }
    const int length = xcb_get_property_value_length(reply.get()) / 4;
    values.resize(length);
    std::memcpy(values.data(), xcb_get_property_value(reply.get()),
                static_cast<std::size_t>(length) * 4);
    return values;
}

void ActiveWindowWatch::Native::setProperty(xcb_window_t window, xcb_atom_t name, xcb_atom_t type,
                                            const QList<quint32> &values) {
    if (values.isEmpty()) {
        xcb_delete_property(m_x11.connection, window, name);
        return;
    }
    xcb_change_property(m_x11.connection, XCB_PROP_MODE_REPLACE, window, name, type, 32,
                        static_cast<quint32>(values.size()), values.constData());
}

xcb_window_t ActiveWindowWatch::Native::activeWindow() const {
    const QList<quint32> active = property(m_x11.root, m_activeAtom, XCB_ATOM_WINDOW, 1);
    return active.isEmpty() ? xcb_window_t(XCB_WINDOW_NONE) : active.first();
}

bool ActiveWindowWatch::Native::ours(xcb_window_t window) const {
    if (window == XCB_WINDOW_NONE) {
        return false;
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [window](const QWidget *widget) {
        return widget->testAttribute(Qt::WA_WState_Created) &&
               static_cast<xcb_window_t>(widget->winId()) == window;
    });
}

std::optional<QRect> ActiveWindowWatch::Native::placeOnRoot(xcb_window_t window) const {
    xcb_generic_error_t *error = nullptr;
    Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(
        m_x11.connection, xcb_get_geometry(m_x11.connection, window), &error));
    std::free(error);
    const std::optional<QPoint> at = geometry ? m_x11.placeOnRoot(window) : std::nullopt;
    if (!at) {
        return std::nullopt;
    }
    return QRect(*at, QSize(geometry->width, geometry->height));
}

void ActiveWindowWatch::Native::follow(xcb_window_t window) {
    if (window == m_followed) {
        return;
    }
    // A window of another program that is gone already answers with an error, taken here.
    const quint32 none = 0;
    if (m_followed != XCB_WINDOW_NONE) {
        xcb_discard_reply(m_x11.connection,
                          xcb_change_window_attributes_checked(m_x11.connection, m_followed,
                                                               XCB_CW_EVENT_MASK, &none)
                              .sequence);
    }
    m_followed = XCB_WINDOW_NONE;
    if (window == XCB_WINDOW_NONE || ours(window)) {
        return;
    }
    const quint32 mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_discard_reply(m_x11.connection, xcb_change_window_attributes_checked(
                                            m_x11.connection, window, XCB_CW_EVENT_MASK, &mask)
                                            .sequence);
    m_followed = window;
}

xcb_window_t ActiveWindowWatch::Native::keptId() const {
    const QWidget *widget = m_kept.data();
    if (widget == nullptr || !widget->testAttribute(Qt::WA_WState_Created)) {
        return XCB_WINDOW_NONE;
    }
    return static_cast<xcb_window_t>(widget->winId());
}

void ActiveWindowWatch::Native::update() {
    const xcb_window_t kept = keptId();
    // A window out of sight covers nothing and is covered by nothing; it is looked at again
    // once it is shown.
    const QWidget *widget = m_kept.data();
    if (kept == XCB_WINDOW_NONE || widget == nullptr || !widget->isVisible()) {
        return;
    }
    const std::optional<QRect> ourPlace = placeOnRoot(kept);
    if (!ourPlace) {
        return;
    }
    ActiveWindow active;
    active.window = activeWindow();
    active.ours = ours(static_cast<xcb_window_t>(active.window));
    if (active.window != 0 && !active.ours) {
        const QList<quint32> state =
            property(static_cast<xcb_window_t>(active.window), m_stateAtom, XCB_ATOM_ATOM, 32);
        active.fullScreen = state.contains(m_fullScreenAtom);
        active.frame = placeOnRoot(static_cast<xcb_window_t>(active.window)).value_or(QRect());
    }
    const std::optional<SystemWindow> lifted = coveringSlideshow(active, *ourPlace, m_lifted);
    if (lifted != m_lifted) {
        m_lifted = lifted;
        apply();
        xcb_flush(m_x11.connection);
    }
}

void ActiveWindowWatch::Native::apply() {
    const xcb_window_t kept = keptId();
    if (kept == XCB_WINDOW_NONE) {
        return;
    }
    const auto slideshow = static_cast<xcb_window_t>(m_lifted.value_or(0));
    switch (m_rule) {
        case AboveSlideshow::kept:
            return;
        case AboveSlideshow::transient: {
            const QList<quint32> want =
                slideshow != XCB_WINDOW_NONE ? QList<quint32>{slideshow} : QList<quint32>{};
            if (property(kept, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 1) != want) {
                setProperty(kept, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, want);
            }
            return;
        }
        case AboveSlideshow::groupUtility:
            break;
    }
    QList<quint32> hints = property(kept, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, kHintsFields);
    hints.resize(kHintsFields);
    const QList<quint32> type = property(kept, m_typeAtom, XCB_ATOM_ATOM, 8);
    QList<quint32> wantType;
    std::optional<quint32> wantGroup;
    if (slideshow != XCB_WINDOW_NONE) {
        if (!m_ownType) {
            m_ownType = type;
            m_ownGroup =
                (hints[0] & kWindowGroupHint) != 0 ? std::optional(hints[8]) : std::nullopt;
        }
        // The slideshow's group: its leader as its hints or its client leader name it, or
        // the slideshow itself, which then leads a group of its own.
        const QList<quint32> theirs =
            property(slideshow, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, kHintsFields);
        const QList<quint32> leader = property(slideshow, m_clientLeaderAtom, XCB_ATOM_WINDOW, 1);
        if (theirs.size() == kHintsFields && (theirs[0] & kWindowGroupHint) != 0) {
            wantGroup = theirs[8];
        } else {
            wantGroup = leader.isEmpty() ? slideshow : leader.first();
        }
        wantType = {m_utilityAtom};
    } else {
        if (!m_ownType) {
            return;
        }
        wantType = *std::exchange(m_ownType, std::nullopt);
        wantGroup = std::exchange(m_ownGroup, std::nullopt);
    }
    // The group first: metacity works the layer out again when the type changes, not when
    // the hints do.
    const bool hasGroup = (hints[0] & kWindowGroupHint) != 0;
    if (hasGroup != wantGroup.has_value() || (wantGroup && hints[8] != *wantGroup)) {
        hints[0] = wantGroup ? hints[0] | kWindowGroupHint : hints[0] & ~kWindowGroupHint;
        hints[8] = wantGroup.value_or(0);
        setProperty(kept, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, hints);
    }
    if (type != wantType) {
        setProperty(kept, m_typeAtom, XCB_ATOM_ATOM, wantType);
    }
}

bool ActiveWindowWatch::Native::nativeEventFilter(const QByteArray &eventType, void *message,
                                                  NativeEventResult *) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    if (change->window == m_x11.root && change->atom == m_activeAtom) {
        const xcb_window_t active = activeWindow();
        m_history.activated(active, ours(active), change->time);
        follow(active);
        update();
    } else if (change->window == m_followed && change->atom == m_stateAtom) {
        update();
    } else if (change->atom == m_clockAtom && change->window == keptId() &&
               m_toActivate != XCB_WINDOW_NONE) {
        sendActivation(std::exchange(m_toActivate, xcb_window_t(XCB_WINDOW_NONE)), change->time);
    } else if (m_lifted && change->window == keptId() &&
               (change->atom == XCB_ATOM_WM_TRANSIENT_FOR || change->atom == XCB_ATOM_WM_HINTS ||
                change->atom == m_typeAtom)) {
        // Qt writes these afresh each time it shows the window (after docking brought it
        // back): the rule's values go back once, and only where Qt changed them.
        apply();
        xcb_flush(m_x11.connection);
    }
    // Qt has its own use for these notices too.
    return false;
}

bool ActiveWindowWatch::Native::shown(xcb_window_t window) const {
    xcb_generic_error_t *error = nullptr;
    Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        m_x11.connection, xcb_get_window_attributes(m_x11.connection, window), &error));
    std::free(error);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

void ActiveWindowWatch::Native::activate(xcb_window_t window) {
    // The request carries the server's time now, read off a change of a property of the
    // program's own: the X server ignores a focus request older than the latest focus
    // change, which came with the click or after it (mutter and metacity give the clicked
    // window the keyboard at the server's time then), and xfwm4 takes a request of no time
    // for a program's own, which it may refuse.
    const xcb_window_t kept = keptId();
    if (kept == XCB_WINDOW_NONE) {
        sendActivation(window, XCB_CURRENT_TIME);
        return;
    }
    m_toActivate = window;
    xcb_change_property(m_x11.connection, XCB_PROP_MODE_APPEND, kept, m_clockAtom,
                        XCB_ATOM_CARDINAL, 32, 0, nullptr);
    xcb_flush(m_x11.connection);
}

void ActiveWindowWatch::Native::sendActivation(xcb_window_t window, xcb_timestamp_t time) {
    // As a pager asks it (source 2): the window manager's rules against windows taking the
    // keyboard from the user apply to programs, not to what the user chose on a taskbar.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = m_activeAtom;
    message.data.data32[0] = 2;
    message.data.data32[1] = time;
    message.data.data32[2] = keptId();
    xcb_send_event(m_x11.connection, 0, m_x11.root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(m_x11.connection);
}

ActiveWindowWatch::ActiveWindowWatch() {
    if (const std::optional<X11Session> x11 = X11Session::current()) {
        m_native = std::make_unique<Native>(*x11);
    }
}

ActiveWindowWatch::~ActiveWindowWatch() = default;

void ActiveWindowWatch::keepAboveSlideshows(QWidget &window) {
    if (m_native) {
        m_native->keep(window);
    }
}

KeyboardHolder ActiveWindowWatch::holderBefore(quint64 eventTime) const {
    // X11 stamps events with a 32-bit millisecond clock, which Qt hands on widened.
    return m_native ? m_native->holderBefore(static_cast<quint32>(eventTime)) : KeyboardHolder{};
}

bool ActiveWindowWatch::shown(SystemWindow window) const {
    return m_native && m_native->shown(static_cast<xcb_window_t>(window));
}

void ActiveWindowWatch::activate(SystemWindow window) {
    if (m_native) {
        m_native->activate(static_cast<xcb_window_t>(window));
    }
}

void ActiveWindowWatch::putOnTop(QWidget &window) {
    // The window manager keeps the window above the slideshow by its rule; a raise asks it
    // to put the window on top of its layer as well, which it may do or not.
    window.raise();
}

}  // namespace quorlin
