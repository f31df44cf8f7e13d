/*
 * Tests the main window through its controls and the fake platform: what load() sets up, where the
 * list is found and how a missing one is reported, the draw driven by clicks and manual ticks of
 * Timer1, and the keyboard hand-back at a stop. The fake platform feeds each tick its random
 * value. The checks then read the number and name labels, the timer state and what the platform
 * recorded.
 */
#include "window/form1.h"

#include "windowtest.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using quorlin::form1;
using quorlin::QuorlinError;
using quorlin::test::clickPick;
using quorlin::test::rollTick;

class tst_Form1 : public quorlin::test::WindowTest {
    Q_OBJECT

private slots:
    void loadPreparesTheWindow() {
        form1 &w = loaded("甲\r\n乙\r\n丙\r\n");
        QCOMPARE(w.windowTitle(), QStringLiteral("Vennox（Quorlin 课堂点名）          "));
        // Pins the trailing padding at exactly ten spaces, not eleven, apart from the full title.
        QVERIFY(w.windowTitle().endsWith(QString(10, ' ')) &&
                !w.windowTitle().endsWith(QString(11, ' ')));
        QCOMPARE(platform().topmostCount, 1);
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(platform().seedCount, 1);
        // The docking timer runs from load on, while the roll timer waits for the first click.
        QVERIFY(timer2()->isActive());
        QVERIFY(!timer1()->isActive());
        // The path is the bare file name, so it is resolved against the current directory that
        // ListDir made temporary.
        QCOMPARE(w.listPath(), QStringLiteral("quorlin.txt"));
        QCOMPARE(w.nameCount(), qint16(3));
        QCOMPARE(label1()->text(), QStringLiteral("0"));
        QCOMPARE(label2()->text(), QStringLiteral("准备点名"));
        QVERIFY(!label1()->isVisibleTo(&w));
        QVERIFY(platform().fatalErrors.isEmpty());
    }

    void listIsNamedAfterTheProgram() {
        // The list's file name follows the platform's executable base name: base name class3a
        // reads class3a.txt.
        platform().baseName = QStringLiteral("class3a");
        QVERIFY(dir().write("张三\n", QStringLiteral("class3a.txt")));
        form1 w(platform());
        QVERIFY(w.load());
        QCOMPARE(w.listPath(), QStringLiteral("class3a.txt"));
        QCOMPARE(w.nameCount(), qint16(1));
    }

    void missingListGivesTheErrorReport() {
        form1 w(platform());
        // A missing list does not escape load(): it returns false with exactly one fatal report.
        // That report carries the absolute native path, while listPath() holds only the relative
        // name.
        QVERIFY(!w.load());
        QCOMPARE(platform().fatalErrors.size(), 1);
        QCOMPARE(platform().fatalErrors.first().kind(), QuorlinError::Kind::FileNotFound);
        QCOMPARE(platform().fatalErrors.first().path(), QDir::toNativeSeparators(dir().path()));
    }

    void emptyListStartsNormally() {
        // An empty file is a list of zero names, not an error.
        form1 &w = loaded("");
        QCOMPARE(w.nameCount(), qint16(0));
        QVERIFY(platform().fatalErrors.isEmpty());
    }

    // Steps: 'c' clicks the pick button, 't' is one tick of Timer1; randoms feed the ticks.
    void draw_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QList<float>>("randoms");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        const QByteArray four = "一\r\n二\r\n三\r\n四\r\n";
        // With four names a roll draws 0 .. 4: random r/5 + a little gives r.
        QTest::newRow("tick shows the line at position r") << four << QList<float>{0.41f} << "ct"
                                                           << "2"
                                                           << "三";
        QTest::newRow("stop shows the r-th line") << four << QList<float>{0.41f} << "ctc"
                                                  << "2"
                                                  << "二";
        // 0.1 × 5 = 0.5 gives 0, which is no line, so the stop shows the miss text.
        QTest::newRow("stop on 0 is the miss") << four << QList<float>{0.1f} << "ctc"
                                               << "0"
                                               << "运气不好，重来！";
        // 0.99 × 5 = 4.95 gives 4, the fourth and last line.
        QTest::newRow("last line can be the pick") << four << QList<float>{0.99f} << "ctc"
                                                   << "4"
                                                   << "四";
        // The first tick draws 0 and shows 一. The second draws 4, past the last position 3, so the
        // number shows 4 while the name stays 一.
        QTest::newRow("tick past the end keeps the name")
            << four << QList<float>{0.1f, 0.99f} << "ctt"
            << "4"
            << "一";
        QTest::newRow("several ticks, last one counts")
            << four << QList<float>{0.61f, 0.21f} << "cttc"
            << "1"
            << "一";
        // No tick ran, so the number is still its initial 0 and the stop is the miss.
        QTest::newRow("two clicks within one interval") << four << QList<float>{} << "cc"
                                                        << "0"
                                                        << "运气不好，重来！";
        // With no names the multiplier is 1, so 0.99 gives 0. Position 0 holds nothing, so the
        // label keeps its initial text.
        QTest::newRow("no names: tick keeps the label")
            << QByteArray() << QList<float>{0.99f} << "ct"
            << "0"
            << "准备点名";
        QTest::newRow("no names: stop is the miss") << QByteArray() << QList<float>{0.99f} << "ctc"
                                                    << "0"
                                                    << "运气不好，重来！";
        QTest::newRow("one name: low tick shows it")
            << QByteArray("独\n") << QList<float>{0.2f} << "ct"
            << "0"
            << "独";
        QTest::newRow("one name: high stop picks it")
            << QByteArray("独\n") << QList<float>{0.7f} << "ctc"
            << "1"
            << "独";
        // Markup in a name must be shown as text, never rendered.
        QTest::newRow("markup stays text")
            << QByteArray("<b>Li</b>\n") << QList<float>{0.7f} << "ctc"
            << "1"
            << "<b>Li</b>";
        QTest::newRow("stopped draw restarts") << four << QList<float>{0.41f, 0.61f} << "ctcctc"
                                               << "3"
                                               << "三";
    }
    void draw() {
        QFETCH(QByteArray, list);
        QFETCH(QList<float>, randoms);
        QFETCH(QString, steps);
        QFETCH(QString, number);
        QFETCH(QString, name);
        form1 &w = loaded(list);
        platform().randoms = randoms;
        for (const QChar step : steps) {
            if (step == 'c') {
                clickPick(w);
            } else {
                // Each 't' must come while a draw runs, as only then does the timer tick for a
                // user.
                QVERIFY(timer1()->isActive());
                rollTick(w);
            }
        }
        // Each click toggles the timer, so an odd number of clicks leaves it running.
        QCOMPARE(timer1()->isActive(), steps.count('c') % 2 == 1);
        QCOMPARE(label1()->text(), number);
        QCOMPARE(label2()->text(), name);
        QCOMPARE(label2()->textFormat(), Qt::PlainText);
        QVERIFY(platform().fatalErrors.isEmpty());
    }

    // A stop gives the keyboard back to the window that had it before the click that started
    // the draw, then puts the window back above it; in that order, as Windows lets only the
    // program with the foreground give it away, and the window given it comes to the top.
    void keyboardGoesBackAtTheStop_data() {
        QTest::addColumn<char>("start");  // 'c': a click on the pick button, 'k': Space
        QTest::addColumn<int>("holder");  // KeyboardHolder::Kind
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QStringList>("requests");
        using Kind = quorlin::KeyboardHolder::Kind;
        const QStringList handedBack{QStringLiteral("keyboard to 6291462"),
                                     QStringLiteral("on top form1")};
        QTest::newRow("clicked while the slideshow had it")
            << 'c' << int(Kind::other) << true << handedBack;
        // A key start asks no press time, so there is no earlier holder to hand back to.
        QTest::newRow("started with Space") << 'k' << int(Kind::other) << true << QStringList();
        // Only another window holding the keyboard leads to a hand-back. Quorlin itself or nobody
        // gives no requests.
        QTest::newRow("Quorlin had it") << 'c' << int(Kind::us) << true << QStringList();
        QTest::newRow("nobody had it") << 'c' << int(Kind::nobody) << true << QStringList();
        // A window no longer shown is not handed the keyboard.
        QTest::newRow("the slideshow closed during the roll")
            << 'c' << int(Kind::other) << false << QStringList();
    }

    void keyboardGoesBackAtTheStop() {
        QFETCH(char, start);
        QFETCH(int, holder);
        QFETCH(bool, shown);
        QFETCH(QStringList, requests);
        loaded("甲\n乙\n丙\n");
        constexpr quorlin::SystemWindow slideshow = 6291462;
        platform().keyboardHolder = {quorlin::KeyboardHolder::Kind(holder), slideshow};
        if (shown) {
            platform().shownWindows.append(slideshow);
        }
        if (start == 'c') {
            QTest::mouseClick(command1(), Qt::LeftButton);
        } else {
            QTest::keyClick(command1(), Qt::Key_Space);
        }
        QVERIFY(timer1()->isActive());
        // Only a mouse press asks who held the keyboard before its time, and it asks once.
        QCOMPARE(platform().pressTimesAsked.size(), start == 'c' ? 1 : 0);
        // Starting the draw requests nothing; any hand-back waits for the stop.
        QVERIFY(platform().stackingRequests.isEmpty());
        rollTick(window());
        // The digits of the presets go on reaching the pick button while it rolls.
        type(QStringLiteral("0"));
        // Keys typed during the roll must not trigger the hand-back either.
        QVERIFY(platform().stackingRequests.isEmpty());
        QTest::mouseClick(command1(), Qt::LeftButton);
        QVERIFY(!timer1()->isActive());
        QCOMPARE(platform().stackingRequests, requests);
        // The next draw asks afresh.
        platform().stackingRequests.clear();
        platform().keyboardHolder = {};
        clickPick(window());
        clickPick(window());
        QVERIFY(platform().stackingRequests.isEmpty());
    }

    void clickTogglesTheTimer() {
        loaded("a\n");
        QTest::mouseClick(command1(), Qt::LeftButton);
        QVERIFY(timer1()->isActive());
        // The roll ticks every 50 ms.
        QCOMPARE(timer1()->interval(), 50);
        QTest::mouseClick(command1(), Qt::LeftButton);
        QVERIFY(!timer1()->isActive());
    }

    void listEditedWhileRolling() {
        form1 &w = loaded("旧一\n旧二\n");
        platform().randoms = {0.1f, 0.1f};
        clickPick(w);
        rollTick(w);
        QCOMPARE(label2()->text(), QStringLiteral("旧一"));
        QVERIFY(dir().write("新一\n新二\n"));
        // The list is read again on each tick. Both ticks draw 0 (0.1 × 3 = 0.3), so the second
        // one shows the edited file's first line.
        rollTick(w);
        QCOMPARE(label2()->text(), QStringLiteral("新一"));
    }

    void listRemovedWhileRolling() {
        form1 &w = loaded("a\nb\n");
        clickPick(w);
        QVERIFY(QFile::remove(dir().path()));
        // The tick's read fails once the file is gone, and the failure is reported exactly once.
        rollTick(w);
        QCOMPARE(platform().fatalErrors.size(), 1);
        QCOMPARE(platform().fatalErrors.first().kind(), QuorlinError::Kind::FileNotFound);
    }
};

QTEST_MAIN(tst_Form1)
#include "tst_form1.moc"
