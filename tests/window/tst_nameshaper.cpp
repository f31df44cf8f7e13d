#include "window/appearance.h"
#include "window/fitlabel.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <cmath>

using quorlin::FitLabel;
using quorlin::namefit::FitKind;

Q_DECLARE_METATYPE(FitKind)

namespace {

// The main window's room for the name and where its name label stands.
const QRect kRoom(QPoint(8, 0), QPoint(455, 71));
const QPoint kDesignedPos(120, 8);

// What a label draws, where it stands in its parent, on white.
QImage picture(const FitLabel &label) {
    QImage image(700, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    label.drawShown(painter, QPoint(100, 100) + label.pos());
    return image;
}

// The pixels that are not white, and the rectangle around them.
struct Ink {
    qsizetype pixels = 0;
    QRect box;
};

Ink inkOf(const QImage &image) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != 0xFFFFFFFF) {
                ++ink.pixels;
                ink.box |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// Whether each edge of one rectangle lies within a pixel of the other's.
bool withinAPixel(const QRect &a, const QRect &b) {
    return std::abs(a.left() - b.left()) <= 1 && std::abs(a.right() - b.right()) <= 1 &&
           std::abs(a.top() - b.top()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
}

bool isInk(const QImage &image, int x, int y) {
    return image.pixel(x, y) != 0xFFFFFFFF;
}

// The ink pixels of one picture with no ink of the other within a pixel of them.
qsizetype strayPixels(const QImage &from, const QImage &other) {
    qsizetype stray = 0;
    for (int y = 1; y + 1 < from.height(); ++y) {
        for (int x = 1; x + 1 < from.width(); ++x) {
            bool near = !isInk(from, x, y);
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    near = isInk(other, x + dx, y + dy);
                }
            }
            stray += near ? 0 : 1;
        }
    }
    return stray;
}

QString describe(const FitLabel &label) {
    const QRect at = label.geometry();
    return QStringLiteral("%1 at %2 pt in %3,%4 %5x%6")
        .arg(label.shownText().replace(QLatin1Char('\n'), QLatin1Char('|')))
        .arg(label.shownFont().pointSizeF())
        .arg(at.x())
        .arg(at.y())
        .arg(at.width())
        .arg(at.height());
}

}  // namespace

// Each fast path of the name label's shaping (NameShaper) against the plain path it stands in
// for: the same name in the same room, fitted by a label of each, shows the same lines at the
// same size in the same place, and draws the same picture. The fast label has fitted other
// names first, the plain one none: what it answers must not depend on that.
class tst_NameShaper : public QObject {
    Q_OBJECT

private slots:
    void fastPathsDrawAsThePlainPath_data();
    void fastPathsDrawAsThePlainPath();
};

void tst_NameShaper::fastPathsDrawAsThePlainPath_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("pointSize");  // the label's font
    QTest::addColumn<QRect>("room");
    QTest::addColumn<QPoint>("designedPos");
    QTest::addColumn<FitKind>("kind");
    // The glyphs of the designed-size shaping, scaled: each may land up to a pixel from where
    // shaping at the smaller size puts it.
    QTest::addColumn<bool>("scaled");

    const auto row = [](const char *what, const QString &name, FitKind kind, bool scaled) {
        QTest::newRow(what) << name << 42.0 << kRoom << kDesignedPos << kind << scaled;
    };
    // Put together from each Han character shaped alone.
    row("two Han characters", QStringLiteral("王芳"), FitKind::InPlace, false);
    row("three Han characters", QStringLiteral("诸葛亮"), FitKind::InPlace, false);
    row("seven Han characters, moved left", QStringLiteral("欧阳诸葛司马慕"), FitKind::Moved,
        false);
    // Laid out whole: not Han characters alone.
    row("Han characters and full-width punctuation", QStringLiteral("运气不好，重来！"),
        FitKind::Moved, false);
    row("a Latin name", QStringLiteral("Anna Smith"), FitKind::InPlace, false);
    row("Han and Latin", QStringLiteral("王 Smith"), FitKind::InPlace, false);
    row("a line separator inside a name", QStringLiteral("李\u2028四"), FitKind::InPlace, false);
    // Drawn smaller, or on two lines broken at a space: the designed-size glyphs, scaled.
    row("a long Latin name drawn smaller", QStringLiteral("Alexandra Montgomery-Smith"),
        FitKind::Shrunk, true);
    row("eleven Han characters drawn smaller", QStringLiteral("欧阳诸葛司马慕容欧阳诸"),
        FitKind::Shrunk, true);
    row("a long Latin name on two lines",
        QStringLiteral("Nguyen Thi Huong Giang Maria Josefina Alvarez"), FitKind::TwoLines, true);
    // Tab stops stand the same pixels apart at every size: laid out at the smaller size.
    row("a name with a tab drawn smaller", QStringLiteral("Alexandra\tMontgomery-Smith"),
        FitKind::Shrunk, false);
    // Broken between two characters, or written from the right: each line shaped alone, the
    // break found from the designed-size shaping in a name written from the left.
    row("a long word on two lines", QStringLiteral("Llanfairpwllgwyngyllgogerychwyrndrobwll"),
        FitKind::TwoLines, false);
    row("thirty Han characters on two lines",
        QStringLiteral("欧阳诸葛司马慕容").repeated(4).left(30), FitKind::TwoLines, false);
    row("an Arabic name on two lines of a like length",
        QStringLiteral("محمد عبد الرحمن بن عبد العزيز آل سعود الفيصل"), FitKind::TwoLines, false);
    row("a Hebrew name on two lines of a like length",
        QStringLiteral("עמנואל בן יהודה אליעזר אברהם יצחק יעקב בן דוד"), FitKind::TwoLines, false);
    row("sixty Han characters cut in the middle",
        QStringLiteral("欧阳诸葛司马慕容").repeated(8).left(60), FitKind::ElidedTwoLines, false);
    row("100 Latin letters cut in the middle", QStringLiteral("Abcdefghij").repeated(10),
        FitKind::ElidedTwoLines, false);

    // The label's font at other sizes: the heights at each size read from the first face.
    QTest::newRow("resized font: Han characters at 21.75 pt")
        << QStringLiteral("欧阳诸葛") << 21.75 << kRoom << kDesignedPos << FitKind::InPlace
        << false;
    QTest::newRow("resized font: a long Latin name at 43.5 pt drawn smaller")
        << QStringLiteral("Nguyễn Thị Hương") << 43.5 << kRoom << kDesignedPos << FitKind::Shrunk
        << true;
    // A room lower than the designed em box: even two characters are drawn smaller.
    QTest::newRow("a low room: two Han characters drawn smaller")
        << QStringLiteral("王芳") << 42.0 << QRect(8, 0, 448, 40) << QPoint(120, 0)
        << FitKind::Shrunk << true;
    QTest::newRow("a room too low for two lines")
        << QStringLiteral("Abcdefghij").repeated(10) << 42.0 << QRect(8, 0, 448, 30)
        << QPoint(120, 0) << FitKind::ElidedOneLine << false;
    // The first line is the longest start that fits as it is drawn: measured otherwise
    // ("李四 a" by QFontMetrics, a pixel narrower than drawn), it would fit no second line,
    // and the name would be cut to one line.
    QTest::newRow("a narrow room: the start kept is measured as drawn")
        << QStringLiteral("李四 abcdefghijabcdefghijabcdefghij") << 42.0 << QRect(0, 0, 67, 72)
        << QPoint(0, 8) << FitKind::ElidedTwoLines << false;
}

void tst_NameShaper::fastPathsDrawAsThePlainPath() {
    QFETCH(QString, name);
    QFETCH(qreal, pointSize);
    QFETCH(QRect, room);
    QFETCH(QPoint, designedPos);
    QFETCH(FitKind, kind);
    QFETCH(bool, scaled);

    QWidget window;
    window.resize(494, 72);
    FitLabel fast(&window);
    FitLabel plain(&window);
    for (FitLabel *label : {&fast, &plain}) {
        label->setFont(quorlin::designFont(pointSize));
        label->move(designedPos);
        label->setRoom(room);
    }
    plain.setPlainShaping(true);
    // Other names first, each at the size it is shown: the fast label's caches hold them.
    for (const QString &before :
         {QStringLiteral("欧阳诸葛"), QStringLiteral("Nguyễn Thị Hương"),
          QStringLiteral("Alexandra Montgomery-Smith"), QStringLiteral("王芳 García")}) {
        fast.setFittedText(before);
        QVERIFY(fast.shownFont().pointSizeF() > 0);
    }
    fast.setFittedText(name);
    plain.setFittedText(name);
    qInfo("fast: %s", qPrintable(describe(fast)));
    qInfo("plain: %s", qPrintable(describe(plain)));

    QCOMPARE(fast.fitKind(), kind);
    QCOMPARE(plain.fitKind(), kind);
    QCOMPARE(fast.shownLines(), plain.shownLines());
    QCOMPARE(fast.shownFont().pointSizeF(), plain.shownFont().pointSizeF());
    const QImage fastPicture = picture(fast);
    const QImage plainPicture = picture(plain);
    if (!scaled) {
        QCOMPARE(fast.geometry(), plain.geometry());
        QCOMPARE(fastPicture, plainPicture);
        return;
    }
    QVERIFY(withinAPixel(fast.geometry(), plain.geometry()));
    const Ink fastInk = inkOf(fastPicture);
    const Ink plainInk = inkOf(plainPicture);
    QVERIFY2(withinAPixel(fastInk.box, plainInk.box),
             qPrintable(QStringLiteral("ink in %1,%2 %3x%4, plainly in %5,%6 %7x%8")
                            .arg(fastInk.box.x())
                            .arg(fastInk.box.y())
                            .arg(fastInk.box.width())
                            .arg(fastInk.box.height())
                            .arg(plainInk.box.x())
                            .arg(plainInk.box.y())
                            .arg(plainInk.box.width())
                            .arg(plainInk.box.height())));
    // Where within a pixel a glyph lands changes which pixels its edges touch, faintly: over
    // 4,000 names of the benchmark's list and 300 Han names of 7 to 16 characters, fitted in
    // the main window's room and in one 40 px high, at most 0.3 % of the ink had none of the
    // other picture's within a pixel. A glyph missing or misplaced is several times that.
    const qsizetype stray =
        std::max(strayPixels(fastPicture, plainPicture), strayPixels(plainPicture, fastPicture));
    QVERIFY2(stray * 100 <= std::min(fastInk.pixels, plainInk.pixels),
             qPrintable(QStringLiteral("%1 of %2 ink pixels astray, plainly %3")
                            .arg(stray)
                            .arg(fastInk.pixels)
                            .arg(plainInk.pixels)));
}

QTEST_MAIN(tst_NameShaper)
#include "tst_nameshaper.moc"
