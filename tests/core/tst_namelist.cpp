#include "core/error.h"
#include "core/namelist.h"
#include "listfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <optional>

using quorlin::QuorlinError;
namespace namelist = quorlin::namelist;

class tst_NameList : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString write(const QByteArray &bytes) {
        const QString path = m_dir.filePath(QStringLiteral("list.txt"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size()) {
            qFatal("cannot write the fixture");
        }
        return path;
    }

private slots:
    void linesOfAFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("only a line end") << QByteArray("\r\n") << QStringList{QString()};
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("bare CR") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("bare LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("mixed ends")
            << QByteArray("a\r\nb\rc\nd") << QStringList{"a", "b", "c", "d"};
        QTest::newRow("no final terminator") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("LF CR is two ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        QTest::newRow("empty line in the middle")
            << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"};
        QTest::newRow("blanks kept") << QByteArray(" a \r\n") << QStringList{" a "};
        QTest::newRow("UTF-8") << QByteArray("张三\n李四\n") << QStringList{"张三", "李四"};
        QTest::newRow("UTF-8 with BOM")
            << QByteArray("\xEF\xBB\xBF张三\r\n") << QStringList{"张三"};
        QTest::newRow("BOM alone") << QByteArray("\xEF\xBB\xBF") << QStringList{};
        // "张三" and "李四" as Chinese Windows writes them.
        QTest::newRow("GB18030 two-byte") << QByteArray("\xD5\xC5\xC8\xFD\r\n\xC0\xEE\xCB\xC4\r\n")
                                          << QStringList{"张三", "李四"};
        QTest::newRow("GB18030 four-byte")
            << QByteArray("\x81\x30\x81\x30\x95\x32\x82\x36\r\n")
            << QStringList{QString(QChar(0x80)) + QString::fromUcs4(U"\U00020000", 1)};
        QTest::newRow("undecodable bytes")
            << QByteArray("ok\r\n\xFF\xFF\r\n") << QStringList{"ok", QString(2, QChar(0xFFFD))};
        QTest::newRow("BOM then bad bytes stay UTF-8") << QByteArray(
                                                              "\xEF\xBB\xBF"
                                                              "a\xFF\n")
                                                       << QStringList{"a" + QString(QChar(0xFFFD))};
        QTest::newRow("markup is text") << QByteArray("<b>Li</b>\n") << QStringList{"<b>Li</b>"};
        // Where reading one line from the bytes could part from decoding the whole text.
        QTest::newRow("GB18030 lead byte before CR LF")
            << QByteArray("\x81\r\nb\r\n") << QStringList{QString(QChar(0xFFFD)), "b"};
        QTest::newRow("GB18030 four-byte cut by LF")
            << QByteArray("\x81\x30\x81\nb")
            << QStringList{QString(QChar(0xFFFD)) + "0" + QChar(0xFFFD), "b"};
        QTest::newRow("GB18030 cut short at the end shows as damage")
            << QByteArray("\xD5\xC5\n\x81\x30") << QStringList{"张", "\uFFFD0"};
        QTest::newRow("UTF-8 cut short before LF")
            << QByteArray("\xEF\xBB\xBF\xE4\xB8\nb") << QStringList{QString(2, QChar(0xFFFD)), "b"};
        QTest::newRow("BOM opening a later line is kept")
            << QByteArray(
                   "\xEF\xBB\xBF"
                   "a\n\xEF\xBB\xBF"
                   "b\n")
            << QStringList{"a", QString(QChar(0xFEFF)) + "b"};
        QTest::newRow("one GB18030 name after many ASCII lines")
            << QByteArray("n\r\n").repeated(100) + "\xD5\xC5\r\n"
            << QStringList(100, "n") + QStringList{"张"};
        QTest::newRow("CR LF split across 64-byte blocks")
            << QByteArray(63, 'x') + "\r\ny\r" + QByteArray(64, 'z')
            << QStringList{QString(63, 'x'), "y", QString(64, 'z')};
        QTest::newRow("long UTF-8 lines, every kind of end")
            << QByteArray("张三").repeated(30) + "\r" + QByteArray("李四").repeated(30) + "\n\n" +
                   QByteArray("王五").repeated(30) + "\r\n"
            << QStringList{QString("张三").repeated(30), QString("李四").repeated(30), "",
                           QString("王五").repeated(30)};
    }
    void linesOfAFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        const QString path = write(bytes);
        QCOMPARE(namelist::readLines(path), lines);
        QCOMPARE(namelist::countNames(path), static_cast<qint16>(lines.size()));
        // The one-line reading of the bytes agrees with the text at every position.
        for (qsizetype index = -1; index <= lines.size(); ++index) {
            const namelist::LineLookup lookup = namelist::lineInBytes(bytes, index);
            QCOMPARE(lookup.count, lines.size());
            QCOMPARE(lookup.line, index >= 0 && index < lines.size()
                                      ? std::optional<QString>(lines.at(index))
                                      : std::nullopt);
        }
    }

    void lookups_data() {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("atPosition");
        QTest::addColumn<QString>("atNumber");
        const QString none = QStringLiteral("<none>");
        QTest::newRow("0") << 0.0 << "one" << none;
        QTest::newRow("1") << 1.0 << "two"
                           << "one";
        QTest::newRow("2") << 2.0 << ""
                           << "two";
        QTest::newRow("2.0 reads as 2") << 2.0 << ""
                                        << "two";
        QTest::newRow("2.5 matches nothing") << 2.5 << none << none;
        QTest::newRow("-1 matches nothing") << -1.0 << none << none;
        QTest::newRow("last line") << 3.0 << "four"
                                   << "";
        QTest::newRow("one past the end") << 4.0 << none << "four";
        QTest::newRow("far beyond the end") << 1e300 << none << none;
        QTest::newRow("not a number") << std::nan("") << none << none;
    }
    void lookups() {
        QFETCH(double, number);
        QFETCH(QString, atPosition);
        QFETCH(QString, atNumber);
        const QString path = write("one\r\ntwo\r\n\r\nfour\r\n");
        const auto show = [](const std::optional<QString> &line) {
            return line ? *line : QStringLiteral("<none>");
        };
        QCOMPARE(show(namelist::lineAtPosition(path, number)), atPosition);
        QCOMPARE(show(namelist::lineAtNumber(path, number)), atNumber);
    }

    void everyPassRereadsTheFile() {
        const QString path = write("a\n");
        QCOMPARE(namelist::lineAtNumber(path, 1), std::optional<QString>("a"));
        write("b\n");
        QCOMPARE(namelist::lineAtNumber(path, 1), std::optional<QString>("b"));
    }

    void lineLimit_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("overflows");
        QTest::newRow("32767 lines") << 32767 << false;
        QTest::newRow("32768 lines") << 32768 << true;
    }
    void lineLimit() {
        QFETCH(int, lines);
        QFETCH(bool, overflows);
        const QString path = write(QByteArray("n\n").repeated(lines));
        if (!overflows) {
            QCOMPARE(namelist::countNames(path), static_cast<qint16>(lines));
            QCOMPARE(namelist::lineAtNumber(path, lines), std::optional<QString>("n"));
            return;
        }
        for (const auto &pass : {std::function<void()>([&] { namelist::countNames(path); }),
                                 std::function<void()>([&] { namelist::lineAtPosition(path, 0); }),
                                 std::function<void()>([&] { namelist::lineAtNumber(path, 1); })}) {
            try {
                pass();
                QFAIL("no overflow");
            } catch (const QuorlinError &error) {
                QCOMPARE(error.kind(), QuorlinError::Kind::Overflow);
                QVERIFY(error.reportText().contains(QStringLiteral("32767")));
                QVERIFY(error.reportText().contains(QFileInfo(path).absoluteFilePath()));
            }
        }
    }

    void openErrors_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("expected");
        QTest::newRow("missing file") << "missing" << int(QuorlinError::Kind::FileNotFound);
        QTest::newRow("directory") << "directory" << int(QuorlinError::Kind::FileOpen);
        QTest::newRow("dangling link") << "dangling" << int(QuorlinError::Kind::FileNotFound);
#ifdef Q_OS_UNIX
        QTest::newRow("character device") << "device" << int(QuorlinError::Kind::FileOpen);
        QTest::newRow("FIFO") << "fifo" << int(QuorlinError::Kind::FileOpen);
#endif
    }
    void openErrors() {
        QFETCH(QString, kind);
        QFETCH(int, expected);
        const QString path = m_dir.filePath(kind);
        if (kind != "missing") {
            QVERIFY(quorlin::test::makeNonList(path, kind));
        }
        try {
            namelist::readLines(path);
            QFAIL("the pass did not fail");
        } catch (const QuorlinError &error) {
            QCOMPARE(int(error.kind()), expected);
            // The report names the full path that was looked for.
            QVERIFY2(error.reportText().contains(QFileInfo(path).absoluteFilePath()),
                     qPrintable(error.reportText()));
        }
    }
};

QTEST_GUILESS_MAIN(tst_NameList)
#include "tst_namelist.moc"
