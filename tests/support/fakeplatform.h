#pragma once

#include "core/error.h"
#include "platform/platform.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorlin::test {

/// A platform for tests: scripted answers, recorded requests, failures on demand. No real
/// modal loop or message box ever blocks a test.
class FakePlatform final : public Platform {
public:
    QString executableBaseName() const override { return baseName; }
    void seedRandomFromClock() override { ++seedCount; }
    float nextRandom() override;
    void messageBox(const QString &text) override { messageBoxes.append(text); }
    void reportFatal(const QuorlinError &error) override { fatalErrors.append(error); }
    void setCaption(QWidget &window, const QString &caption) override;
    void makeTopmost(QWidget &window) override;
    KeyboardHolder keyboardHolderBefore(quint64 pressTime) override;
    bool windowShown(SystemWindow window) override { return shownWindows.contains(window); }
    void giveKeyboardTo(SystemWindow window) override;
    void putOnTop(QWidget &window) override;
    /// Shows the window without a nested loop and returns at once.
    void showModal(QWidget &window) override;
    QByteArray legacyEncoding() const override { return legacy; }
    std::optional<QPoint> cursorPosition() override { return cursor; }
    QList<QRect> screenGeometries() override { return screens; }
    bool hidesDockedWindows() const override { return hidesDocked; }
    void moveWindow(QWidget &window, QPoint frameTopLeft) override;
    QRect frameGeometry(const QWidget &window) override;
    std::optional<QRect> desktopGeometry() override { return desktop; }
    QImage grabScreen(const QRect &area) override;
    QColor inactiveCaptionColour() const override { return inactiveCaption; }
    void openBrowser(const QString &address) override;

    // Scripted answers.
    QString baseName = QStringLiteral("quorlin");
    QList<float> randoms;  ///< consumed front first; 0 when none is left
    QByteArray legacy = QByteArrayLiteral("GB18030");
    std::optional<QPoint> cursor = QPoint(0, 0);   ///< nullopt: the read fails
    QList<QRect> screens{QRect(0, 0, 1024, 768)};  ///< primary first; none: no display
    QColor inactiveCaption = QColor(0xBF, 0xCD, 0xDB);
    bool hidesDocked = false;
    /// Where the window system has a window that is not where Qt believes: Qt's frame
    /// moved by this much.
    QPoint movedBehindQtsBack;
    /// How often a window's frame has been read from the window system.
    int frameReads = 0;
    std::optional<QRect> desktop = QRect(0, 0, 1024, 768);  ///< nullopt: no display
    /// Each grab is a picture of this colour, or a null image when it is invalid.
    QColor screenColour = QColor(0x20, 0x40, 0x60);
    bool browserFails = false;
    /// Who had the keyboard before any press.
    KeyboardHolder keyboardHolder;
    /// Other programs' windows that are there and shown.
    QList<SystemWindow> shownWindows;

    // Recorded requests.
    int seedCount = 0;
    int topmostCount = 0;
    int modalCount = 0;
    QStringList messageBoxes;
    QList<QuorlinError> fatalErrors;
    QStringList openedAddresses;
    QList<QRect> grabs;
    /// The times asked about in keyboardHolderBefore().
    QList<quint64> pressTimesAsked;
    /// What was asked of the window system about the keyboard and the stacking, in order:
    /// "keyboard to <window>", "on top <object name>".
    QStringList stackingRequests;
};

}  // namespace quorlin::test
