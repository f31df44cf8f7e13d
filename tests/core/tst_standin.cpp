/*
 * Checks standInFor. When a window's frame lies wholly on the desktop, it returns an empty
 * optional. Otherwise it returns a StandIn whose strip is the part of the frame on the desktop and
 * whose source is where that strip starts inside the frame. A frame with no part on the desktop
 * still gets a value, a default StandIn, so callers can tell "fully shown" from "nothing to show".
 * The desktop may start left of zero when a second screen sits left of the primary one.
 */
#include "core/standin.h"

#include <QTest>

#include <optional>

using quorlin::StandIn;
using quorlin::standInFor;

Q_DECLARE_METATYPE(std::optional<StandIn>)

class tst_StandIn : public QObject {
    Q_OBJECT

private slots:
    void standIn_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("desktop");
        QTest::addColumn<std::optional<StandIn>>("expected");

        // A 200 x 100 window on a 1024 x 768 desktop; hidden, it keeps 3 pixels on the screen.
        const QRect desktop(0, 0, 1024, 768);
        const auto none = std::optional<StandIn>();
        const auto standIn = [](QRect strip, QPoint source) {
            return std::optional(StandIn{strip, source});
        };
        // Touching a desktop edge still counts as inside: on the right, 824 + 200 ends exactly at
        // 1024.
        QTest::newRow("inside: shown") << QRect(100, 100, 200, 100) << desktop << none;
        QTest::newRow("on the top edge: shown") << QRect(100, 0, 200, 100) << desktop << none;
        QTest::newRow("on the left edge: shown") << QRect(0, 100, 200, 100) << desktop << none;
        QTest::newRow("on the right edge: shown") << QRect(824, 100, 200, 100) << desktop << none;
        QTest::newRow("filling the desktop: shown") << desktop << desktop << none;
        // The frame spans y -1..98, so the strip spans y 0..98, 99 rows high, and starts one row
        // into the frame, which gives a source of (0, 1).
        QTest::newRow("one pixel above: the rest stands in")
            << QRect(100, -1, 200, 100) << desktop << standIn(QRect(100, 0, 200, 99), QPoint(0, 1));
        QTest::newRow("hidden at the top: its bottom rows")
            << QRect(100, -97, 200, 100) << desktop
            << standIn(QRect(100, 0, 200, 3), QPoint(0, 97));
        QTest::newRow("hidden at the left: its right columns")
            << QRect(-197, 100, 200, 100) << desktop
            << standIn(QRect(0, 100, 3, 100), QPoint(197, 0));
        // The frame spans x 1021..1220 and the desktop ends at 1023, so the strip is 3 columns
        // wide. The visible part begins at the frame's own left edge, which gives a source of (0,
        // 0).
        QTest::newRow("hidden at the right: its left columns")
            << QRect(1021, 100, 200, 100) << desktop
            << standIn(QRect(1021, 100, 3, 100), QPoint(0, 0));
        QTest::newRow("hidden in the top-left corner: its bottom-right corner")
            << QRect(-197, -97, 200, 100) << desktop << standIn(QRect(0, 0, 3, 3), QPoint(197, 97));
        // No overlap at all gives an engaged optional holding a default StandIn, not an empty
        // optional.
        QTest::newRow("below the bottom: nothing to show")
            << QRect(100, 768, 200, 100) << desktop << std::optional(StandIn{});
        QTest::newRow("beyond a desktop that shrank: nothing to show")
            << QRect(1021, 100, 200, 100) << QRect(0, 0, 800, 600) << std::optional(StandIn{});
        // Every side sticks out, so the strip is the whole desktop. The source (10, 20) is the
        // desktop's corner measured inside the frame.
        QTest::newRow("larger than the desktop: the desktop's part")
            << QRect(-10, -20, 2000, 1000) << desktop << standIn(desktop, QPoint(10, 20));
        // A second screen left of the primary one: the desktop starts left of zero.
        QTest::newRow("on a screen left of the primary one: shown")
            << QRect(-500, 100, 200, 100) << QRect(-1280, 0, 2304, 1024) << none;
        // The frame spans x -1477..-1278 against a desktop starting at -1280, so 3 columns remain,
        // 197 columns into the frame.
        QTest::newRow("hidden at the left of both screens")
            << QRect(-1477, 100, 200, 100) << QRect(-1280, 0, 2304, 1024)
            << standIn(QRect(-1280, 100, 3, 100), QPoint(197, 0));
    }
    void standIn() {
        QFETCH(QRect, frame);
        QFETCH(QRect, desktop);
        QFETCH(std::optional<StandIn>, expected);
        const auto actual = standInFor(frame, desktop);
        // Presence is compared first, so the members are read only when both optionals hold a
        // value.
        QCOMPARE(actual.has_value(), expected.has_value());
        if (actual) {
            QCOMPARE(actual->strip, expected->strip);
            QCOMPARE(actual->source, expected->source);
        }
    }
};

QTEST_GUILESS_MAIN(tst_StandIn)
#include "tst_standin.moc"
