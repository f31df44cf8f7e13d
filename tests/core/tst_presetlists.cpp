/*
 * Checks two list models under QAbstractItemModelTester, which turns any break of the item-model
 * contract into a test failure. NumberedLines takes one text with the line spans
 * namelist::lineSpans finds in it, and must show each line behind its 1-based number and two
 * spaces, read-only, with the same text for the display and edit roles. Numbers must hold 1 ..
 * count after a second setCount has replaced the first.
 */
#include "core/presetlists.h"

#include <QAbstractItemModelTester>
#include <QTest>

using quorlin::NumberedLines;
using quorlin::Numbers;

class tst_PresetLists : public QObject {
    Q_OBJECT

private slots:
    void numberedLines_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("empty list") << QStringList{} << QStringList{};
        // The empty second line still shows as "2  ", so the row numbers keep matching the lines
        // of the file.
        QTest::newRow("an empty line keeps its number")
            << QStringList{"张三", "", "王五"} << QStringList{"1  张三", "2  ", "3  王五"};
        // Leading and trailing blanks pass through untouched, so " <b>Li</b> " shows three spaces
        // before the tag: two from the numbering and one of its own.
        QTest::newRow("markup and blanks as written")
            << QStringList{" <b>Li</b> "} << QStringList{"1   <b>Li</b> "};
    }
    void numberedLines() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, shown);
        NumberedLines model;
        // The tester is built before setLines, so it also checks the signals the model sends as
        // its rows change.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setLines({lines.join('\n'), quorlin::namelist::lineSpans(lines.join('\n'))});
        QCOMPARE(model.rowCount(), shown.size());
        for (int i = 0; i < shown.size(); ++i) {
            QCOMPARE(model.index(i, 0).data().toString(), shown.at(i));
            QCOMPARE(model.index(i, 0).data(Qt::EditRole).toString(), shown.at(i));
            QVERIFY(!(model.flags(model.index(i, 0)) & Qt::ItemIsEditable));
        }
        QVERIFY(!model.index(static_cast<int>(shown.size()), 0).isValid());
        // For the empty list, index(0, 0) is already invalid, so this also checks that data() on
        // an invalid index gives an empty value.
        QVERIFY(!model.data(model.index(0, 0), Qt::DecorationRole).isValid());
    }

    // The drop-down lists hold 1 .. count, made when asked, and a new count replaces the old.
    void numbers_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("the longest list") << 32767;
    }
    void numbers() {
        QFETCH(int, count);
        Numbers model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Setting 5 first makes the second call replace a list that already exists, and in the
        // "none" row shrink it to nothing.
        model.setCount(5);
        model.setCount(count);
        QCOMPARE(model.rowCount(), count);
        // Samples the first, middle and last rows. For 0 they are 0, 0 and -1, all skipped; for
        // 32767 they are 0, 16383 and 32766, which must show "1", "16384" and "32767".
        for (const int row : {0, count / 2, count - 1}) {
            if (row >= 0 && row < count) {
                QCOMPARE(model.index(row, 0).data().toString(), QString::number(row + 1));
            }
        }
        QVERIFY(!model.index(count, 0).isValid());
    }
};

QTEST_GUILESS_MAIN(tst_PresetLists)
#include "tst_presetlists.moc"
