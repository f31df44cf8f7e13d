#pragma once

#include "core/draw.h"
#include "platform/platform.h"

#include <memory>
#include <optional>

namespace quorlin {

class ActiveWindowWatch;
class PointerWatch;

/// The platform on Qt: message boxes, the cursor, the primary screen, the desktop's URL
/// opener and the standard library's random generator. What differs between operating
/// systems lives in qtplatform_x11.cpp and qtplatform_win.cpp.
class QtPlatform final : public Platform {
public:
    /// argv0 is the name the program was started under, as the system passed it.
    explicit QtPlatform(QString argv0);
    ~QtPlatform() override;

    QString executableBaseName() const override;
    void seedRandomFromClock() override;
    float nextRandom() override;
    void messageBox(const QString &text) override;
    [[noreturn]] void reportFatal(const QuorlinError &error) override;
    void setCaption(QWidget &window, const QString &caption) override;
    void makeTopmost(QWidget &window) override;
    KeyboardHolder keyboardHolderBefore(quint64 pressTime) override;
    bool windowShown(SystemWindow window) override;
    void giveKeyboardTo(SystemWindow window) override;
    void putOnTop(QWidget &window) override;
    void showModal(QWidget &window) override;
    QByteArray legacyEncoding() const override;
    std::optional<QPoint> cursorPosition() override;
    QList<QRect> screenGeometries() override;
    bool hidesDockedWindows() const override;
    void moveWindow(QWidget &window, QPoint frameTopLeft) override;
    QRect frameGeometry(const QWidget &window) override;
    std::optional<QRect> desktopGeometry() override;
    QImage grabScreen(const QRect &area) override;
    QColor inactiveCaptionColour() const override;
    void openBrowser(const QString &address) override;

private:
    /// Read once: the locale does not change under a running program.
    static QByteArray systemLegacyEncoding();
    /// Empties the title the window system holds for a window that has a native one. Qt on
    /// X11 and on Windows alike names a window with an empty title after the application,
    /// so that no title bar is blank; the caption here is blank on purpose.
    static void clearNativeCaption(QWidget &window);
    /// A watch on the pointer where the display shows the program the pointer over its own
    /// windows alone; nothing elsewhere.
    std::unique_ptr<PointerWatch> watchPointer() const;
    /// Windows: how far a frame asked for whole on its screen must go further in to stand
    /// whole in device pixels; nothing for one asked for partly off the screen.
    static QPoint inwardToWhole(QWidget &window, const QRect &asked);

    /// Windows: the last frame moveWindow was asked to place, and how far from there it went.
    struct LastMove {
        const QWidget *window;
        QPoint asked;
        QPoint correction;
    };
    std::optional<LastMove> m_lastMove;

    QString m_argv0;
    QByteArray m_legacyEncoding;
    RandomSource m_random;
    /// An X11 program on a Wayland desktop: the display shows it the pointer over its own
    /// windows alone, and holds no picture of the screen.
    bool m_xwayland = false;
    /// Only where the display shows the pointer over the program's own windows alone.
    std::unique_ptr<PointerWatch> m_pointerWatch;
    /// From the first window kept on top on: the keyboard's whereabouts and slideshows.
    std::unique_ptr<ActiveWindowWatch> m_activeWindows;
};

/// The application title every message box carries.
QString applicationTitle();

}  // namespace quorlin
