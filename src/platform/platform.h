#pragma once

#include "core/keyboardreturn.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

class QWidget;

namespace quorlin {

class QuorlinError;

/// The runtime services the windows rely on. The program creates one real implementation
/// in main(); tests hand the windows a fake that scripts answers and records requests.
class Platform {
public:
    Platform() = default;
    virtual ~Platform() = default;
    Platform(const Platform &) = delete;
    Platform &operator=(const Platform &) = delete;

    /// The name the program was started under, without directory and without extension.
    virtual QString executableBaseName() const = 0;

    /// Seeds the random generator from the clock. Called once per run.
    virtual void seedRandomFromClock() = 0;

    /// The next uniform single-precision value in [0, 1).
    virtual float nextRandom() = 0;

    /// A message box titled with the application title and an OK button only.
    /// Returns when the user has answered it.
    virtual void messageBox(const QString &text) = 0;

    /// The standard error report: shows the error in a message box and, once it is
    /// dismissed, ends the program with a non-zero exit status.
    virtual void reportFatal(const QuorlinError &error) = 0;

    /// Sets a window's caption as the window system shows it: exactly the text, and nothing
    /// at all for an empty one (no program name put in its place).
    virtual void setCaption(QWidget &window, const QString &caption) = 0;

    /// Keeps a top-level window above other applications' windows from the moment it is
    /// next shown, without moving or resizing it; above a slideshow too, another program's
    /// full-screen window with the keyboard over the place it stands.
    virtual void makeTopmost(QWidget &window) = 0;

    /// Who had the keyboard just before the button press of an input event of that time
    /// (QInputEvent::timestamp()): another program's window, one of this program's, or
    /// nobody, which is also the answer where the window system does not say.
    virtual KeyboardHolder keyboardHolderBefore(quint64 pressTime) = 0;

    /// Whether another program's window is still there and shown.
    virtual bool windowShown(SystemWindow window) = 0;

    /// Gives another program's window the keyboard, as a taskbar would.
    virtual void giveKeyboardTo(SystemWindow window) = 0;

    /// Puts a window kept above others (makeTopmost) back on top of them, without the
    /// keyboard.
    virtual void putOnTop(QWidget &window) = 0;

    /// Shows a window modally with no owner: runs a nested event loop (timers keep
    /// ticking) and returns only once the window is hidden or destroyed.
    virtual void showModal(QWidget &window) = 0;

    /// The code page of lists that are not Unicode, as QStringDecoder names it: the
    /// system's ANSI code page on Windows, the one the locale implies elsewhere.
    virtual QByteArray legacyEncoding() const = 0;

    /// The cursor position in whole screen pixels, or nothing when it cannot be read.
    virtual std::optional<QPoint> cursorPosition() = 0;

    /// Every screen's rectangle on the desktop, the primary one first, in the pixels window
    /// positions are given in; none when there is no display.
    virtual QList<QRect> screenGeometries() = 0;

    /// Whether a docked window goes out of sight by giving way to a stand-in at the screen
    /// edge rather than by moving off the screen, which the window system would not allow.
    virtual bool hidesDockedWindows() const = 0;

    /// Moves a top-level window so that its outer frame's top-left corner lands on that
    /// point, wherever the system draws the frame (off the screen too, where the system
    /// allows it).
    virtual void moveWindow(QWidget &window, QPoint frameTopLeft) = 0;

    /// A shown top-level window's outer rectangle, frame included, where the window system
    /// has it now. Qt's own record can lag: a window manager that moves a window without
    /// telling the program (weston's, after a drag) leaves Qt with the old place.
    virtual QRect frameGeometry(const QWidget &window) = 0;

    /// All screens together, in pixels, or nothing when there is no display.
    virtual std::optional<QRect> desktopGeometry() = 0;

    /// What the screen shows in that rectangle now, at the screen's own resolution; a null
    /// image when it cannot be read, as where the display holds no picture of the screen.
    virtual QImage grabScreen(const QRect &area) = 0;

    /// The system's colour for the title bar of an inactive window.
    virtual QColor inactiveCaptionColour() const = 0;

    /// Opens the address in a new, visible browser window and returns at once. The address
    /// is completed the way a browser would (trimmed, a scheme added). Throws an automation
    /// QuorlinError when no browser can be started.
    virtual void openBrowser(const QString &address) = 0;
};

}  // namespace quorlin
