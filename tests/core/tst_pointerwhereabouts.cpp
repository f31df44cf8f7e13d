#include "core/pointerwhereabouts.h"

#include <QList>
#include <QTest>

using quorlin::kCursorAway;
using quorlin::PointerWhereabouts;
using quorlin::ShownWindow;

namespace {

// One thing that happens, in order: the pointer enters, moves over a window, leaves, or the
// docking step reads the cursor (said to be over no window at all, or not) and must see
// `sees`.
struct Step {
    enum Kind { enter, move, leave, read, place } kind;
    QPoint at;
    QPoint sees;
    bool overNoWindow = false;
    QList<ShownWindow> windows = {};  ///< place: the windows from now on
};

Step enter() {
    return {Step::enter, {}, {}};
}
Step moveTo(int x, int y) {
    return {Step::move, {x, y}, {}};
}
Step leave() {
    return {Step::leave, {}, {}};
}
// The program's windows stand elsewhere from now on.
Step place(const QList<ShownWindow> &windows) {
    return {Step::place, {}, {}, false, windows};
}
// A read the step must see as the pointer somewhere else.
Step sees(int x, int y, QPoint seen) {
    return {Step::read, {x, y}, seen};
}
// A read the step sees as it is.
Step stands(int x, int y) {
    return {Step::read, {x, y}, {x, y}};
}
// A read the step must take as a cursor away from every window.
Step away(int x, int y) {
    return {Step::read, {x, y}, kCursorAway};
}
// The same, for a read that the display says is over no window.
Step standsOverNone(int x, int y) {
    return {Step::read, {x, y}, {x, y}, true};
}
Step awayOverNone(int x, int y) {
    return {Step::read, {x, y}, kCursorAway, true};
}

const QRect kDesktop(0, 0, 1024, 768);

// Spanning x 100..399 and y 300..399, in the middle of the screen, with no frame.
const ShownWindow kMiddle{QRect(100, 300, 300, 100), QRect(100, 300, 300, 100),
                          QRect(100, 300, 300, 100)};
// The same place with a frame: a title bar of 25 pixels, borders of 5; the client spans
// x 105..394 and y 325..424, the frame y 300..429.
const ShownWindow kFramed{QRect(100, 300, 300, 130), QRect(105, 325, 290, 100),
                          QRect(100, 300, 300, 130)};
// The same, its frame drawn by the compositor itself, where the display never sees the
// pointer.
// The same, the window manager's own window around it a pixel wider on every side.
const ShownWindow kWiderManager{QRect(100, 300, 300, 130), QRect(105, 325, 290, 100),
                                QRect(99, 299, 302, 132)};
const ShownWindow kUnseenFrame{QRect(100, 300, 300, 130), QRect(105, 325, 290, 100),
                               QRect(105, 325, 290, 100)};
// Docked at the top and at the right edge, y 0..99 and x 724..1023.
const ShownWindow kTop{QRect(100, 0, 300, 100), QRect(100, 0, 300, 100), QRect(100, 0, 300, 100)};
const ShownWindow kFramedAtTop{QRect(100, 0, 300, 130), QRect(105, 25, 290, 100),
                               QRect(100, 0, 300, 130)};
const ShownWindow kMiddleHalfWay{QRect(100, 150, 300, 100), QRect(100, 150, 300, 100),
                                 QRect(100, 150, 300, 100)};
const ShownWindow kRight{QRect(724, 300, 300, 100), QRect(724, 300, 300, 100),
                         QRect(724, 300, 300, 100)};

}  // namespace

Q_DECLARE_METATYPE(QList<Step>)
Q_DECLARE_METATYPE(QList<ShownWindow>)

class tst_PointerWhereabouts : public QObject {
    Q_OBJECT

private slots:
    void cursor_data() {
        QTest::addColumn<QList<ShownWindow>>("windows");
        QTest::addColumn<QList<Step>>("steps");
        const auto row = [](const char *name, const QList<ShownWindow> &windows,
                            const QList<Step> &steps) { QTest::newRow(name) << windows << steps; };

        row("nothing said: a read inside stands", {kMiddle}, {stands(250, 350), stands(250, 350)});
        row("first read on the edge stands", {kMiddle}, {stands(250, 399)});
        row("resting on the bottom pixel is away", {kMiddle},
            {stands(250, 399), away(250, 399), away(250, 399)});
        row("resting on the second pixel from the bottom is away", {kMiddle},
            {stands(250, 398), away(250, 398)});
        row("resting on the third pixel from the bottom stands", {kMiddle},
            {stands(250, 397), stands(250, 397), stands(250, 397)});
        row("resting on the left pixel is away", {kMiddle}, {stands(100, 350), away(100, 350)});
        row("resting on the right pixel is away", {kMiddle}, {stands(399, 350), away(399, 350)});
        row("resting on the top pixel is away", {kMiddle}, {stands(250, 300), away(250, 300)});
        row("an enter between two equal reads is no rest", {kMiddle},
            {stands(250, 399), enter(), stands(250, 399)});
        row("a read that moved is no rest", {kMiddle}, {stands(250, 398), stands(251, 398)});
        row("resting at the screen's top border stands", {kTop},
            {stands(250, 0), stands(250, 0), stands(250, 1), stands(250, 1)});
        row("resting at the screen's right border stands", {kRight},
            {stands(1023, 350), stands(1023, 350)});
        row("resting on the bottom of a window docked at the top is away", {kTop},
            {stands(250, 99), away(250, 99)});
        row("away: a read outside every window stands", {kMiddle},
            {stands(250, 399), away(250, 399), stands(600, 600), away(250, 399)});
        row("away: an enter trusts the read again", {kMiddle},
            {stands(250, 399), away(250, 399), enter(), stands(250, 399)});

        row("leave: a read inside is stale", {kMiddle},
            {enter(), stands(250, 350), leave(), away(250, 350), away(250, 350)});
        row("leave: a read outside stands", {kMiddle}, {leave(), stands(600, 600)});
        row("leave: an enter trusts the read again", {kMiddle},
            {leave(), away(250, 350), enter(), stands(250, 350)});
        row("leave onto the frame: reads on the frame stand", {kFramed},
            {leave(), stands(250, 310), stands(260, 310), stands(260, 310)});
        row("leave onto the frame: a read inside the client is stale", {kFramed},
            {leave(), away(250, 350)});
        row("leave onto the frame: resting on its outer pixel is away", {kFramed},
            {leave(), stands(250, 300), away(250, 300), away(260, 310)});
        row("resting on the client's edge inside a frame is away, the frame too", {kFramed},
            {stands(250, 424), away(250, 424), away(250, 427), stands(600, 600)});
        row("over no window: a read on the frame is stale, until an enter", {kFramed},
            {awayOverNone(250, 310), away(260, 310), enter(), stands(260, 310)});
        row("over no window: a read inside is stale", {kMiddle}, {awayOverNone(250, 350)});
        row("over no window: a read on a frame the display never sees stands", {kUnseenFrame},
            {enter(), standsOverNone(250, 310), standsOverNone(250, 310)});
        row("over no window: a read in the client inside such a frame is stale", {kUnseenFrame},
            {awayOverNone(250, 350)});
        row("over no window: a read outside is stale too", {kMiddle}, {awayOverNone(600, 600)});
        row("resting on the outer row of the window manager's window is away", {kWiderManager},
            {stands(250, 430), away(250, 430), stands(600, 600)});
        // kMiddle dragged 300 pixels up, to kTop: the pointer went with it.
        row("a window moved from under a resting read was dragged: the pointer went along",
            {kMiddle},
            {stands(250, 350), place({kTop}), sees(250, 350, {250, 50}), sees(250, 350, {250, 50}),
             moveTo(260, 40), stands(260, 40)});
        row("dragged: the compositor taking and giving back the pointer lets no go", {kMiddle},
            {stands(250, 350), leave(), enter(), place({kTop}), leave(), sees(250, 350, {250, 50}),
             enter(), leave(), sees(250, 350, {250, 50})});
        row("dragged, then the read moves off the window: it is no longer held", {kMiddle},
            {stands(250, 350), place({kTop}), sees(250, 350, {250, 50}), stands(600, 600)});
        row("dragged by a title bar the read had just reached", {kFramed},
            {stands(250, 350), place({kFramedAtTop}), sees(250, 310, {250, 10})});
        row("dragged in two ticks", {kMiddle},
            {stands(250, 350), place({kMiddleHalfWay}), sees(250, 350, {250, 200}), place({kTop}),
             sees(250, 350, {250, 50})});
        row("a window moved under a read that moved is no drag", {kMiddle},
            {stands(250, 350), place({kTop}), stands(250, 60)});
        row("a window resized under a resting read is no drag", {kMiddle},
            {stands(250, 350), place({kFramed}), stands(250, 350)});
        // A person's slide seen in steps of 8 that stops a step short of the bottom edge: the
        // next step, past the edge, was never seen.
        row("slid out: resting a step short of the edge is away", {kMiddle},
            {moveTo(250, 385), moveTo(250, 393), stands(250, 393), away(250, 393),
             stands(600, 600)});
        row("slid out sideways and down: the step goes on past the corner", {kMiddle},
            {moveTo(380, 380), moveTo(391, 391), stands(391, 391), away(391, 391)});
        row("slowed to a rest short of the edge stands", {kMiddle},
            {moveTo(250, 380), moveTo(250, 390), moveTo(250, 392), stands(250, 392),
             stands(250, 392)});
        row("a step onto the frame is still on the window", {kFramed},
            {moveTo(250, 340), moveTo(250, 330), stands(250, 330), stands(250, 330)});
        row("a step past the screen's border goes nowhere", {kTop},
            {moveTo(250, 12), moveTo(250, 4), stands(250, 4), stands(250, 4)});
        row("a single move has no step", {kMiddle},
            {enter(), moveTo(250, 395), stands(250, 395), stands(250, 395)});
        row("a read away from the last move is no rest there", {kMiddle},
            {moveTo(250, 385), moveTo(250, 393), stands(250, 393), stands(250, 380),
             stands(250, 380)});
        // Only a read in a client is stale, whichever window it is.
        row("leave with two windows: a read in either is stale", {kMiddle, kTop},
            {leave(), away(250, 50), away(250, 350), stands(250, 200)});
    }
    void cursor() {
        QFETCH(QList<ShownWindow>, windows);
        QFETCH(QList<Step>, steps);
        QList<ShownWindow> shown = windows;
        PointerWhereabouts whereabouts;
        int n = 0;
        for (const Step &step : steps) {
            ++n;
            switch (step.kind) {
                case Step::enter:
                    whereabouts.entered();
                    break;
                case Step::move:
                    whereabouts.movedTo(step.at);
                    break;
                case Step::leave:
                    whereabouts.left();
                    break;
                case Step::place:
                    shown = step.windows;
                    break;
                case Step::read:
                    QVERIFY2(whereabouts.cursor(step.at, step.overNoWindow, shown, kDesktop) ==
                                 step.sees,
                             qPrintable(QStringLiteral("step %1").arg(n)));
                    break;
            }
        }
    }
};

QTEST_GUILESS_MAIN(tst_PointerWhereabouts)
#include "tst_pointerwhereabouts.moc"
