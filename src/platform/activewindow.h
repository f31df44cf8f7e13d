#pragma once

#include "core/keyboardreturn.h"

#include <QPointer>

#include <memory>

class QWidget;

namespace quorlin {

/// Follows which window has the keyboard, this program's and every other's, and keeps the
/// program's window that stays above others above a slideshow (another program's
/// full-screen window with the keyboard) too. One implementation per window system:
/// activewindow_x11.cpp, activewindow_win.cpp; where the program runs on neither (the
/// offscreen platform), it follows nothing and every answer is "nobody".
class ActiveWindowWatch final {
public:
    ActiveWindowWatch();
    ~ActiveWindowWatch();
    ActiveWindowWatch(const ActiveWindowWatch &) = delete;
    ActiveWindowWatch &operator=(const ActiveWindowWatch &) = delete;

    /// From now on, keeps that window above a slideshow over the place it stands, once per
    /// slideshow that covers it: it is put back above it when the slideshow takes the
    /// keyboard, never again and again.
    void keepAboveSlideshows(QWidget &window);

    /// Who had the keyboard just before an input event of that time, on the clock the
    /// window system stamps input events with. On Windows, where Qt stamps events on a clock
    /// of its own, the time of the latest button press on the program's windows instead.
    KeyboardHolder holderBefore(quint64 eventTime) const;

    /// Whether another program's window is still there and shown.
    bool shown(SystemWindow window) const;

    /// Gives another program's window the keyboard, as a taskbar would.
    void activate(SystemWindow window);

    /// Puts the window kept above others back on top of them, without the keyboard.
    void putOnTop(QWidget &window);

private:
    class Native;
    std::unique_ptr<Native> m_native;
};

}  // namespace quorlin
