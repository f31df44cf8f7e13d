/*
 * Tests parseNumber, which reads text as a double or gives nothing, and toNumber, which converts
 * text and raises TypeMismatch for the empty string. The rows set out the grammar: an optional
 * sign, digits with an optional point, an optional exponent, and blanks and tabs around but not
 * inside. Hex, inf, nan, commas, full-width digits, newlines and values past the double range are
 * not numbers, while underflow reads as zero.
 */
#include "core/error.h"
#include "core/numbertext.h"

#include <QTest>

#include <cmath>

class tst_NumberText : public QObject {
    Q_OBJECT

private slots:
    void grammar_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("value");
        // Rows that are not numbers carry 0.0 only to fill the column; grammar() compares the
        // value only when isNumber is true.
        QTest::newRow("integer") << "2" << true << 2.0;
        QTest::newRow("zero") << "0" << true << 0.0;
        QTest::newRow("2.0") << "2.0" << true << 2.0;
        QTest::newRow("2.5") << "2.5" << true << 2.5;
        QTest::newRow("trailing point") << "3." << true << 3.0;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("negative") << "-1" << true << -1.0;
        QTest::newRow("minus zero") << "-0" << true << 0.0;
        QTest::newRow("plus sign") << "+7" << true << 7.0;
        QTest::newRow("trailing blank") << "3 " << true << 3.0;
        QTest::newRow("blanks and tabs around") << " \t3\t " << true << 3.0;
        QTest::newRow("exponent") << "1e2" << true << 100.0;
        QTest::newRow("signed exponent") << "25E-1" << true << 2.5;
        QTest::newRow("leading zeros") << "007" << true << 7.0;
        QTest::newRow("underflow reads as zero") << "1e-400" << true << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blanks only") << "   " << false << 0.0;
        QTest::newRow("a name") << "张三" << false << 0.0;
        QTest::newRow("blank inside") << "1 2" << false << 0.0;
        QTest::newRow("sign alone") << "-" << false << 0.0;
        QTest::newRow("point alone") << "." << false << 0.0;
        QTest::newRow("exponent without digits") << "1e" << false << 0.0;
        QTest::newRow("two signs") << "+-1" << false << 0.0;
        QTest::newRow("blank after sign") << "- 1" << false << 0.0;
        QTest::newRow("hex prefix") << "0x10" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
        QTest::newRow("nan") << "nan" << false << 0.0;
        QTest::newRow("comma separator") << "2,5" << false << 0.0;
        QTest::newRow("full-width digit") << "３" << false << 0.0;
        // A value too large for a double is no number at all, while a too small one (1e-400) is
        // zero.
        QTest::newRow("overflow") << "1e400" << false << 0.0;
        // Exponents that fit in a long long but leave every double behind.
        QTest::newRow("largest 64-bit exponent") << "137e9223372036854775807" << false << 0.0;
        QTest::newRow("smallest 64-bit exponent") << "0.001e-9223372036854775808" << true << 0.0;
        QTest::newRow("newline around") << "3\n" << false << 0.0;
        QTest::newRow("10000 digits") << QString(10000, '9') << false << 0.0;
        QTest::newRow("10000 zeros") << QString(10000, '0') << true << 0.0;
    }
    void grammar() {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(double, value);
        const auto parsed = quorlin::parseNumber(text);
        QCOMPARE(parsed.has_value(), isNumber);
        if (isNumber) {
            QCOMPARE(*parsed, value);
        }
    }

    // toNumber returns the value for "12" and throws for ""; QFAIL fails the test if nothing is
    // thrown.
    void conversionRaisesTypeMismatch() {
        QCOMPARE(quorlin::toNumber("12"), 12.0);
        try {
            quorlin::toNumber("");
            QFAIL("no error");
        } catch (const quorlin::QuorlinError &error) {
            QCOMPARE(error.kind(), quorlin::QuorlinError::Kind::TypeMismatch);
        }
    }
};

QTEST_GUILESS_MAIN(tst_NumberText)
#include "tst_numbertext.moc"
