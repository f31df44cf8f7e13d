#include "core/draw.h"

#include <QTest>

#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

class tst_Draw : public QObject {
    Q_OBJECT

private slots:
    void rollNumberCoversZeroToNameCount_data() {
        QTest::addColumn<float>("random");
        QTest::addColumn<int>("nameCount");
        QTest::addColumn<int>("number");
        const float top = std::nextafter(1.0f, 0.0f);
        QTest::newRow("empty list") << top << 0 << 0;
        QTest::newRow("one name, low") << 0.49f << 1 << 0;
        QTest::newRow("one name, high") << 0.5f << 1 << 1;
        QTest::newRow("lowest value is the miss") << 0.0f << 40 << 0;
        QTest::newRow("highest value is the last line") << top << 40 << 40;
        QTest::newRow("longest list, last line") << top << 32767 << 32767;
        QTest::newRow("middle") << 0.5f << 9 << 5;
    }
    void rollNumberCoversZeroToNameCount() {
        QFETCH(float, random);
        QFETCH(int, nameCount);
        QFETCH(int, number);
        QCOMPARE(quorlin::rollNumber(random, nameCount), number);
    }

    void randomSourceStaysBelowOne() {
        quorlin::RandomSource source;
        source.seed(1);
        for (int i = 0; i < 100000; ++i) {
            const float value = source.next();
            QVERIFY(value >= 0.0f && value < 1.0f);
        }
    }

    // Every outcome 0 .. n comes up, and the counts pass a chi-square test whose bound fails by
    // chance once in a million runs. The seeds are rows, and one comes from the clock as the
    // program's does; each is printed, so a failure replays with the same numbers.
    void picksAreUniform_data() {
        QTest::addColumn<quint64>("seed");
        for (const quint64 seed :
             {quint64(1), quint64(20261212), quint64(0x9E3779B97F4A7C15), ~quint64(0)}) {
            QTest::addRow("seed %llu", static_cast<unsigned long long>(seed)) << seed;
        }
        const auto clock =
            static_cast<quint64>(std::chrono::system_clock::now().time_since_epoch().count());
        QTest::addRow("seed %llu from the clock", static_cast<unsigned long long>(clock)) << clock;
    }
    void picksAreUniform() {
        QFETCH(quint64, seed);
        constexpr int kNames = 9;
        constexpr int kDraws = 200000;
        // Chi-square with 9 degrees of freedom exceeds this with probability 1e-6.
        constexpr double kBound = 44.81;
        qInfo("seed %llu", static_cast<unsigned long long>(seed));
        quorlin::RandomSource source;
        source.seed(seed);
        std::vector<int> counts(kNames + 1, 0);
        for (int i = 0; i < kDraws; ++i) {
            ++counts.at(static_cast<std::size_t>(quorlin::rollNumber(source.next(), kNames)));
        }
        const double expected = double(kDraws) / (kNames + 1);
        double chiSquare = 0;
        for (int count : counts) {
            QVERIFY(count > 0);
            chiSquare += (count - expected) * (count - expected) / expected;
        }
        QVERIFY2(chiSquare < kBound,
                 qPrintable(QStringLiteral("chi-square %1 with seed %2").arg(chiSquare).arg(seed)));
    }

    void stopNumberText_data() {
        QTest::addColumn<QString>("rolled");
        QTest::addColumn<bool>("armed");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing armed") << "4" << false << ""
                                       << "4";
        QTest::newRow("slot 3") << "4" << true << "3"
                                << "3";
        QTest::newRow("slot with a blank kept as typed") << "4" << true << "3 "
                                                         << "3 ";
        QTest::newRow("fraction decides") << "4" << true << "2.5"
                                          << "2.5";
        QTest::newRow("past the end decides") << "4" << true << "999"
                                              << "999";
        QTest::newRow("emptied slot passed over") << "4" << true << ""
                                                  << "4";
        QTest::newRow("a name passed over") << "4" << true << "张三"
                                            << "4";
    }
    void stopNumberText() {
        QFETCH(QString, rolled);
        QFETCH(bool, armed);
        QFETCH(QString, slot);
        QFETCH(QString, expected);
        const std::optional<QString> armedText =
            armed ? std::optional<QString>(slot) : std::nullopt;
        QCOMPARE(quorlin::stopNumberText(rolled, armedText), expected);
    }

    // Digits typed, then a stop: which slot is armed, and which slot texts were read for it.
    // A slot's text is read from the preset window, which loads it and reads the list: a
    // digit that arms nothing, and a stop with nothing armed, must not read one.
    void digitsArmAndStopsRead_data() {
        QTest::addColumn<QList<int>>("digits");
        QTest::addColumn<qint16>("armed");
        QTest::addColumn<QString>("stopsOn");
        QTest::addColumn<QList<int>>("slotsRead");
        // Slot n holds the text "n", but slot 5 is empty.
        QTest::newRow("nothing typed") << QList<int>{} << qint16(0) << "4" << QList<int>{};
        QTest::newRow("3 arms slot 3") << QList<int>{3} << qint16(3) << "3" << QList<int>{3, 3};
        QTest::newRow("0 disarms") << QList<int>{3, 0} << qint16(0) << "4" << QList<int>{3};
        QTest::newRow("an empty slot disarms")
            << QList<int>{3, 5} << qint16(0) << "4" << QList<int>{3, 5};
        QTest::newRow("the last digit wins")
            << QList<int>{3, 7} << qint16(7) << "7" << QList<int>{3, 7, 7};
        QTest::newRow("not a digit changes nothing")
            << QList<int>{2, -1} << qint16(2) << "2" << QList<int>{2, 2};
    }
    void digitsArmAndStopsRead() {
        QFETCH(QList<int>, digits);
        QFETCH(qint16, armed);
        QFETCH(QString, stopsOn);
        QFETCH(QList<int>, slotsRead);
        QList<int> read;
        const quorlin::DrawCycle::SlotText slotText = [&read](int slot) {
            read.append(slot);
            return slot == 5 ? QString() : QString::number(slot);
        };
        quorlin::DrawCycle draw;
        for (const int digit : digits) {
            draw.digitTyped(digit, slotText);
        }
        QCOMPARE(draw.presetSlot(), armed);
        QCOMPARE(draw.stopText(QStringLiteral("4"), slotText), stopsOn);
        QCOMPARE(read, slotsRead);
    }
};

QTEST_GUILESS_MAIN(tst_Draw)
#include "tst_draw.moc"
