/*
 * Tests the preset window both alone and as reached from the main window. The access sequence
 * typed on the pick button shows it. A digit typed there loads it hidden if needed and arms that
 * slot only when its text is not empty. At the stop, an armed slot whose text reads as a line
 * number overrides the rolled number; any other text is passed over to the roll. The tests also
 * cover loading, the three buttons, reuse after hiding, and a fresh load after closing.
 */
#include "window/form2.h"

#include "core/draw.h"
#include "core/keycommands.h"
#include "qtestcompat.h"
#include "window/form1.h"
#include "windowtest.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using quorlin::form1;
using quorlin::Form2;
using quorlin::KeyCommands;
using quorlin::QuorlinError;
using quorlin::test::accessSequence;
using quorlin::test::clickPick;
using quorlin::test::comboOf;
using quorlin::test::control;
using quorlin::test::dropDown;
using quorlin::test::items;
using quorlin::test::rollTick;

class tst_Form2 : public quorlin::test::WindowTest {
    Q_OBJECT

private:
    form1 &mainWindow(const QByteArray &list) { return loaded(list); }

private slots:

    void loadFillsListAndSlots_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QStringList>("listItems");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("empty file") << QByteArray() << QStringList{} << QStringList{};
        // Each list row is its 1-based number, two spaces and the line. An empty line keeps its
        // number and the spaces.
        QTest::newRow("three lines, the middle one empty")
            << QByteArray("张三\r\n\r\n王五\r\n") << QStringList{"1  张三", "2  ", "3  王五"}
            << QStringList{"1", "2", "3"};
        // A bare LF ends a line as CR LF does, and the last line needs no line end.
        QTest::newRow("GB18030 and a bare LF")
            << QByteArray("\xD5\xC5\xC8\xFD\n\xC0\xEE\xCB\xC4") << QStringList{"1  张三", "2  李四"}
            << QStringList{"1", "2"};
    }
    void loadFillsListAndSlots() {
        QFETCH(QByteArray, list);
        QFETCH(QStringList, listItems);
        QFETCH(QStringList, numbers);
        QVERIFY(dir().write(list));
        // Form2 is loaded here on its own, without a main window.
        Form2 form(platform());
        form.load();
        QCOMPARE(items(*control<QListView>(form, "List1")), listItems);
        for (int n = 1; n <= 9; ++n) {
            // Each of the nine slots lists the numbers 1 .. n and starts with empty text.
            QCOMPARE(dropDown(*comboOf(form, n)), numbers);
            QCOMPARE(form.slotText(n), QString());
        }
    }

    void loadWithoutAListFails() {
        Form2 form(platform());
        // Unlike form1::load(), which reports and returns false, Form2::load() throws when the
        // list is missing.
        QVERIFY_THROWS_EXCEPTION(QuorlinError, form.load());
    }

    void helpBoxTextIsOneParagraph() {
        QVERIFY(dir().write("a\n"));
        Form2 form(platform());
        form.load();
        control<QPushButton>(form, "Command2")->click();
        QCOMPARE(platform().messageBoxes.size(), 1);
        const QString text = platform().messageBoxes.first();
        QVERIFY(text.startsWith(QStringLiteral("    说明：")));
        QVERIFY(text.contains(QStringLiteral("即可。每个组合框")));
        QVERIFY(text.endsWith(QStringLiteral("按下数字键 0 即可。")));
        // The help text is a single paragraph with no line break anywhere.
        QVERIFY(!text.contains('\n'));
    }

    void command3EmptiesSlotsAndHides() {
        QVERIFY(dir().write("a\nb\n"));
        Form2 form(platform());
        form.load();
        form.show();
        comboOf(form, 1)->setEditText("2");
        // One slot is filled by typing and another by picking, so the clearing is checked for both
        // ways.
        comboOf(form, 9)->setCurrentIndex(0);
        QCOMPARE(form.slotText(9), QStringLiteral("1"));
        control<QPushButton>(form, "Command3")->click();
        QVERIFY(form.isHidden());
        for (int n = 1; n <= 9; ++n) {
            QCOMPARE(form.slotText(n), QString());
            // Clearing empties only the texts: each drop-down keeps its two numbers, and the list
            // keeps its two rows.
            QCOMPARE(comboOf(form, n)->count(), 2);
        }
        QCOMPARE(control<QListView>(form, "List1")->model()->rowCount(), 2);
    }

    void sequenceOpensThePresetWindowOnce() {
        form1 &w = mainWindow("甲\n乙\n丙\n");
        type(accessSequence());
        // The fake's showModal() returns at once, so each showing only raises the count.
        QCOMPARE(platform().modalCount, 1);
        Form2 *form = w.loadedForm2();
        QVERIFY(form != nullptr && form->isVisible());
        QCOMPARE(items(*control<QListView>(*form, "List1")),
                 (QStringList{"1  甲", "2  乙", "3  丙"}));
        // A slot keeps its text as typed, trailing blank included.
        slot(2)->setEditText("3 ");
        control<QPushButton>(*form, "Command1")->click();
        QVERIFY(form->isHidden());
        // Shown again: not loaded again, the slot text kept.
        type(accessSequence());
        QCOMPARE(platform().modalCount, 2);
        QCOMPARE(w.loadedForm2(), form);
        // The rows stay at 3: hiding and showing again does not reload the window.
        QCOMPARE(control<QListView>(*form, "List1")->model()->rowCount(), 3);
        QCOMPARE(form->slotText(2), QStringLiteral("3 "));
    }

    void digitBeforeTheWindowLoadsItHidden() {
        form1 &w = mainWindow("甲\n");
        QVERIFY(w.loadedForm2() == nullptr);
        // A digit loads the preset window hidden so it can read the slot. Slot 3 is empty, so
        // nothing is armed.
        type("3");
        const Form2 *loaded = w.loadedForm2();
        QVERIFY(loaded != nullptr);
        QVERIFY(loaded->isHidden());
        QCOMPARE(w.presetSlot(), qint16(0));
        QCOMPARE(platform().modalCount, 0);
        // Opening it later does not read the file again.
        QVERIFY(dir().write("甲\n乙\n"));
        type(accessSequence());
        // One row, not two: the window the digit loaded is shown as it is, without reading the
        // edited file.
        QCOMPARE(list1()->model()->rowCount(), 1);
    }

    // Each row types digits after setting slot texts; '=' in slots separates N=text pairs.
    void digitsArmAndDisarm_data() {
        QTest::addColumn<QString>("slotTexts");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("presetSlot");
        QTest::newRow("digit of a filled slot arms it") << "3=2"
                                                        << "3" << 3;
        // 4 names an empty slot, so the preset falls back to 0.
        QTest::newRow("digit of an empty slot disarms") << "3=2"
                                                        << "34" << 0;
        QTest::newRow("0 disarms") << "3=2"
                                   << "30" << 0;
        // Characters that are not digits change nothing.
        QTest::newRow("letters leave it armed") << "3=2"
                                                << "3ab" << 3;
        QTest::newRow("latest digit wins") << "3=2;5=1"
                                           << "35" << 5;
        // Arming only checks that the slot is not empty. What the text means is decided at the
        // stop.
        QTest::newRow("a name still arms") << "4=张三"
                                           << "4" << 4;
    }
    void digitsArmAndDisarm() {
        QFETCH(QString, slotTexts);
        QFETCH(QString, typed);
        QFETCH(int, presetSlot);
        form1 &w = mainWindow("甲\n乙\n丙\n");
        type("9");  // loads the preset window hidden
        // "3=2;5=1" puts 2 into slot 3 and 1 into slot 5.
        for (const QString &pair : slotTexts.split(';')) {
            const QStringList parts = pair.split('=');
            slot(parts[0].toInt())->setEditText(parts[1]);
        }
        type(typed);
        QCOMPARE(w.presetSlot(), qint16(presetSlot));
    }

    void stopWithAnArmedSlot_data() {
        QTest::addColumn<QString>("slotText");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        // The roll leaves 1 ("乙" at position 1) before each stop.
        QTest::newRow("3") << "3"
                           << "3"
                           << "丙";
        QTest::newRow("3 with a blank") << "3 "
                                        << "3 "
                                        << "丙";
        // Text that names no whole line leaves the name from the last tick, 乙, while the number
        // label shows the text.
        QTest::newRow("2.5 matches no line") << "2.5"
                                             << "2.5"
                                             << "乙";
        QTest::newRow("past the end keeps the last name") << "9"
                                                          << "9"
                                                          << "乙";
        QTest::newRow("0 is the miss") << "0"
                                       << "0"
                                       << "运气不好，重来！";
        // An empty slot does not override, so the stop uses the rolled 1 and its line.
        QTest::newRow("emptied slot is passed over") << ""
                                                     << "1"
                                                     << "甲";
        QTest::newRow("a name is passed over") << "张三"
                                               << "1"
                                               << "甲";
        // Whatever an operator types into a slot, the stop either takes it as a line number
        // or passes over it to the rolled number; it never ends the program.
        QTest::newRow("1e400 is beyond a number") << "1e400"
                                                  << "1"
                                                  << "甲";
        // -0 counts as 0, the miss, while the number label still shows the text as typed.
        QTest::newRow("-0 is the miss") << "-0"
                                        << "-0" << quorlin::badLuckText();
        // nan, inf, hexadecimal, a full-width digit and numbers too large to hold are all passed
        // over to the rolled 1.
        QTest::newRow("nan") << "nan"
                             << "1"
                             << "甲";
        QTest::newRow("inf") << "inf"
                             << "1"
                             << "甲";
        QTest::newRow("0x10") << "0x10"
                              << "1"
                              << "甲";
        QTest::newRow("full-width digit") << "３"
                                          << "1"
                                          << "甲";
        QTest::newRow("3e0 reads as 3") << "3e0"
                                        << "3e0"
                                        << "丙";
        QTest::newRow("10,000 digits") << QString(10000, '9') << "1"
                                       << "甲";
        QTest::newRow("10,000 characters") << QString(10000, QChar(0x7532)) << "1"
                                           << "甲";
    }
    void stopWithAnArmedSlot() {
        QFETCH(QString, slotText);
        QFETCH(QString, number);
        QFETCH(QString, name);
        form1 &w = mainWindow("甲\n乙\n丙\n");
        // The first 7 loads the window hidden and arms nothing, since slot 7 is empty. Once slot 7
        // is filled, the second 7 arms it.
        type("7");
        slot(7)->setEditText("2");
        type("7");
        QCOMPARE(w.presetSlot(), qint16(7));
        // The text is read at the stop, not when the digit was typed.
        slot(7)->setEditText(slotText);
        platform().randoms = {0.3f};  // 0.3 * 4 -> 1
        clickPick(w);
        rollTick(w);
        clickPick(w);
        QCOMPARE(label1()->text(), number);
        QCOMPARE(label2()->text(), name);
        QVERIFY(platform().fatalErrors.isEmpty());
    }

    void giveUpThenStopKeepsTheRoll() {
        form1 &w = mainWindow("甲\n乙\n丙\n");
        type(accessSequence());
        slot(2)->setEditText("3");
        // Command1 hides the window but keeps slot 2's text, so typing 2 arms that slot.
        presetButton("Command1")->click();
        type("2");
        type(accessSequence());
        // Command3 empties every slot but leaves slot 2 armed. At the stop the empty slot is
        // passed over, and the rolled 1 gives 甲.
        presetButton("Command3")->click();
        QCOMPARE(w.presetSlot(), qint16(2));
        platform().randoms = {0.3f};
        clickPick(w);
        rollTick(w);
        clickPick(w);
        QCOMPARE(label2()->text(), QStringLiteral("甲"));
        QVERIFY(platform().fatalErrors.isEmpty());
    }

    void presetStaysArmedOverSeveralDraws() {
        form1 &w = mainWindow("甲\n乙\n丙\n");
        type("1");
        slot(1)->setEditText("3");
        type("1");
        platform().randoms = {0.0f, 0.5f, 0.9f};
        for (int draw = 0; draw < 3; ++draw) {
            clickPick(w);
            rollTick(w);
            clickPick(w);
            QCOMPARE(label2()->text(), QStringLiteral("丙"));
        }
    }

    void closedWindowIsUnloadedAndReloaded() {
        form1 &w = mainWindow("甲\n");
        type(accessSequence());
        Form2 *first = w.loadedForm2();
        QVERIFY(first != nullptr);
        slot(1)->setEditText("1");
        // Closing unloads the window at once, while its deletion is deferred. The deferred deletes
        // are flushed before the window is opened again.
        QVERIFY(first->close());
        QVERIFY(w.loadedForm2() == nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dir().write("甲\n乙\n"));
        type(accessSequence());
        const Form2 *second = w.loadedForm2();
        QVERIFY(second != nullptr);
        // Reopened after closing, the window reads the edited list afresh, and the old slot text
        // is gone.
        QCOMPARE(list1()->model()->rowCount(), 2);
        QCOMPARE(second->slotText(1), QString());
    }

    void presetWindowLoadErrorIsReported() {
        form1 &w = mainWindow("甲\n");
        QVERIFY(QFile::remove(dir().path()));
        // The digit tries to load the preset window from a removed file. The failure is reported
        // once through the platform, and no window is kept.
        type("5");
        QCOMPARE(platform().fatalErrors.size(), 1);
        QCOMPARE(platform().fatalErrors.first().kind(), QuorlinError::Kind::FileNotFound);
        QVERIFY(w.loadedForm2() == nullptr);
    }

    void rollGoesOnWhileThePresetWindowIsShown() {
        form1 &w = mainWindow("甲\n乙\n");
        clickPick(w);
        type(accessSequence());
        // The fake's showModal() returns at once, so the running timer shows that opening the
        // window did not stop the roll.
        QVERIFY(timer1()->isActive());
    }
};

QTEST_MAIN(tst_Form2)
#include "tst_form2.moc"
