#include "platform/qtplatform.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

using quorlin::QtPlatform;

// A move lands the frame where it was asked, on and off the screen's edges, whatever frame
// the system draws around a fixed window (under wine, 4 px away from where Qt's margins put
// it). The docking step leaves its strip by these moves.
class tst_WindowMove : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
#ifndef Q_OS_WIN
        // Elsewhere the window manager places the frame by rules of its own, which only a
        // real display shows: the docking tests on Xvfb hold those.
        QSKIP("a frame lands by the window manager's rules here");
#endif
    }

    void landsWhereAsked_data() {
        QTest::addColumn<QPoint>("frameTopLeft");
        const QRect screen = QApplication::primaryScreen()->geometry();
        QTest::newRow("in the middle") << screen.center() - QPoint(100, 50);
        QTest::newRow("above the top edge") << QPoint(screen.center().x(), screen.top() - 97);
        QTest::newRow("past the left edge") << QPoint(screen.left() - 197, screen.center().y());
        QTest::newRow("past the right edge") << QPoint(screen.right() - 2, screen.center().y());
    }
    void landsWhereAsked() {
        QFETCH(QPoint, frameTopLeft);
        QtPlatform platform(QApplication::applicationFilePath());
        QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowCloseButtonHint);
        window.setFixedSize(200, 100);
        window.move(QApplication::primaryScreen()->geometry().center());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        platform.moveWindow(window, frameTopLeft);
        QCOMPARE(platform.frameGeometry(window).topLeft(), frameTopLeft);
    }
};

QTEST_MAIN(tst_WindowMove)
#include "tst_windowmove.moc"
