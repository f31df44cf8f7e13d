#include "core/desktopedges.h"
#include "core/docking.h"
#include "core/pointerwhereabouts.h"

#include <QList>
#include <QTest>

#include <climits>
#include <cmath>
#include <map>
#include <utility>

using quorlin::DockingHost;
using quorlin::dockingStep;

namespace {

// All geometry is in twips. The usual case: a 1024-pixel screen and a 200 × 100 window.
constexpr float tw(int pixels) {
    return static_cast<float>(pixels) * 15.0f;
}
constexpr float kW = tw(200);
constexpr float kH = tw(100);
constexpr float kS = tw(1024);
constexpr float kHiddenTop = 50.0f - kH;
constexpr float kHiddenLeft = 50.0f - kW;
constexpr float kHiddenRight = kS - 50.0f;
constexpr float kShownRight = kS - kW;

struct Window {
    float left = 0;
    float top = 0;
    float width = kW;
    float height = kH;
    /// One screen at the origin this wide, unless screens names the desktop's screens.
    float screen = kS;
    /// The desktop's screens, in pixels.
    QList<QRect> screens = {};
};

// Edge reads are calls of their own: a desktop of one screen at the origin answers the top
// and left with 0, and the right with the screen's width.
enum class Call { Cursor, Left, Top, Width, Height, TopEdge, LeftEdge, Screen, SetLeft, SetTop };

// Calls of one kind, counted from 1 within the tick, that throw.
struct Fault {
    Call call;
    int first;
    int last;
};
Fault nth(Call call, int n) {
    return {call, n, n};
}
Fault fromNth(Call call, int n) {
    return {call, n, INT_MAX};
}
Fault always(Call call) {
    return fromNth(call, 1);
}

// Deliberately not a std::exception: the step must survive whatever a host throws.
struct Unavailable {};

class FakeHost final : public DockingHost {
public:
    FakeHost(const Window &w, QPoint cursor, QList<Fault> faults)
        : m_w(w), m_cursor(cursor), m_faults(std::move(faults)) {}

    QPoint cursorPosition() override {
        hit(Call::Cursor);
        return m_cursor;
    }
    float left() override {
        hit(Call::Left);
        return m_w.left;
    }
    float top() override {
        hit(Call::Top);
        return m_w.top;
    }
    float width() override {
        hit(Call::Width);
        return m_w.width;
    }
    float height() override {
        hit(Call::Height);
        return m_w.height;
    }
    std::optional<float> topEdge() override {
        hit(Call::TopEdge);
        return m_w.screens.isEmpty() ? 0.0f : inTwips(edges().top);
    }
    std::optional<float> leftEdge() override {
        hit(Call::LeftEdge);
        return m_w.screens.isEmpty() ? 0.0f : inTwips(edges().left);
    }
    std::optional<float> rightEdge() override {
        hit(Call::Screen);
        return m_w.screens.isEmpty() ? m_w.screen : inTwips(edges().right);
    }
    void setLeft(float twips) override {
        hit(Call::SetLeft);
        m_w.left = twips;
    }
    void setTop(float twips) override {
        hit(Call::SetTop);
        m_w.top = twips;
    }

    const Window &window() const { return m_w; }

private:
    static std::optional<float> inTwips(std::optional<int> pixels) {
        return pixels ? std::optional<float>(tw(*pixels)) : std::nullopt;
    }
    quorlin::DesktopEdges edges() const {
        const auto px = [](float twips) { return static_cast<int>(std::lround(twips / 15.0f)); };
        return quorlin::desktopEdgesAt(
            QRect(px(m_w.left), px(m_w.top), px(m_w.width), px(m_w.height)), m_w.screens);
    }

    void hit(Call call) {
        const int n = ++m_calls[call];
        for (const Fault &f : m_faults) {
            if (f.call == call && n >= f.first && n <= f.last) {
                throw Unavailable{};
            }
        }
    }

    Window m_w;
    QPoint m_cursor;
    QList<Fault> m_faults;
    std::map<Call, int> m_calls;
};

}  // namespace

Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(QList<Fault>)

class tst_Docking : public QObject {
    Q_OBJECT

private:
    static void runTick(const QList<Fault> &faults) {
        QFETCH(Window, start);
        QFETCH(QPoint, cursor);
        QFETCH(QPoint, previous);
        QFETCH(QPoint, sampled);
        QFETCH(float, left);
        QFETCH(float, top);

        FakeHost host(start, cursor, faults);
        QPoint cursorPoint = previous;
        dockingStep(host, cursorPoint);
        // As doubles: QCOMPARE's fuzzy float compare would take 33554382 for 33554428.
        QCOMPARE(static_cast<double>(host.window().left), static_cast<double>(left));
        QCOMPARE(static_cast<double>(host.window().top), static_cast<double>(top));
        QCOMPARE(cursorPoint, sampled);
    }

    static void addColumns() {
        QTest::addColumn<Window>("start");
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QPoint>("previous");
        QTest::addColumn<QPoint>("sampled");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
    }

    // A tick whose cursor read works: it samples the cursor and moves the window to
    // (left, top).
    static void row(const char *name, Window start, QPoint cursor, float left, float top) {
        QTest::newRow(name) << start << cursor << QPoint(-9999, -9999) << cursor << left << top;
    }

private slots:
    void tick_data() {
        addColumns();
        // Shown at the top, spanning x 100..300 and y 0..100.
        const Window top{.left = tw(100)};
        row("top: cursor inside stays", top, {200, 50}, tw(100), 0);
        row("top: cursor on bottom edge stays", top, {200, 100}, tw(100), 0);
        row("top: cursor below hides", top, {200, 101}, tw(100), kHiddenTop);
        row("top: cursor on left edge stays", top, {100, 50}, tw(100), 0);
        row("top: cursor left of window hides", top, {99, 50}, tw(100), kHiddenTop);
        row("top: cursor on right edge stays", top, {300, 50}, tw(100), 0);
        row("top: cursor right of window hides", top, {301, 50}, tw(100), kHiddenTop);
        row("top: negative cursor hides", top, {-5, -5}, tw(100), kHiddenTop);

        // Hidden at the top: only y 0..3.33 is left on the screen.
        const Window hiddenTop{.left = tw(100), .top = kHiddenTop};
        row("hidden top: cursor at y 2 shows", hiddenTop, {200, 2}, tw(100), 0);
        row("hidden top: cursor at y 3 stays hidden", hiddenTop, {200, 3}, tw(100), kHiddenTop);
        row("hidden top: cursor above screen shows", hiddenTop, {200, -50}, tw(100), 0);
        row("hidden top: cursor on left edge stays hidden", hiddenTop, {100, 2}, tw(100),
            kHiddenTop);
        row("hidden top: cursor just right of left edge shows", hiddenTop, {101, 2}, tw(100), 0);
        row("hidden top: cursor just left of right edge shows", hiddenTop, {299, 2}, tw(100), 0);
        row("hidden top: cursor on right edge stays hidden", hiddenTop, {300, 2}, tw(100),
            kHiddenTop);
        row("hidden top: cursor far away stays hidden", hiddenTop, {600, 600}, tw(100), kHiddenTop);

        // Partly above the screen, spanning y -20..80: docked, though not hidden.
        const Window above{.left = tw(100), .top = tw(-20)};
        row("above top: cursor inside at y 3 stays", above, {200, 3}, tw(100), tw(-20));
        row("above top: cursor on bottom edge stays", above, {200, 80}, tw(100), tw(-20));
        row("above top: cursor at y 1 shows", above, {200, 1}, tw(100), 0);
        row("above top: cursor below hides", above, {200, 81}, tw(100), kHiddenTop);
        row("above top: cursor at y 1 on left edge stays", above, {100, 1}, tw(100), tw(-20));

        // Anywhere else in the middle: no edge holds it, the bottom included.
        const Window belowTop{.left = tw(100), .top = tw(1)};
        row("one pixel below top: cursor at y 0 stays", belowTop, {200, 0}, tw(100), tw(1));
        row("one pixel below top: cursor far away stays", belowTop, {600, 600}, tw(100), tw(1));
        const Window bottom{.left = tw(100), .top = tw(668)};
        row("at bottom: cursor below window stays", bottom, {200, 767}, tw(100), tw(668));
        row("at bottom: cursor far away stays", bottom, {600, 10}, tw(100), tw(668));
        const Window nearRight{.left = kShownRight - tw(1), .top = tw(100)};
        row("one pixel short of right edge: stays", nearRight, {500, 500}, kShownRight - tw(1),
            tw(100));

        // Shown at the left, spanning x 0..200 and y 100..200.
        const Window left{.top = tw(100)};
        row("left: cursor inside stays", left, {150, 150}, 0, tw(100));
        row("left: cursor on right edge stays", left, {200, 150}, 0, tw(100));
        row("left: cursor right of window hides", left, {201, 150}, kHiddenLeft, tw(100));
        row("left: cursor on top edge stays", left, {150, 100}, 0, tw(100));
        row("left: cursor above window hides", left, {150, 99}, kHiddenLeft, tw(100));
        row("left: cursor on bottom edge stays", left, {150, 200}, 0, tw(100));
        row("left: cursor below window hides", left, {150, 201}, kHiddenLeft, tw(100));

        // Hidden at the left: only x 0..3.33 is left on the screen.
        const Window hiddenLeft{.left = kHiddenLeft, .top = tw(100)};
        row("hidden left: cursor at x 2 shows", hiddenLeft, {2, 150}, 0, tw(100));
        row("hidden left: cursor at x 3 stays hidden", hiddenLeft, {3, 150}, kHiddenLeft, tw(100));
        row("hidden left: cursor left of screen shows", hiddenLeft, {-200, 150}, 0, tw(100));
        row("hidden left: cursor on top edge stays hidden", hiddenLeft, {2, 100}, kHiddenLeft,
            tw(100));
        row("hidden left: cursor just below top edge shows", hiddenLeft, {2, 101}, 0, tw(100));
        row("hidden left: cursor just above bottom edge shows", hiddenLeft, {2, 199}, 0, tw(100));
        row("hidden left: cursor on bottom edge stays hidden", hiddenLeft, {2, 200}, kHiddenLeft,
            tw(100));

        // Shown at the right, spanning x 824..1024 and y 100..200.
        const Window right{.left = kShownRight, .top = tw(100)};
        row("right: cursor inside stays", right, {900, 150}, kShownRight, tw(100));
        row("right: cursor on left edge stays", right, {824, 150}, kShownRight, tw(100));
        row("right: cursor left of window hides", right, {823, 150}, kHiddenRight, tw(100));
        row("right: cursor on top edge stays", right, {900, 100}, kShownRight, tw(100));
        row("right: cursor on bottom edge stays", right, {900, 200}, kShownRight, tw(100));
        row("right: cursor above window hides", right, {900, 99}, kHiddenRight, tw(100));
        row("right: cursor below window hides", right, {900, 201}, kHiddenRight, tw(100));

        // Hidden at the right: x from 1020.67 on is left on the screen.
        const Window hiddenRight{.left = kHiddenRight, .top = tw(100)};
        row("hidden right: cursor at x 1022 shows", hiddenRight, {1022, 150}, kShownRight, tw(100));
        row("hidden right: cursor at x 1023 shows", hiddenRight, {1023, 150}, kShownRight, tw(100));
        row("hidden right: cursor at x 1021 stays hidden", hiddenRight, {1021, 150}, kHiddenRight,
            tw(100));
        row("hidden right: cursor right of screen shows", hiddenRight, {2000, 150}, kShownRight,
            tw(100));
        row("hidden right: cursor on top edge stays hidden", hiddenRight, {1022, 100}, kHiddenRight,
            tw(100));
        row("hidden right: cursor just below top edge shows", hiddenRight, {1022, 101}, kShownRight,
            tw(100));
        row("hidden right: cursor on bottom edge stays hidden", hiddenRight, {1022, 200},
            kHiddenRight, tw(100));

        // The cursor a display that has lost sight of the pointer stands for: every docked
        // window hides or stays hidden, and none comes back.
        const QPoint away = quorlin::kCursorAway;
        row("away: docked at the top hides", top, away, tw(100), kHiddenTop);
        row("away: hidden at the top stays hidden", hiddenTop, away, tw(100), kHiddenTop);
        row("away: docked at the left hides", left, away, kHiddenLeft, tw(100));
        row("away: hidden at the left stays hidden", hiddenLeft, away, kHiddenLeft, tw(100));
        row("away: docked at the right hides", right, away, kHiddenRight, tw(100));
        row("away: hidden at the right stays hidden", hiddenRight, away, kHiddenRight, tw(100));
        row("away: hidden in the corner stays hidden",
            Window{.left = kHiddenLeft, .top = kHiddenTop}, away, kHiddenLeft, kHiddenTop);
        row("away: in the middle stays", Window{.left = tw(100), .top = tw(100)}, away, tw(100),
            tw(100));

        // Top-left corner: both edges hide and show in the same tick.
        row("corner: cursor away hides at top and left", Window{}, {500, 500}, kHiddenLeft,
            kHiddenTop);
        row("corner: cursor inside stays", Window{}, {100, 50}, 0, 0);
        row("corner hidden: cursor in the corner shows both",
            Window{.left = kHiddenLeft, .top = kHiddenTop}, {1, 1}, 0, 0);

        // Its edges lie at x -196.67 and 3.33, off the pixel grid.
        row("corner hidden: cursor at x 3 shows top only",
            Window{.left = kHiddenLeft, .top = kHiddenTop}, {3, 1}, kHiddenLeft, 0);
        row("corner hidden: cursor just inside left edge shows both",
            Window{.left = kHiddenLeft, .top = kHiddenTop}, {-196, 1}, 0, 0);
        row("corner hidden: cursor just outside left edge shows left only",
            Window{.left = kHiddenLeft, .top = kHiddenTop}, {-197, 1}, 0, kHiddenTop);

        // At least as wide as the screen: once the left steps are done, a Left still at or
        // beyond S - W takes the right steps in the same tick.
        const Window asWide{.top = tw(100), .width = kS};
        row("as wide as screen: cursor inside stays", asWide, {500, 150}, 0, tw(100));
        row("as wide as screen: cursor left of screen hides at right", asWide, {-5, 150},
            kHiddenRight, tw(100));
        const Window wider{.top = tw(100), .width = tw(1100)};
        row("wider than screen: hidden at left skips right steps", wider, {500, 500},
            50.0f - tw(1100), tw(100));

        // Two screens side by side, the laptop at x 0..1023 and the projector at 1024..2047:
        // the boundary between them is no edge, the projector's right side is.
        const QList<QRect> projectorRight{QRect(0, 0, 1024, 768), QRect(1024, 0, 1024, 768)};
        const Window onProjector{.left = tw(1300), .top = tw(100), .screens = projectorRight};
        row("projector right: on it, cursor away stays", onProjector, {500, 500}, tw(1300),
            tw(100));
        const Window atBoundary{.left = kShownRight, .top = tw(100), .screens = projectorRight};
        row("projector right: at the laptop's right side stays", atBoundary, {100, 500},
            kShownRight, tw(100));
        const Window projectorsRight{.left = tw(1848), .top = tw(100), .screens = projectorRight};
        row("projector right: at its own right side hides", projectorsRight, {500, 500},
            tw(2048) - 50.0f, tw(100));
        row("projector right: hidden there, cursor at x 2046 shows",
            Window{.left = tw(2048) - 50.0f, .top = tw(100), .screens = projectorRight},
            {2046, 150}, tw(1848), tw(100));
        row("projector right: hidden there, cursor at x 2045 stays hidden",
            Window{.left = tw(2048) - 50.0f, .top = tw(100), .screens = projectorRight},
            {2045, 150}, tw(2048) - 50.0f, tw(100));
        row("projector right: at its top hides",
            Window{.left = tw(1300), .screens = projectorRight}, {500, 500}, tw(1300), kHiddenTop);
        row("projector right: straddling the boundary stays",
            Window{.left = tw(950), .top = tw(100), .screens = projectorRight}, {500, 500}, tw(950),
            tw(100));

        // The projector on the left at x 0..1023, the laptop at 1024..2047.
        const QList<QRect> projectorLeft{QRect(1024, 0, 1024, 768), QRect(0, 0, 1024, 768)};
        row("projector left: centred on the laptop stays",
            Window{.left = tw(1436), .top = tw(334), .screens = projectorLeft}, {500, 500},
            tw(1436), tw(334));
        row("projector left: at the laptop's left side stays",
            Window{.left = tw(1024), .top = tw(100), .screens = projectorLeft}, {1800, 500},
            tw(1024), tw(100));
        row("projector left: at its own left side hides",
            Window{.top = tw(100), .screens = projectorLeft}, {1800, 500}, kHiddenLeft, tw(100));
        row("projector left: at the laptop's right side hides",
            Window{.left = tw(1848), .top = tw(100), .screens = projectorLeft}, {500, 500},
            tw(2048) - 50.0f, tw(100));

        // One above the other: the projector at y 0..767, the laptop at 768..1535.
        const QList<QRect> stacked{QRect(0, 768, 1024, 768), QRect(0, 0, 1024, 768)};
        row("stacked: at the laptop's top stays",
            Window{.left = tw(100), .top = tw(768), .screens = stacked}, {500, 1200}, tw(100),
            tw(768));
        row("stacked: at the projector's top hides", Window{.left = tw(100), .screens = stacked},
            {500, 1200}, tw(100), kHiddenTop);

        // A laptop of 1366 x 768 beside a taller projector of 1920 x 1080: below the laptop's
        // bottom, the projector's left side is where the desktop ends.
        const QList<QRect> taller{QRect(0, 0, 1366, 768), QRect(1366, 0, 1920, 1080)};
        row("taller projector: its left side beside the laptop stays",
            Window{.left = tw(1366), .top = tw(100), .screens = taller}, {2500, 500}, tw(1366),
            tw(100));
        row("taller projector: its left side below the laptop hides",
            Window{.left = tw(1366), .top = tw(900), .screens = taller}, {2500, 500},
            tw(1366) + 50.0f - kW, tw(900));
        row("taller projector: hidden there, cursor at x 1368 shows",
            Window{.left = tw(1366) + 50.0f - kW, .top = tw(900), .screens = taller}, {1368, 950},
            tw(1366), tw(900));

        // S - W = 33554429 is no float: in single precision it is 33554428, which Left reaches.
        row("right-docked test compares S - W in single precision",
            Window{.left = 33554428.0f, .top = tw(100), .width = 3.0f, .screen = 33554432.0f},
            {0, 150}, 33554382.0f, tw(100));
    }
    void tick() { runTick({}); }

    void failures_data() {
        addColumns();
        QTest::addColumn<QList<Fault>>("faults");
        const Window mid{.left = tw(100), .top = tw(100)};

        QTest::newRow("cursor fails: previous sample inside keeps window shown")
            << Window{.left = tw(100)} << QPoint(600, 600) << QPoint(200, 50) << QPoint(200, 50)
            << tw(100) << 0.0f << QList{always(Call::Cursor)};
        QTest::newRow("cursor fails: previous sample below hides window")
            << Window{.left = tw(100)} << QPoint(200, 50) << QPoint(200, 101) << QPoint(200, 101)
            << tw(100) << kHiddenTop << QList{always(Call::Cursor)};
        // Normally these stay where they are; each failed test counts as passed. The cursor
        // sits where a test cannot be decided without the failing read, whatever order it
        // takes its terms in.
        QTest::newRow("top read fails in docked-top test: hides at top")
            << mid << QPoint(200, 300) << QPoint() << QPoint(200, 300) << tw(100) << kHiddenTop
            << QList{nth(Call::Top, 1)};
        QTest::newRow("width unreadable: cursor beyond right edge at y 1 shows")
            << Window{.left = tw(100), .top = kHiddenTop} << QPoint(400, 1) << QPoint()
            << QPoint(400, 1) << tw(100) << 0.0f << QList{always(Call::Width)};
        QTest::newRow("left read fails in docked-left test: hides at left")
            << mid << QPoint(600, 150) << QPoint() << QPoint(600, 150) << kHiddenLeft << tw(100)
            << QList{nth(Call::Left, 1)};
        QTest::newRow("top fails after first read: show-left test passes")
            << Window{.left = kHiddenLeft, .top = tw(100)} << QPoint(2, 50) << QPoint()
            << QPoint(2, 50) << 0.0f << tw(100) << QList{fromNth(Call::Top, 2)};
        QTest::newRow("screen read fails in docked-right test: hides at right")
            << mid << QPoint(600, 600) << QPoint() << QPoint(600, 600) << kHiddenRight << tw(100)
            << QList{nth(Call::Screen, 1)};
        QTest::newRow("top fails after first read: show-right test passes")
            << Window{.left = kHiddenRight, .top = tw(100)} << QPoint(1022, 50) << QPoint()
            << QPoint(1022, 50) << kShownRight << tw(100) << QList{fromNth(Call::Top, 2)};
        // A failed move is lost alone: moves before it stay, steps after it still run.
        QTest::newRow("left move fails: top hide stays")
            << Window{} << QPoint(500, 500) << QPoint() << QPoint(500, 500) << 0.0f << kHiddenTop
            << QList{nth(Call::SetLeft, 1)};
        QTest::newRow("top move fails: left still hides")
            << Window{} << QPoint(500, 500) << QPoint() << QPoint(500, 500) << kHiddenLeft << 0.0f
            << QList{nth(Call::SetTop, 1)};
        QTest::newRow("every call fails: nothing moves")
            << Window{} << QPoint(500, 500) << QPoint(7, 8) << QPoint(7, 8) << 0.0f << 0.0f
            << QList{always(Call::Cursor),   always(Call::Left),   always(Call::Top),
                     always(Call::Width),    always(Call::Height), always(Call::TopEdge),
                     always(Call::LeftEdge), always(Call::Screen), always(Call::SetLeft),
                     always(Call::SetTop)};
    }
    void failures() {
        QFETCH(QList<Fault>, faults);
        runTick(faults);
    }
};

QTEST_GUILESS_MAIN(tst_Docking)
#include "tst_docking.moc"
