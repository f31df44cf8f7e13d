/*
 * Checks two rules: which way of staying above a slideshow each window manager's name picks, and
 * which slideshow, if any, covers our window. The second test passes the window that has the
 * keyboard, our fixed frame and the slideshow we are already lifted above to coveringSlideshow. It
 * compares the answer with the row's, reading a missing answer as 0.
 */
#include "core/aboveslideshow.h"

#include <QTest>

#include <optional>

using quorlin::AboveSlideshow;
using quorlin::aboveSlideshowRule;
using quorlin::ActiveWindow;
using quorlin::coveringSlideshow;
using quorlin::SystemWindow;

Q_DECLARE_METATYPE(AboveSlideshow)
Q_DECLARE_METATYPE(ActiveWindow)

namespace {

constexpr SystemWindow kSlideshow = 0x600006;
constexpr SystemWindow kOther = 0x800012;
// Two screens side by side; ours stands on the left one.
const QRect kLeftScreen(0, 0, 1024, 768);
// Starts at x 1024, where the left screen ends, so a slideshow filling it shares no pixel with
// kOurs.
const QRect kRightScreen(1024, 0, 1280, 1024);
// Lies wholly on the left screen, at x 260..764 and y 306..453.
const QRect kOurs(260, 306, 504, 147);

}  // namespace

class tst_AboveSlideshow : public QObject {
    Q_OBJECT

private slots:
    // Each manager as it names itself, as the desktops that use it run it.
    void rule_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<AboveSlideshow>("rule");
        QTest::newRow("openbox (LXDE)") << "Openbox" << AboveSlideshow::transient;
        QTest::newRow("KWin (KDE)") << "KWin" << AboveSlideshow::transient;
        QTest::newRow("metacity") << "Metacity" << AboveSlideshow::groupUtility;
        QTest::newRow("marco (MATE)") << "Marco" << AboveSlideshow::groupUtility;
        QTest::newRow("xfwm4 (Xfce)") << "Xfwm4" << AboveSlideshow::kept;
        QTest::newRow("mutter") << "Mutter" << AboveSlideshow::kept;
        QTest::newRow("muffin (Cinnamon)") << "Mutter (Muffin)" << AboveSlideshow::kept;
        QTest::newRow("GNOME Shell") << "GNOME Shell" << AboveSlideshow::kept;
        // Names not in the table, the empty one included, fall back to transient.
        QTest::newRow("a manager not known") << "Fluxbox" << AboveSlideshow::transient;
        QTest::newRow("no name given") << "" << AboveSlideshow::transient;
    }

    void rule() {
        QFETCH(QString, name);
        QFETCH(AboveSlideshow, rule);
        QCOMPARE(aboveSlideshowRule(name), rule);
    }

    void covering_data() {
        QTest::addColumn<ActiveWindow>("active");
        QTest::addColumn<SystemWindow>("current");   // 0: lifted above none
        QTest::addColumn<SystemWindow>("covering");  // 0: none
        QTest::newRow("a slideshow over our screen")
            << ActiveWindow{kSlideshow, false, true, kLeftScreen} << SystemWindow(0) << kSlideshow;
        QTest::newRow("a slideshow on the projector beside it")
            << ActiveWindow{kSlideshow, false, true, kRightScreen} << SystemWindow(0)
            << SystemWindow(0);
        QTest::newRow("a window over it, not full screen")
            << ActiveWindow{kOther, false, false, kLeftScreen} << SystemWindow(0)
            << SystemWindow(0);
        // The slideshow we were above is current, yet a small window that is not full screen
        // taking the keyboard gives no covering slideshow.
        QTest::newRow("the slideshow gave the keyboard to another window")
            << ActiveWindow{kOther, false, false, QRect(0, 0, 300, 200)} << kSlideshow
            << SystemWindow(0);
        // Our own window taking the keyboard keeps the current slideshow as the answer rather than
        // dropping it.
        QTest::newRow("clicked: ours has the keyboard, above the same slideshow")
            << ActiveWindow{0x400003, true, false, kOurs} << kSlideshow << kSlideshow;
        QTest::newRow("ours has the keyboard, no slideshow")
            << ActiveWindow{0x400003, true, false, kOurs} << SystemWindow(0) << SystemWindow(0);
        QTest::newRow("no window has the keyboard")
            << ActiveWindow{} << kSlideshow << SystemWindow(0);
        // A new full-screen window over our screen replaces the current slideshow.
        QTest::newRow("another slideshow took over")
            << ActiveWindow{kOther, false, true, kLeftScreen} << kSlideshow << kOther;
    }

    void covering() {
        QFETCH(ActiveWindow, active);
        QFETCH(SystemWindow, current);
        QFETCH(SystemWindow, covering);
        const std::optional<SystemWindow> found =
            coveringSlideshow(active, kOurs, current != 0 ? std::optional(current) : std::nullopt);
        QCOMPARE(found.value_or(0), covering);
    }
};

QTEST_GUILESS_MAIN(tst_AboveSlideshow)
#include "tst_aboveslideshow.moc"
