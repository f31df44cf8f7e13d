#include "window/windowdocking.h"

#include "core/docking.h"
#include "fakeplatform.h"
#include "qtestcompat.h"
#include "window/dockstrip.h"
#include "windowtest.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

using quorlin::DockStrip;
using quorlin::WindowDocking;
using quorlin::test::clickPick;
using quorlin::test::dockingTick;
using quorlin::test::FakePlatform;
using quorlin::test::rollTick;

namespace {

// A 200 x 100 window on the fake 800 x 600 desktop; all geometry in pixels unless in twips.
constexpr int kW = 200;
constexpr int kH = 100;
constexpr float tw(int pixels) {
    return static_cast<float>(pixels) * 15.0f;
}

// One move the docking step makes: which edge coordinate, to how many twips.
struct Move {
    enum { Top, Left } what;
    float twips;
};
Move top(float twips) {
    return {Move::Top, twips};
}
Move left(float twips) {
    return {Move::Left, twips};
}
const float kHiddenTop = 50.0f - tw(kH);
const float kHiddenLeft = 50.0f - tw(kW);
const float kHiddenRight = tw(800) - 50.0f;
const QColor kBottomBand(0x80, 0x10, 0x10);

void apply(WindowDocking &host, const QList<Move> &moves) {
    for (const Move &m : moves) {
        if (m.what == Move::Top) {
            host.setTop(m.twips);
        } else {
            host.setLeft(m.twips);
        }
    }
}

}  // namespace

Q_DECLARE_METATYPE(QList<Move>)
Q_DECLARE_METATYPE(std::optional<QRect>)
Q_DECLARE_METATYPE(std::optional<QPoint>)

class tst_WindowDocking : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<WindowDocking> m_host;

    QWidget &shownAt(QPoint at) {
        m_window->setGeometry(QRect(at, QSize(kW, kH)));
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get())) {
            qFatal("the window was never shown");
        }
        return *m_window;
    }
    QRect hostFrame() {
        return QRect(qRound(m_host->left() / 15), qRound(m_host->top() / 15),
                     qRound(m_host->width() / 15), qRound(m_host->height() / 15));
    }
    // The strip on the screen, or nothing when none is shown.
    std::optional<QRect> stripShown() const {
        const DockStrip *strip = m_host->strip();
        if (strip == nullptr || !strip->isVisible()) {
            return std::nullopt;
        }
        return strip->geometry();
    }

private slots:
    void init() {
        m_platform = std::make_unique<FakePlatform>();
        m_platform->hidesDocked = true;
        m_platform->desktop = QRect(0, 0, 800, 600);
        m_platform->screens = {QRect(0, 0, 800, 600)};
        // Frameless, the window's frame is its client area, on the offscreen platform too.
        m_window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
        m_window->setPalette(QPalette(QColor(0xFF, 0xFF, 0xC0)));
        m_host = std::make_unique<WindowDocking>(*m_window, *m_platform);
    }
    void cleanup() {
        m_host.reset();
        m_window.reset();
        m_platform.reset();
    }

    // Moves from a shown place: where the host then reads the window, whether the window is
    // still on the screen, and the strip that stands in for it.
    void moves_data() {
        QTest::addColumn<bool>("hides");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QList<Move>>("moves");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<std::optional<QRect>>("strip");
        const std::optional<QRect> none;

        QTest::newRow("top: out of sight, 3 rows at the edge")
            << true << QPoint(100, 0) << QList{top(kHiddenTop)} << QRect(100, 3 - kH, kW, kH)
            << false << std::optional(QRect(100, 0, kW, 3));
        QTest::newRow("left: out of sight, 3 columns at the edge")
            << true << QPoint(0, 100) << QList{left(kHiddenLeft)} << QRect(3 - kW, 100, kW, kH)
            << false << std::optional(QRect(0, 100, 3, kH));
        QTest::newRow("right: out of sight, 3 columns at the edge")
            << true << QPoint(800 - kW, 100) << QList{left(kHiddenRight)} << QRect(797, 100, kW, kH)
            << false << std::optional(QRect(797, 100, 3, kH));
        QTest::newRow("corner: out of sight, 3 by 3 at the corner")
            << true << QPoint(0, 0) << QList{top(kHiddenTop), left(kHiddenLeft)}
            << QRect(3 - kW, 3 - kH, kW, kH) << false << std::optional(QRect(0, 0, 3, 3));
        QTest::newRow("corner: shown at the top, still out of sight at the left")
            << true << QPoint(0, 0) << QList{top(kHiddenTop), left(kHiddenLeft), top(0)}
            << QRect(3 - kW, 0, kW, kH) << false << std::optional(QRect(0, 0, 3, kH));
        QTest::newRow("top: back where it was")
            << true << QPoint(100, 0) << QList{top(kHiddenTop), top(0)} << QRect(100, 0, kW, kH)
            << true << none;
        QTest::newRow("right: back where it was")
            << true << QPoint(800 - kW, 100) << QList{left(kHiddenRight), left(tw(800 - kW))}
            << QRect(800 - kW, 100, kW, kH) << true << none;
        QTest::newRow("corner: back where it was")
            << true << QPoint(0, 0) << QList{top(kHiddenTop), left(kHiddenLeft), top(0), left(0)}
            << QRect(0, 0, kW, kH) << true << none;
        // Dragged partly above the screen, it comes back at the edge.
        QTest::newRow("above the top: back at the edge")
            << true << QPoint(100, -20) << QList{top(kHiddenTop), top(0)} << QRect(100, 0, kW, kH)
            << true << none;
        QTest::newRow("a move that stays on the screen moves the window")
            << true << QPoint(100, -20) << QList{top(0)} << QRect(100, 0, kW, kH) << true << none;
        QTest::newRow("a window system that moves windows anywhere: moved off")
            << false << QPoint(100, 0) << QList{top(kHiddenTop)} << QRect(100, 3 - kH, kW, kH)
            << true << none;
    }
    void moves() {
        QFETCH(bool, hides);
        QFETCH(QPoint, from);
        QFETCH(QList<Move>, moves);
        QFETCH(QRect, frame);
        QFETCH(bool, shown);
        QFETCH(std::optional<QRect>, strip);
        m_platform->hidesDocked = hides;
        shownAt(from);
        apply(*m_host, moves);
        QCOMPARE(hostFrame(), frame);
        QCOMPARE(m_window->isVisible(), shown);
        QCOMPARE(stripShown(), strip);
        if (shown) {
            QCOMPARE(m_window->frameGeometry(), frame);
            QVERIFY(!m_host->outOfSight());
        } else {
            QCOMPARE(m_host->outOfSight(), std::optional(frame));
        }
    }

    // The strip shows the screen's picture of the window where the screen had it, and the
    // window's own colour where the screen could not show it. A screen that cannot be read
    // at all leaves the window's own drawing.
    void stripShowsTheWindowsPicture_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QColor>("screen");
        QTest::addColumn<QRect>("grabbed");
        QTest::addColumn<QColor>("shows");
        const QColor screen(0x20, 0x40, 0x60);
        QTest::newRow("wholly on the screen")
            << QPoint(100, 0) << screen << QRect(100, 0, kW, kH) << screen;
        QTest::newRow("screen unreadable")
            << QPoint(100, 0) << QColor() << QRect(100, 0, kW, kH) << kBottomBand;
        // Its bottom rows were below the screen: they were never seen.
        QTest::newRow("bottom rows below the screen")
            << QPoint(100, -10) << screen << QRect(100, 0, kW, kH - 10) << screen;
    }
    void stripShowsTheWindowsPicture() {
        QFETCH(QPoint, from);
        QFETCH(QColor, screen);
        QFETCH(QRect, grabbed);
        QFETCH(QColor, shows);
        m_platform->screenColour = screen;
        // The window draws its bottom rows in a colour of their own.
        auto *band = new QWidget(m_window.get());
        band->setGeometry(0, kH - 5, kW, 5);
        band->setAutoFillBackground(true);
        band->setPalette(QPalette(kBottomBand));
        shownAt(from);
        m_host->setTop(kHiddenTop);
        QCOMPARE(m_platform->grabs, QList{grabbed});
        QVERIFY(m_host->strip() != nullptr);
        const QImage strip = const_cast<DockStrip *>(m_host->strip())->grab().toImage();
        QCOMPARE(strip.size(), QSize(kW, 3));
        for (int x = 0; x < strip.width(); x += 7) {
            QCOMPARE(strip.pixelColor(x, 1), shows);
        }
    }

    void stripStaysOutOfTheWay() {
        shownAt(QPoint(100, 0));
        m_host->setTop(kHiddenTop);
        const DockStrip *strip = m_host->strip();
        QVERIFY(strip != nullptr);
        // Outside the window manager's care, above everything, never taking the keyboard.
        for (const auto flag : {Qt::BypassWindowManagerHint, Qt::WindowStaysOnTopHint,
                                Qt::WindowDoesNotAcceptFocus, Qt::FramelessWindowHint}) {
            QVERIFY(strip->windowFlags().testFlag(flag));
        }
        QCOMPARE(strip->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(const_cast<DockStrip *>(strip), Qt::LeftButton);
        QVERIFY(!m_window->isVisible());
        QVERIFY(QApplication::focusWidget() == nullptr ||
                QApplication::focusWidget()->window() != strip);
    }

    void comesBackWithTheKeyboardItHad_data() {
        QTest::addColumn<bool>("active");
        QTest::newRow("had it") << true;
        QTest::newRow("had it not") << false;
    }
    // Offscreen, every window shown is activated: this holds the window to showing without
    // taking the keyboard when it had none. That it asks for the keyboard back when it had
    // it is checked on a real display (xvfb_docking_openbox_focus_on_request).
    void comesBackWithTheKeyboardItHad() {
        QFETCH(bool, active);
        QWidget other;
        other.setGeometry(400, 300, 100, 100);
        other.show();
        shownAt(QPoint(100, 0));
        QWidget &activated = active ? *m_window : other;
        activated.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&activated));
        m_host->setTop(kHiddenTop);
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        m_host->setTop(0);
        QVERIFY(m_window->isVisible());
        if (active) {
            QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        } else {
            QVERIFY(m_window->testAttribute(Qt::WA_ShowWithoutActivating) == false);
            QVERIFY(other.isActiveWindow());
        }
    }

    // The screens change under a window out of sight at the right edge of an 800 x 600
    // screen: the screen changes size, or it was a projector beside a laptop, unplugged.
    void followsTheDesktop_data() {
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<std::optional<QRect>>("strip");
        QTest::addColumn<QRect>("frame");
        const QRect hidden(797, 100, kW, kH);
        QTest::newRow("unchanged: the strip stays")
            << QList{QRect(0, 0, 800, 600)} << false << std::optional(QRect(797, 100, 3, kH))
            << hidden;
        QTest::newRow("wide enough for all of it: shown there")
            << QList{QRect(0, 0, 1024, 768)} << true << std::optional<QRect>() << hidden;
        QTest::newRow("narrower: back whole in the middle")
            << QList{QRect(0, 0, 640, 480)} << true << std::optional<QRect>()
            << QRect(220, 190, kW, kH);
        QTest::newRow("its screen unplugged: back whole on the one left")
            << QList{QRect(-1024, 0, 1024, 768)} << true << std::optional<QRect>()
            << QRect(-611, 334, kW, kH);
    }
    void followsTheDesktop() {
        QFETCH(QList<QRect>, screens);
        QFETCH(bool, shown);
        QFETCH(std::optional<QRect>, strip);
        QFETCH(QRect, frame);
        shownAt(QPoint(800 - kW, 100));
        m_host->setLeft(kHiddenRight);
        m_platform->screens = screens;
        m_platform->desktop = screens.first();
        m_host->refresh();
        QCOMPARE(m_window->isVisible(), shown);
        QCOMPARE(stripShown(), strip);
        QCOMPARE(hostFrame(), frame);
        if (shown) {
            QCOMPARE(m_window->frameGeometry(), frame);
        }
    }

    // A window standing whole on a projector beside the laptop: the projector is unplugged,
    // and the window comes back onto the laptop, docked nowhere, whether the window manager
    // has moved it to the laptop's edge meanwhile or left it where nothing shows it.
    void comesBackFromAScreenGone_data() {
        QTest::addColumn<std::optional<QPoint>>("managerMovedItTo");
        QTest::addColumn<bool>("aTickBeforeTheNews");
        QTest::newRow("left where it was") << std::optional<QPoint>() << false;
        QTest::newRow("moved to the laptop's edge")
            << std::optional(QPoint(800 - kW, 200)) << false;
        QTest::newRow("moved to the laptop's middle") << std::optional(QPoint(200, 200)) << false;
        QTest::newRow("moved to the laptop's edge a tick before the program hears")
            << std::optional(QPoint(800 - kW, 200)) << true;
    }
    void comesBackFromAScreenGone() {
        QFETCH(std::optional<QPoint>, managerMovedItTo);
        QFETCH(bool, aTickBeforeTheNews);
        m_platform->screens = {QRect(0, 0, 800, 600), QRect(800, 0, 800, 600)};
        m_platform->desktop = QRect(0, 0, 1600, 600);
        shownAt(QPoint(1100, 200));
        m_host->refresh();
        if (managerMovedItTo) {
            m_window->move(*managerMovedItTo);
        }
        if (aTickBeforeTheNews) {
            m_host->refresh();
        }
        m_platform->screens = {QRect(0, 0, 800, 600)};
        m_platform->desktop = QRect(0, 0, 800, 600);
        m_host->refresh();
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->frameGeometry(), QRect(300, 250, kW, kH));
        // A screen plugged in moves nothing.
        m_platform->screens.append(QRect(800, 0, 800, 600));
        m_host->refresh();
        QCOMPARE(m_window->frameGeometry(), QRect(300, 250, kW, kH));
    }

    void noDesktopIsAFailedMove() {
        shownAt(QPoint(100, 0));
        m_platform->desktop.reset();
        QVERIFY_THROWS_EXCEPTION(quorlin::DockingFailure, m_host->setTop(kHiddenTop));
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->frameGeometry(), QRect(100, 0, kW, kH));
    }

    // A window manager dragged the window to the top edge without telling Qt, which still
    // has it 40 pixels down: the window docks where the window system has it, and comes
    // back there.
    void docksWhereTheWindowSystemHasIt() {
        shownAt(QPoint(100, 40));
        m_platform->movedBehindQtsBack = QPoint(0, -40);
        QPoint cursor;
        m_platform->cursor = QPoint(400, 500);
        quorlin::dockingStep(*m_host, cursor);
        QVERIFY(!m_window->isVisible());
        QCOMPARE(stripShown(), std::optional(QRect(100, 0, kW, 3)));

        // Qt hears of the program's own moves.
        m_platform->movedBehindQtsBack = QPoint();
        m_platform->cursor = QPoint(150, 0);
        quorlin::dockingStep(*m_host, cursor);
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->frameGeometry(), QRect(100, 0, kW, kH));
    }

    // Each read of the window's place is a round trip to the X server: a tick that leaves
    // the window where it stands reads it once, and no read outlives the tick (here the
    // window system has put the window on the top edge since).
    void aTickReadsThePlaceOnce() {
        m_platform->hidesDocked = false;
        shownAt(QPoint(100, 40));
        QPoint cursor;
        m_platform->cursor = QPoint(400, 500);
        m_platform->frameReads = 0;
        m_host->tick(cursor);
        QCOMPARE(m_platform->frameReads, 1);
        m_platform->movedBehindQtsBack = QPoint(0, -40);
        m_host->tick(cursor);
        QCOMPARE(m_window->frameGeometry().topLeft(), QPoint(100, 3 - kH));
    }

    // The window system passes a window the step moved through another place before it
    // settles (KWin on Wayland, for one shown again): the rest of that tick reads the window
    // where the step put it, the next tick wherever the window system has it.
    void standsWhereItWasPutUntilTheNextTick_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QList<Move>>("moves");
        QTest::newRow("came back from out of sight")
            << QPoint(100, 0) << QList{top(kHiddenTop), top(0)};
        QTest::newRow("moved on the screen") << QPoint(100, -20) << QList{top(0)};
    }
    void standsWhereItWasPutUntilTheNextTick() {
        QFETCH(QPoint, from);
        QFETCH(QList<Move>, moves);
        shownAt(from);
        apply(*m_host, moves);
        QVERIFY(m_window->isVisible());
        m_window->setGeometry(0, 0, 1, 1);
        QCOMPARE(hostFrame(), QRect(100, 0, kW, kH));
        m_host->refresh();
        QCOMPARE(hostFrame(), QRect(0, 0, 1, 1));
    }
};

// The main window docked out of sight by its own timer.
class tst_Form1Docking : public quorlin::test::WindowTest {
    Q_OBJECT

private:
    quorlin::form1 &hidden() {
        quorlin::form1 &w = loaded("甲\n乙\n丙\n");
        platform().hidesDocked = true;
        platform().desktop = QRect(0, 0, 800, 600);
        platform().screens = {QRect(0, 0, 800, 600)};
        w.move(100, 0);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w)) {
            qFatal("the main window was never shown");
        }
        platform().cursor = QPoint(400, 500);
        dockingTick(w);
        if (w.isVisible()) {
            qFatal("the docking tick left the main window in sight");
        }
        return w;
    }

private slots:
    void rollsWhileOutOfSight() {
        quorlin::form1 &w = hidden();
        clickPick(w);
        QVERIFY(timer1()->isActive());
        const QString before = label2()->text();
        platform().randoms = {0.5f};
        rollTick(w);
        QVERIFY(label2()->text() != before);
        QVERIFY(QStringList({"甲", "乙", "丙"}).contains(label2()->text()));
        QVERIFY(!w.isVisible());
    }

    void comesBackWhereItWas() {
        quorlin::form1 &w = hidden();
        const QRect frame = w.frameGeometry();
        platform().cursor = QPoint(100 + w.frameGeometry().width() / 2, 1);
        dockingTick(w);
        QVERIFY(w.isVisible());
        QCOMPARE(w.frameGeometry(), frame);
        QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(w.windowTitle(), quorlin::form1::runTimeTitle());
    }

    // All the program has on the screen is the strip: closing it ends the program, even
    // when a docking tick comes between the close and the quit it posts.
    void closedOutOfSightEndsTheProgram() {
        quorlin::form1 &w = hidden();
        QWidget *strip = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QStringLiteral("dockStrip") && top->isVisible()) {
                strip = top;
            }
        }
        QVERIFY(strip != nullptr);
        // Qt ends the program only from its event loop; a program that does not end is told
        // to leave it with another code.
        QTimer::singleShot(0, strip, [strip, &w] {
            strip->close();
            dockingTick(w);
        });
        QTimer notEnded;
        notEnded.setSingleShot(true);
        connect(&notEnded, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        notEnded.start(30000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!strip->isVisible());
    }
};

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    tst_WindowDocking host;
    tst_Form1Docking window;
    return QTest::qExec(&host, argc, argv) | QTest::qExec(&window, argc, argv);
}

#include "tst_windowdocking.moc"
