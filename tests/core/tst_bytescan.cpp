#include "core/bytescan.h"

#include "core/qtcompat.h"

#include <QByteArray>
#include <QTest>

namespace bytescan = quorlin::bytescan;
using bytescan::Path;

namespace {

// Names of mixed widths, long enough that the vector path takes several 32- and 64-byte
// blocks and the plain tail after them.
QByteArray names(int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        bytes += "Nguy\xE1\xBB\x85n \xE5\xBC\xA0\xE4\xB8\x89 \xF0\x9F\x98\x80 " +
                 QByteArray::number(i) +
                 (i % 3 == 0   ? "\r\n"
                  : i % 3 == 1 ? "\n"
                               : "\r");
    }
    return bytes;
}

// The bytes with `patch` written over them at `at`.
QByteArray patched(QByteArray bytes, qsizetype at, const QByteArray &patch) {
    bytes.replace(at, patch.size(), patch);
    return bytes;
}

// The line ends the slow way: each CR LF, lone CR and lone LF counts once.
qsizetype lineEnds(const QByteArray &bytes) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            ++count;
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
        } else if (bytes[i] == '\n') {
            ++count;
        }
    }
    return count;
}

}  // namespace

// The fastest path this CPU has must agree with the plain loop, and both with Qt's own
// judgement, on every input; the rows put the interesting byte on and around the block
// edges, where the vector code hands state from one block to the next.
class tst_Bytescan : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Without a vector walk both paths are the same plain loop, and every row would
        // hold it against itself.
        if (!bytescan::hasVectorPath()) {
            QSKIP("this CPU has no AVX2, POPCNT and BMI: Path::Fastest is the plain loop");
        }
    }

    void utf8Validity_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray base = names(20);
        QTest::newRow("valid, several blocks") << base;
        QTest::newRow("ASCII only, 200 bytes") << QByteArray(200, 'a');
        for (const qsizetype at : {qsizetype(31), qsizetype(32), qsizetype(63), qsizetype(64),
                                   qsizetype(65), qsizetype(127), base.size() - 1}) {
            QTest::addRow("stray continuation byte at %lld", qlonglong(at))
                << patched(base, at, "\x80");
            QTest::addRow("overlong slash at %lld", qlonglong(at)) << patched(base, at, "\xC0\xAF");
            QTest::addRow("surrogate at %lld", qlonglong(at)) << patched(base, at, "\xED\xA0\x80");
            QTest::addRow("past U+10FFFF at %lld", qlonglong(at))
                << patched(base, at, "\xF4\x90\x80\x80");
        }
        QTest::newRow("sequence cut off at the end") << base + "\xE5\xBC";
        QTest::newRow("GB18030 names") << QByteArray(70, 'x') + "\xD5\xC5\xC8\xFD\r\n";
        QTest::newRow("noncharacter U+FFFF is allowed") << QByteArray(100, 'x') + "\xEF\xBF\xBF";
    }
    void utf8Validity() {
        QFETCH(QByteArray, bytes);
        QVERIFY(bytes.size() > 64);
        const bool qt = QByteArrayView(bytes).isValidUtf8();
        QCOMPARE(bytescan::isValidUtf8(bytes, Path::Plain), qt);
        QCOMPARE(bytescan::isValidUtf8(bytes, Path::Fastest), qt);
    }

    void lineEnds_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray base(200, 'x');
        QTest::newRow("mixed ends, several blocks") << names(20);
        QTest::newRow("no end at all") << base;
        QTest::newRow("only ends") << QByteArray("\r\n\n\r\r\r\n").repeated(20);
        for (const qsizetype at : {qsizetype(62), qsizetype(63), qsizetype(64), qsizetype(127)}) {
            QTest::addRow("CR LF across %lld", qlonglong(at)) << patched(base, at, "\r\n");
            QTest::addRow("CR CR across %lld", qlonglong(at)) << patched(base, at, "\r\r");
            QTest::addRow("LF LF across %lld", qlonglong(at)) << patched(base, at, "\n\n");
        }
        QTest::newRow("CR as the very last byte") << base + '\r';
    }
    void lineEnds() {
        QFETCH(QByteArray, bytes);
        QVERIFY(bytes.size() > 64);
        const qsizetype count = ::lineEnds(bytes);
        for (qsizetype index = -1; index <= count + 1; ++index) {
            const bytescan::LineEnds plain = bytescan::scanLineEnds(bytes, index, Path::Plain);
            const bytescan::LineEnds fast = bytescan::scanLineEnds(bytes, index, Path::Fastest);
            QCOMPARE(plain.count, count);
            QCOMPARE(fast.count, plain.count);
            QCOMPARE(fast.begin, plain.begin);
            QCOMPARE(fast.end, plain.end);
        }
    }

    // The same for UTF-16 of both byte orders: the interesting unit sits on and around the
    // 32-unit block edges, and the byte that looks like a line end inside a character (the
    // low half of U+0D0A) must not count.
    void lineEnds16_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bigEndian");
        const QString base(100, QChar(0x5F20));
        for (const bool bigEndian : {false, true}) {
            const char *order = bigEndian ? "BE" : "LE";
            QTest::addRow("%s: mixed ends, several blocks", order)
                << QString::fromUtf8(names(20)) << bigEndian;
            QTest::addRow("%s: no end at all", order) << base << bigEndian;
            QTest::addRow("%s: units holding line-end bytes", order)
                << QString(80, QChar(0x0D0A)) + "\n" + QString(80, QChar(0x0A0D)) << bigEndian;
            for (const qsizetype at :
                 {qsizetype(30), qsizetype(31), qsizetype(32), qsizetype(63)}) {
                QTest::addRow("%s: CR LF across unit %lld", order, qlonglong(at))
                    << QString(base).replace(at, 2, "\r\n") << bigEndian;
                QTest::addRow("%s: CR CR across unit %lld", order, qlonglong(at))
                    << QString(base).replace(at, 2, "\r\r") << bigEndian;
            }
        }
    }
    void lineEnds16() {
        QFETCH(QString, text);
        QFETCH(bool, bigEndian);
        QStringEncoder encoder(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE);
        const QByteArray bytes = encoder(text);
        QVERIFY(bytes.size() > 64);
        qsizetype count = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' || (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))) {
                ++count;
            }
        }
        for (qsizetype index = -1; index <= count + 1; ++index) {
            const bytescan::LineEnds plain =
                bytescan::scanLineEnds16(bytes, bigEndian, index, Path::Plain);
            const bytescan::LineEnds fast =
                bytescan::scanLineEnds16(bytes, bigEndian, index, Path::Fastest);
            QCOMPARE(plain.count, count);
            QCOMPARE(fast.count, plain.count);
            QCOMPARE(fast.begin, plain.begin);
            QCOMPARE(fast.end, plain.end);
        }
    }
};

QTEST_GUILESS_MAIN(tst_Bytescan)
#include "tst_bytescan.moc"
