#pragma once

#include <QList>
#include <QtGlobal>

#include <optional>

namespace quorlin {

/// A top-level window of any program as the window system names it (an X11 window id, an
/// HWND); 0 names none.
using SystemWindow = quint64;

/// Who had the keyboard at some moment.
struct KeyboardHolder {
    enum class Kind {
        nobody,  ///< no window had it, or the window system does not say
        us,      ///< one of this program's own windows
        other,   ///< another program's window: `window`
    };
    Kind kind = Kind::nobody;
    SystemWindow window = 0;
};

/// The window system's record of which window was given the keyboard, and when, on the
/// clock its input events are stamped with. A click on a window that does not have the
/// keyboard makes the window manager give it the keyboard as it takes the press, so an
/// activation stamped with the press's own time or later came of the press: who had the
/// keyboard before the press is whoever was given it last before that time. A Wayland
/// compositor gives an X11 window the keyboard before Xwayland has stamped the press it
/// hands on: one of the program's own windows given the keyboard a moment before a press
/// was given it by that press too.
class ActivationHistory {
public:
    /// Keeps the latest few: a draw asks about a press a moment ago.
    static constexpr qsizetype kRemembered = 8;
    /// How long before a press an activation of the program's own window is taken as that
    /// press's: far less than a person takes between two clicks.
    static constexpr quint32 kPressLeadMs = 100;

    /// The keyboard went to that window (0: to none) at that time. Activations are told in
    /// the order they happened; the clock may wrap around (X11's 32-bit milliseconds), so
    /// an activation is never dropped for a time that looks older.
    void activated(SystemWindow window, bool ours, quint32 time);

    /// The window that had the keyboard when the record began, before every activation told.
    void startedWith(SystemWindow window, bool ours);

    /// One of the program's windows was given the keyboard at that time, by `previous`,
    /// which had it since some time not told (Windows names the window that loses the
    /// keyboard to the program's, not when that one got it).
    void activatedFrom(SystemWindow window, quint32 time, SystemWindow previous, bool previousOurs);

    /// Who had the keyboard just before an input event of that time.
    KeyboardHolder holderBefore(quint32 time) const;

private:
    static KeyboardHolder holder(SystemWindow window, bool ours);

    struct Activation {
        KeyboardHolder holder;
        quint32 time;
        bool timeKnown = true;  ///< false: some time before every activation after it
    };
    QList<Activation> m_activations;  ///< oldest first
    KeyboardHolder m_initial;
    /// Whether activations were forgotten: before the oldest kept one, who had the keyboard
    /// is not known any more.
    bool m_forgot = false;
};

/// How a draw was started.
enum class DrawStart {
    pointer,   ///< a click or a tap on the pick button
    keyboard,  ///< Space or Return with the keyboard on the pick button
};

/// The window the keyboard goes back to when a draw stops: the one that had it before the
/// click that started the draw, so that a presenter's remote turns the slides again without
/// a click on them. Nothing when the draw was started from the keyboard (which Quorlin
/// had, then), when the keyboard was with Quorlin or with no window before the click, or
/// when that window has gone since.
std::optional<SystemWindow> keyboardReturn(DrawStart start, const KeyboardHolder &before,
                                           bool stillThere);

}  // namespace quorlin
