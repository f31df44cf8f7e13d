#include "core/namefit.h"

#include <QTest>

#include <cmath>

using quorlin::namefit::FitKind;
using quorlin::namefit::Heights;
using quorlin::namefit::LineMetrics;
using quorlin::namefit::NameFit;
using quorlin::namefit::Stage;

Q_DECLARE_METATYPE(FitKind)

namespace {

// A font of the test's own, the same on every system: every character 10 px wide at 42 pt and
// in proportion at other sizes, an em of 4/3 px a point (56 px at 42 pt) that is also the line
// height. A line's ink rises 0.8 em above the baseline and reaches 0.1 em below it, within the
// em box, and overhangs its advance by a set number of pixels at either side.
class FakeFont final : public quorlin::namefit::Measurer {
public:
    int overhangLeft = 0;
    int overhangRight = 0;

    int advance(const QString &, qsizetype from, qsizetype to, qreal pointSize) override {
        return qRound(10.0 * static_cast<double>(to - from) * pointSize / 42.0);
    }
    LineMetrics measure(const QString &text, qsizetype from, qsizetype to,
                        qreal pointSize) override {
        const int width = advance(text, from, to, pointSize);
        const int em = heights(pointSize).em;
        const int top = -qRound(0.8 * em);
        const int bottom = qRound(0.1 * em);
        return {width,
                QRect(QPoint(-overhangLeft, top), QPoint(width + overhangRight - 1, bottom))};
    }
    Heights heights(qreal pointSize) override {
        const int em = qRound(pointSize * 4 / 3);
        return {em, em};
    }
};

QStringList linesOf(const NameFit &fit) {
    QStringList lines;
    for (const auto &line : fit.lines) {
        lines << line.shown();
    }
    return lines;
}

QList<int> baselinesOf(const NameFit &fit) {
    QList<int> baselines;
    for (const auto &line : fit.lines) {
        baselines << line.baseline;
    }
    return baselines;
}

QString letters(qsizetype count) {
    return QStringLiteral("abcdefghij").repeated(count / 10 + 1).left(count);
}

}  // namespace

class tst_NameFit : public QObject {
    Q_OBJECT

private slots:
    void fitsWithinTheRoom_data();
    void fitsWithinTheRoom();
    void nothingFitsARoomNarrowerThanAnEllipsis();
    void growsFromWhereItStandsWithoutARoom();
};

void tst_NameFit::fitsWithinTheRoom_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("room");
    QTest::addColumn<QPoint>("designedPos");
    QTest::addColumn<int>("overhangLeft");
    QTest::addColumn<int>("overhangRight");
    QTest::addColumn<FitKind>("kind");
    QTest::addColumn<qreal>("pointSize");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("textX");
    QTest::addColumn<QList<int>>("baselines");
    QTest::addColumn<bool>("plain");

    // A room 440 px wide: 34 characters from where the label stands at 42 pt, 44 in all. At
    // 42 pt the em box is 56 px, its baseline 49 px down, the ink from 45 above it to 6 below.
    const QRect wide(0, 0, 440, 72);
    const QPoint designed(100, 8);
    QTest::newRow("exact fit: in place, as designed")
        << letters(34) << wide << designed << 0 << 0 << FitKind::InPlace << 42.0
        << QStringList{letters(34)} << QRect(100, 8, 340, 56) << 0 << QList<int>{49} << true;
    QTest::newRow("a character more: moved left to the room's end")
        << letters(35) << wide << designed << 0 << 0 << FitKind::Moved << 42.0
        << QStringList{letters(35)} << QRect(90, 8, 350, 56) << 0 << QList<int>{49} << true;
    QTest::newRow("ink past the advance at the right: moved left by the overhang")
        << letters(34) << wide << designed << 0 << 3 << FitKind::Moved << 42.0
        << QStringList{letters(34)} << QRect(97, 8, 343, 56) << 0 << QList<int>{49} << true;
    QTest::newRow("ink left of the start: the text in place, the label wider to the left")
        << letters(34) << wide << designed << 3 << 0 << FitKind::InPlace << 42.0
        << QStringList{letters(34)} << QRect(97, 8, 343, 56) << 3 << QList<int>{49} << true;
    // 48 characters: 480 px at 42 pt, 440 at 38.5 exactly, 445.7 at 39. The em box (51 px)
    // stands centred on the designed one.
    QTest::newRow("the largest half-point size that fits")
        << letters(48) << wide << designed << 0 << 0 << FitKind::Shrunk << 38.5
        << QStringList{letters(48)} << QRect(0, 10, 440, 51) << 0 << QList<int>{45} << false;

    // A room 150 px wide: 35 characters at 18 pt, so that these names need two lines.
    const QRect narrow(0, 0, 150, 72);
    const QPoint left(0, 8);
    // Words of 8, 15, 5 and 10 characters: broken after the second, the longer line has 24,
    // against 32 broken after the first. 24 characters take 149 px at 26 pt, 152 at 26.5.
    const QString words = QStringLiteral("Aaaaaaaa Bbbbbbbbbbbbbbb Ccccc Dddddddddd");
    QTest::newRow("balanced two lines, broken at a space")
        << words << narrow << left << 0 << 0 << FitKind::TwoLines << 26.0
        << QStringList{QStringLiteral("Aaaaaaaa Bbbbbbbbbbbbbbb"),
                       QStringLiteral("Ccccc Dddddddddd")}
        << QRect(0, 1, 149, 71) << 0 << QList<int>{31, 66} << false;
    // Two lines are no taller than the room at 27 pt, two 36 px em boxes in 72 px.
    QTest::newRow("a name with no space breaks between two characters, in the middle")
        << letters(40) << narrow << left << 0 << 0 << FitKind::TwoLines << 27.0
        << QStringList{letters(20), letters(40).mid(20)} << QRect(0, 0, 129, 72) << 0
        << QList<int>{31, 67} << false;
    // 100 characters: two lines at 18 pt hold 35 each.
    QTest::newRow("too long for two lines: the ellipsis keeps both ends")
        << letters(100) << narrow << left << 0 << 0 << FitKind::ElidedTwoLines << 18.0
        << QStringList{letters(35), QChar(0x2026) + letters(100).mid(66)} << QRect(0, 12, 150, 48)
        << 0 << QList<int>{21, 45} << false;
    // 40 px: one 24 px em box at 18 pt, not two.
    QTest::newRow("a room too low for two lines: one line cut in the middle")
        << letters(100) << QRect(0, 0, 150, 40) << QPoint(0, 0) << 0 << 0 << FitKind::ElidedOneLine
        << 18.0 << QStringList{letters(17) + QChar(0x2026) + letters(100).mid(83)}
        << QRect(0, 16, 150, 24) << 0 << QList<int>{21} << false;
}

void tst_NameFit::fitsWithinTheRoom() {
    QFETCH(QString, name);
    QFETCH(QRect, room);
    QFETCH(QPoint, designedPos);
    QFETCH(int, overhangLeft);
    QFETCH(int, overhangRight);
    QFETCH(FitKind, kind);
    QFETCH(qreal, pointSize);
    QFETCH(QStringList, lines);
    QFETCH(QRect, geometry);
    QFETCH(int, textX);
    QFETCH(QList<int>, baselines);
    QFETCH(bool, plain);

    FakeFont font;
    font.overhangLeft = overhangLeft;
    font.overhangRight = overhangRight;
    const std::optional<NameFit> fit =
        quorlin::namefit::fitName(font, name, Stage{42, room, designedPos});
    QVERIFY(fit.has_value());
    QCOMPARE(fit->kind, kind);
    QCOMPARE(fit->pointSize, pointSize);
    QCOMPARE(linesOf(*fit), lines);
    QCOMPARE(fit->geometry, geometry);
    QCOMPARE(fit->textX, textX);
    QCOMPARE(baselinesOf(*fit), baselines);
    QCOMPARE(fit->plain, plain);
    QVERIFY(room.contains(fit->geometry));
}

void tst_NameFit::nothingFitsARoomNarrowerThanAnEllipsis() {
    // "…" takes 4 px at 18 pt.
    FakeFont font;
    QVERIFY(
        !quorlin::namefit::fitName(font, QStringLiteral("ab"), Stage{42, QRect(0, 0, 3, 72), {}})
             .has_value());
}

void tst_NameFit::growsFromWhereItStandsWithoutARoom() {
    FakeFont font;
    const NameFit fit = quorlin::namefit::growingFit(font, letters(100), 42, QPoint(5, 7));
    QCOMPARE(fit.kind, FitKind::Growing);
    QCOMPARE(fit.geometry, QRect(5, 7, 1000, 56));
    QCOMPARE(linesOf(fit), QStringList{letters(100)});
    QCOMPARE(baselinesOf(fit), QList<int>{49});
    QVERIFY(fit.plain);
}

QTEST_GUILESS_MAIN(tst_NameFit)
#include "tst_namefit.moc"
