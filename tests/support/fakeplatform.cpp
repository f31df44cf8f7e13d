/*
 * Test platform whose calls either record what was asked in public fields a test reads afterwards
 * (counters, stacking requests, grab areas, opened addresses) or act on the widget directly. Its
 * answers come from fields the test sets beforehand.
 */
#include "fakeplatform.h"

#include <QWidget>

namespace quorlin::test {

float FakePlatform::nextRandom() {
    // An empty queue yields 0.0, so a test that sets no randoms still gets a fixed value.
    return randoms.isEmpty() ? 0.0f : randoms.takeFirst();
}

void FakePlatform::setCaption(QWidget &window, const QString &caption) {
    window.setWindowTitle(caption);
}

void FakePlatform::makeTopmost(QWidget &window) {
    ++topmostCount;
    window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

KeyboardHolder FakePlatform::keyboardHolderBefore(quint64 pressTime) {
    pressTimesAsked.append(pressTime);
    return keyboardHolder;
}

void FakePlatform::giveKeyboardTo(SystemWindow window) {
    stackingRequests.append(QStringLiteral("keyboard to %1").arg(window));
}

void FakePlatform::putOnTop(QWidget &window) {
    stackingRequests.append(QStringLiteral("on top ") + window.objectName());
}

void FakePlatform::showModal(QWidget &window) {
    ++modalCount;
    window.show();
}

void FakePlatform::moveWindow(QWidget &window, QPoint frameTopLeft) {
    window.move(frameTopLeft);
}

QRect FakePlatform::frameGeometry(const QWidget &window) {
    ++frameReads;
    // Shifting by movedBehindQtsBack lets a test mimic a frame that the system places away from
    // where Qt's own geometry puts it.
    return window.frameGeometry().translated(movedBehindQtsBack);
}

QImage FakePlatform::grabScreen(const QRect &area) {
    grabs.append(area);
    if (!screenColour.isValid()) {
        return {};
    }
    QImage picture(area.size(), QImage::Format_RGB32);
    picture.fill(screenColour);
    return picture;
}

void FakePlatform::openBrowser(const QString &address) {
    if (browserFails) {
        throw QuorlinError::automation(address);
    }
    openedAddresses.append(address);
}

}  // namespace quorlin::test
