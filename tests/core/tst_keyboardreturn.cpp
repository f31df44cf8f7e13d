/*
 * Tests how ActivationHistory works out which window held the keyboard before a press, and how
 * keyboardReturn decides where to hand the keyboard. holderBefore replays a table of activations
 * into a fresh history, after startedWith sets the holder known at the start. A press older than
 * every kept activation yields no holder. keyboardReturn is checked as a pure function of how the
 * draw started, the earlier holder and whether that window still exists.
 */
#include "core/keyboardreturn.h"

#include <QList>
#include <QTest>

#include <optional>

using quorlin::ActivationHistory;
using quorlin::DrawStart;
using quorlin::KeyboardHolder;
using quorlin::keyboardReturn;
using quorlin::SystemWindow;

namespace {

// One recorded activation: the window id, whether the window is Quorlin's own, and the window
// system's millisecond timestamp.
struct Activation {
    SystemWindow window;
    bool ours;
    quint32 time;
};

// Distinct nonzero ids; the rows use id 0 for no window.
constexpr SystemWindow kSlideshow = 0x600006;
constexpr SystemWindow kEditor = 0x800012;
constexpr SystemWindow kQuorlin = 0x400003;
// In a list of activations: the window that had the keyboard since some time not told, until
// the next activation, Quorlin's.
constexpr quint32 kSinceBefore = 0xFFFFFFFFu;

// A default KeyboardHolder{} stands in the rows for no known holder.
KeyboardHolder other(SystemWindow window) {
    return {KeyboardHolder::Kind::other, window};
}
KeyboardHolder us() {
    return {KeyboardHolder::Kind::us, kQuorlin};
}

}  // namespace

// Registered so these types can be table columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(Activation)
Q_DECLARE_METATYPE(KeyboardHolder)
Q_DECLARE_METATYPE(DrawStart)

class tst_KeyboardReturn : public QObject {
    Q_OBJECT

private slots:
    // The window manager activates a window it is asked to, or one clicked, after the press
    // that asked; the holder before a press is the window activated last before its time.
    void holderBefore_data() {
        QTest::addColumn<KeyboardHolder>("initial");
        QTest::addColumn<QList<Activation>>("activations");
        QTest::addColumn<quint32>("press");
        QTest::addColumn<KeyboardHolder>("holder");
        const QList<Activation> slideshowThenClick{{kSlideshow, false, 1000},
                                                   {kQuorlin, true, 2000}};
        QTest::newRow("the click took the keyboard from the slideshow")
            << KeyboardHolder{} << slideshowThenClick << quint32(2000) << other(kSlideshow);
        // Quorlin's own activation at 2000 still counts as coming after a press at 1990. So does
        // one at 2000 for a press stamped 2030, but by 2500 Quorlin holds the keyboard.
        QTest::newRow("the activation came a moment after the press")
            << KeyboardHolder{} << slideshowThenClick << quint32(1990) << other(kSlideshow);
        QTest::newRow("Quorlin had it before the press")
            << KeyboardHolder{} << slideshowThenClick << quint32(2500) << us();
        // KWin on Wayland activates the window, then Xwayland stamps the press it hands on.
        QTest::newRow("the compositor activated Quorlin just before stamping the press")
            << KeyboardHolder{} << slideshowThenClick << quint32(2030) << other(kSlideshow);
        // Another window's activation 10 ms before the press counts, unlike Quorlin's own.
        QTest::newRow("another window activated just before the press had it")
            << KeyboardHolder{}
            << QList<Activation>{{kQuorlin, true, 1000}, {kSlideshow, false, 1990}} << quint32(2000)
            << other(kSlideshow);
        QTest::newRow("the latest of several") << KeyboardHolder{}
                                               << QList<Activation>{{kSlideshow, false, 1000},
                                                                    {kEditor, false, 1500},
                                                                    {kQuorlin, true, 2000}}
                                               << quint32(2000) << other(kEditor);
        // An activation of window 0 means no window held the keyboard, which overrides the earlier
        // slideshow.
        QTest::newRow("no window had it") << KeyboardHolder{}
                                          << QList<Activation>{{kSlideshow, false, 1000},
                                                               {0, false, 1500},
                                                               {kQuorlin, true, 2000}}
                                          << quint32(2000) << KeyboardHolder{};
        // Windows names the window that lost the keyboard to Quorlin's, not when it got it.
        QTest::newRow("Windows: the click took the keyboard from the slideshow")
            << KeyboardHolder{}
            << QList<Activation>{{kSlideshow, false, kSinceBefore}, {kQuorlin, true, 2000}}
            << quint32(2000) << other(kSlideshow);
        QTest::newRow("Windows: Quorlin had it since before the press")
            << KeyboardHolder{}
            << QList<Activation>{{kSlideshow, false, kSinceBefore}, {kQuorlin, true, 1000}}
            << quint32(2000) << us();
        QTest::newRow("known only from the start")
            << other(kSlideshow) << QList<Activation>{{kQuorlin, true, 2000}} << quint32(2000)
            << other(kSlideshow);
        QTest::newRow("nothing known")
            << KeyboardHolder{} << QList<Activation>{} << quint32(2000) << KeyboardHolder{};
        // X11's millisecond clock wraps after 49 days of the server's uptime.
        QTest::newRow("across the clock's wrap")
            << KeyboardHolder{}
            << QList<Activation>{{kSlideshow, false, 0xFFFFFF00u}, {kQuorlin, true, 0x20}}
            << quint32(0x10) << other(kSlideshow);
        // This builds one more than kRemembered activations, all after the press at 2000. The row
        // expects an empty holder rather than the slideshow given at the start, so the start is
        // forgotten once the history overflows.
        QList<Activation> many;
        for (quint32 i = 0; i <= ActivationHistory::kRemembered; ++i) {
            many.append({i % 2 == 0 ? kQuorlin : kEditor, i % 2 == 0, 3000 + i});
        }
        QTest::newRow("older than every activation kept")
            << other(kSlideshow) << many << quint32(2000) << KeyboardHolder{};
    }

    void holderBefore() {
        QFETCH(KeyboardHolder, initial);
        QFETCH(QList<Activation>, activations);
        QFETCH(quint32, press);
        QFETCH(KeyboardHolder, holder);
        ActivationHistory history;
        history.startedWith(initial.window, initial.kind == KeyboardHolder::Kind::us);
        for (qsizetype i = 0; i < activations.size(); ++i) {
            const Activation &a = activations[i];
            // A kSinceBefore row is always followed by Quorlin's activation. It consumes that row
            // and passes its own window as the one that lost the keyboard.
            if (a.time == kSinceBefore) {
                const Activation &next = activations[++i];
                history.activatedFrom(next.window, next.time, a.window, a.ours);
            } else {
                history.activated(a.window, a.ours, a.time);
            }
        }
        // In the wrap row, 0xFFFFFF00 lies 272 ms before press 0x10, so the slideshow still counts
        // as earlier.
        const KeyboardHolder found = history.holderBefore(press);
        QCOMPARE(int(found.kind), int(holder.kind));
        QCOMPARE(found.window, holder.window);
    }

    void keyboardReturn_data() {
        QTest::addColumn<DrawStart>("start");
        QTest::addColumn<KeyboardHolder>("before");
        QTest::addColumn<bool>("stillThere");
        QTest::addColumn<SystemWindow>("to");  // 0: nothing handed anywhere
        QTest::newRow("clicked away from the slideshow")
            << DrawStart::pointer << other(kSlideshow) << true << kSlideshow;
        QTest::newRow("started from the keyboard")
            << DrawStart::keyboard << other(kSlideshow) << true << SystemWindow(0);
        QTest::newRow("Quorlin had the keyboard")
            << DrawStart::pointer << us() << true << SystemWindow(0);
        QTest::newRow("no window had the keyboard")
            << DrawStart::pointer << KeyboardHolder{} << true << SystemWindow(0);
        QTest::newRow("the slideshow has gone by the stop")
            << DrawStart::pointer << other(kSlideshow) << false << SystemWindow(0);
    }

    void keyboardReturn() {
        QFETCH(DrawStart, start);
        QFETCH(KeyboardHolder, before);
        QFETCH(bool, stillThere);
        QFETCH(SystemWindow, to);
        // The leading :: reaches the free function brought in by the using-declaration, not this
        // slot of the same name.
        const std::optional<SystemWindow> handed = ::keyboardReturn(start, before, stillThere);
        // An empty optional reads as 0. In these rows the keyboard is handed back only after a
        // pointer start, when another window held it and still exists.
        QCOMPARE(handed.value_or(0), to);
    }
};

QTEST_GUILESS_MAIN(tst_KeyboardReturn)
#include "tst_keyboardreturn.moc"
