/*
 * Tests the name-list readers: readLines, countNames, lineAtPosition and lineAtNumber on a file,
 * lineInBytes on raw bytes, the map from a locale to a legacy code page, and the ListCache that
 * keeps a list between passes. Each row writes its fixture bytes to list.txt in one temporary
 * folder through write(), and cleanup() clears that path after every row so that the next write
 * finds a plain file to open. Rows cover line ends, byte order marks, UTF-8, UTF-16 and legacy
 * code pages, damaged bytes, the 32767-line limit, and files that are missing or are not regular
 * files. Failures come back as QuorlinError exceptions, and the tests check their kind and report
 * text.
 */
#include "core/error.h"
#include "core/namelist.h"
#include "core/qtcompat.h"
#include "core/regularfile.h"
#include "listfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#endif

using quorlin::QuorlinError;
namespace namelist = quorlin::namelist;

class tst_NameList : public QObject {
    Q_OBJECT

private:
    // One folder for the whole test object, so every row reuses the same list.txt path; this is
    // why cleanup() must run between rows.
    QTemporaryDir m_dir;

    QString write(const QByteArray &bytes) {
        // The same path comes back on every call, so a test that calls write() twice changes the
        // file in place rather than making a new one.
        const QString path = m_dir.filePath(QStringLiteral("list.txt"));
        QFile file(path);
        // Truncate keeps a shorter fixture from leaving the tail of a longer one behind; a failed
        // open or short write stops the whole run, so no row can test stale bytes.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size()) {
            qFatal("cannot write the fixture");
        }
        return path;
    }

    // The text in UTF-16 of that byte order, after its byte order mark.
    /// The names in the code page, or nothing where this Qt has no encoder for it.
    static QByteArray encoded(const QStringList &names, const char *codePage) {
        // isValid() is false where this Qt cannot encode the code page; the null array returned
        // then makes sameNamesInEveryEncoding skip the row through bytes.isNull().
        QStringEncoder encoder(codePage);
        if (!encoder.isValid()) {
            return {};
        }
        // Every name ends with CR LF, the last one too: {"a", "b"} becomes the encoded form of
        // "a\r\nb\r\n".
        return QByteArray(encoder(names.join("\r\n") + "\r\n"));
    }

    static QByteArray utf16(const QString &text, bool bigEndian) {
        QStringEncoder encoder(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE);
        // FE FF is the big-endian mark and FF FE the little-endian one; the mark is prepended here
        // by hand, ahead of the encoded text.
        return QByteArray(bigEndian ? "\xFE\xFF" : "\xFF\xFE") + QByteArray(encoder(text));
    }

private slots:
    // What a row put in the list's place goes, so that the next row can write the list.
    void cleanup() {
        // The rows leave a file, a link or a folder at this path. QFile::remove handles the first
        // two and rmdir the folder, and whichever call does not apply fails without effect.
        // other.txt is the link target that the link row makes.
        const QString path = m_dir.filePath(QStringLiteral("list.txt"));
        QFile::remove(path);
        QDir().rmdir(path);
        QFile::remove(m_dir.filePath(QStringLiteral("other.txt")));
    }

    // Each row pairs raw bytes with the lines they must read as. A line end closes a line rather
    // than separating two, so "\r\n" alone is one empty line, and "a\r\nb\r\n" is two lines, not
    // three.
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
        // A mark with nothing after it reads as an empty file, not as one empty line.
        QTest::newRow("BOM alone") << QByteArray("\xEF\xBB\xBF") << QStringList{};
        // "张三" and "李四" as Chinese Windows writes them.
        QTest::newRow("GB18030 two-byte") << QByteArray("\xD5\xC5\xC8\xFD\r\n\xC0\xEE\xCB\xC4\r\n")
                                          << QStringList{"张三", "李四"};
        QTest::newRow("GB18030 four-byte")
            << QByteArray("\x81\x30\x81\x30\x95\x32\x82\x36\r\n")
            << QStringList{QString(QChar(0x80)) + QString::fromUcs4(U"\U00020000", 1)};
        // Bytes that decode as nothing become replacement marks, one for each byte here, and the
        // read goes on instead of failing.
        QTest::newRow("undecodable bytes")
            << QByteArray("ok\r\n\xFF\xFF\r\n") << QStringList{"ok", QString(2, QChar(0xFFFD))};
        // Once a UTF-8 mark has opened the file, a bad byte is still read as UTF-8 and becomes a
        // mark, rather than sending the file to the legacy code page.
        QTest::newRow("BOM then bad bytes stay UTF-8") << QByteArray(
                                                              "\xEF\xBB\xBF"
                                                              "a\xFF\n")
                                                       << QStringList{"a" + QString(QChar(0xFFFD))};
        QTest::newRow("markup is text") << QByteArray("<b>Li</b>\n") << QStringList{"<b>Li</b>"};
        // Where reading one line from the bytes could part from decoding the whole text.
        QTest::newRow("GB18030 lead byte before CR LF")
            << QByteArray("\x81\r\nb\r\n") << QStringList{QString(QChar(0xFFFD)), "b"};
        // As the expected lines show, a line end inside an unfinished multi-byte character still
        // ends the line, and the cut bytes before it show as marks.
        QTest::newRow("GB18030 four-byte cut by LF")
            << QByteArray("\x81\x30\x81\nb")
            << QStringList{QString(QChar(0xFFFD)) + "0" + QChar(0xFFFD), "b"};
        QTest::newRow("GB18030 cut short at the end shows as damage")
            << QByteArray("\xD5\xC5\n\x81\x30") << QStringList{"张", "\uFFFD0"};
        QTest::newRow("UTF-8 cut short before LF")
            << QByteArray("\xEF\xBB\xBF\xE4\xB8\nb") << QStringList{QString(2, QChar(0xFFFD)), "b"};
        // Only a mark at the very start of the file is dropped; the same bytes opening a later
        // line stay in that line as U+FEFF.
        QTest::newRow("BOM opening a later line is kept")
            << QByteArray(
                   "\xEF\xBB\xBF"
                   "a\n\xEF\xBB\xBF"
                   "b\n")
            << QStringList{"a", QString(QChar(0xFEFF)) + "b"};
        // The first 300 bytes are plain ASCII, so this row checks that the file is decoded as a
        // whole, not judged by its first lines.
        QTest::newRow("one GB18030 name after many ASCII lines")
            << QByteArray("n\r\n").repeated(100) + "\xD5\xC5\r\n"
            << QString("n\n").repeated(100).split('\n', Qt::SkipEmptyParts) + QStringList{"张"};
        // The 63 x's put the CR at byte 63 and its LF at byte 64, so the pair straddles a 64-byte
        // boundary and must still read as one end, not as a CR plus an empty line.
        QTest::newRow("CR LF split across 64-byte blocks")
            << QByteArray(63, 'x') + "\r\ny\r" + QByteArray(64, 'z')
            << QStringList{QString(63, 'x'), "y", QString(64, 'z')};
        // Lines far longer than one 64-byte block, ended by CR, by LF LF and by CR LF in turn.
        QTest::newRow("long UTF-8 lines, every kind of end")
            << QByteArray("张三").repeated(30) + "\r" + QByteArray("李四").repeated(30) + "\n\n" +
                   QByteArray("王五").repeated(30) + "\r\n"
            << QStringList{QString("张三").repeated(30), QString("李四").repeated(30), "",
                           QString("王五").repeated(30)};
        // Notepad's "Unicode" and "Unicode big endian", Excel's "Unicode text".
        QTest::newRow("UTF-16LE, CR LF")
            << utf16("张三\r\n李四\r\n", false) << QStringList{"张三", "李四"};
        QTest::newRow("UTF-16BE, LF") << utf16("张三\n李四\n", true) << QStringList{"张三", "李四"};
        QTest::newRow("UTF-16LE, bare CR, no final end")
            << utf16("a\r\rb", false) << QStringList{"a", "", "b"};
        // A UTF-16 mark alone reads as no lines, as the UTF-8 mark alone does.
        QTest::newRow("UTF-16 BOM alone") << QByteArray("\xFF\xFE") << QStringList{};
        QTest::newRow("UTF-16 BOM and one byte") << QByteArray(
                                                        "\xFF\xFE"
                                                        "1")
                                                 << QStringList{QString(QChar(0xFFFD))};
        QTest::newRow("UTF-16LE, an odd last byte")
            << utf16("a\n", false) + 'b' << QStringList{"a", QString(QChar(0xFFFD))};
        QTest::newRow("UTF-16LE, a BOM opening a later line is kept")
            << utf16("a\n\uFEFFb", false) << QStringList{"a", QString(QChar(0xFEFF)) + "b"};
        // In UTF-16LE each of these characters has one byte equal to CR and one equal to LF, yet
        // the file reads as one line: line ends are found in the decoded text, not in the raw
        // bytes.
        QTest::newRow("UTF-16LE, a line end's byte inside a character")
            << utf16("\u0D0A\u0A0D\n", false) << QStringList{"\u0D0A\u0A0D"};
        // A copy cut short, or a list being written: the cut character is one mark.
        QTest::newRow("UTF-8 cut off at the very end stays UTF-8")
            << QByteArray("张三\n李\xE5\x9B") << QStringList{"张三", "李\uFFFD"};
        QTest::newRow("UTF-8 cut off after a line end")
            << QByteArray("张三\n\xF0\x9F\x98") << QStringList{"张三", "\uFFFD"};
        // Here the bytes fail as UTF-8 before the very end, so unlike the two rows above the whole
        // file is read in the legacy code page, and the first line's bytes become other
        // characters.
        QTest::newRow("UTF-8 cut off in the middle is the legacy code page")
            << QByteArray("a\xE4\xB8\nb\xE5") << QStringList{"a涓", "b\uFFFD"};
        QTest::newRow("a GB18030 list cut short stays GB18030")
            << QByteArray("\xD5\xC5\n\xC0") << QStringList{"张", "\uFFFD"};
        // GB18030 has no character 0x80 alone (Windows' code page 936 writes the euro sign
        // so, and ICU 74 on reads it so); as the second byte of two, it is one.
        QTest::newRow("GB18030 0x80 alone is damage, its euro sign A2 E3 is not")
            << QByteArray("\x80\xA2\xE3\r\n\xD5\xC5\x80\x41\r\n\x81\x30\x80\n")
            << QStringList{"\uFFFD€", "张\uFFFDA", "\uFFFD0\uFFFD"};
        QTest::newRow("GB18030 0x80 after a lead byte is a second byte")
            << QByteArray("\x81\x80\x80\n\xFE\x80") << QStringList{"\u4E90\uFFFD", "\u4723"};
    }
    // Three readers are checked against one expectation: readLines, countNames returning a qint16,
    // and lineInBytes at every index from -1 to one past the end.
    void linesOfAFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        // The row is skipped, not failed, where this Qt cannot read the default legacy code page.
        if (!quorlin::test::readsCodePage(bytes, namelist::kDefaultLegacyEncoding)) {
            QSKIP(quorlin::test::kNoSuchCodePage);
        }
        const QString path = write(bytes);
        QCOMPARE(namelist::readLines(path), lines);
        QCOMPARE(namelist::countNames(path), static_cast<qint16>(lines.size()));
        // The one-line reading of the bytes agrees with the text at every position.
        for (qsizetype index = -1; index <= lines.size(); ++index) {
            // At -1 and at lines.size() there is no line, so lookup.line must be nullopt, while
            // count still holds the full number of lines.
            const namelist::LineLookup lookup = namelist::lineInBytes(bytes, index);
            QCOMPARE(lookup.count, lines.size());
            QCOMPARE(lookup.line, index >= 0 && index < lines.size()
                                      ? std::optional<QString>(lines.at(index))
                                      : std::nullopt);
        }
    }

    // The same names saved the ways teachers save them read back the same, with the code
    // page of the desktop the list was made on.
    void sameNamesInEveryEncoding_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("legacy");
        QTest::addColumn<QStringList>("names");
        // The empty string keeps a blank line in each list, so every encoding must keep it as
        // well.
        const QStringList simplified{"张三", "", "欧阳娜娜", "Nguyễn Thị Hương"};
        const QString lines = simplified.join("\r\n") + "\r\n";
        const QByteArray gb = "GB18030";
        QTest::newRow("UTF-8") << lines.toUtf8() << gb << simplified;
        QTest::newRow("UTF-8 with BOM") << "\xEF\xBB\xBF" + lines.toUtf8() << gb << simplified;
        QTest::newRow("UTF-16LE with BOM") << utf16(lines, false) << gb << simplified;
        QTest::newRow("UTF-16BE with BOM") << utf16(lines, true) << gb << simplified;
        // The LF and CR rows join without a final terminator, so the last name is read with no
        // line end after it.
        QTest::newRow("UTF-16LE, LF ends")
            << utf16(simplified.join("\n"), false) << gb << simplified;
        QTest::newRow("UTF-16BE, CR ends")
            << utf16(simplified.join("\r"), true) << gb << simplified;
        const QStringList gbNames{"张三", "", "欧阳娜娜"};
        QTest::newRow("GB18030 on a Chinese desktop")
            << encoded(gbNames, "GB18030") << gb << gbNames;
        const QStringList traditional{"劉德華", "", "陳奕迅"};
        QTest::newRow("Big5 on a Traditional Chinese desktop")
            << encoded(traditional, "Big5") << QByteArray("Big5") << traditional;
        const QStringList hongKong{"劉德華", "陳奕迅", "𨋢"};
        QTest::newRow("Big5-HKSCS in Hong Kong")
            << encoded(hongKong, "Big5-HKSCS") << QByteArray("Big5-HKSCS") << hongKong;
        const QStringList japanese{"山田太郎", "", "ソニー"};
        QTest::newRow("Shift_JIS on a Japanese desktop")
            << encoded(japanese, "Shift_JIS") << QByteArray("Shift_JIS") << japanese;
        const QStringList korean{"김민준", "", "이서연"};
        QTest::newRow("EUC-KR on a Korean desktop")
            << encoded(korean, "EUC-KR") << QByteArray("EUC-KR") << korean;
        // A file that decodes as UTF-8 is read as UTF-8, whatever legacy code page is passed.
        QTest::newRow("UTF-8 on a Japanese desktop is still UTF-8")
            << lines.toUtf8() << QByteArray("Shift_JIS") << simplified;
        // A code page name with no decoder falls back to GB18030, as the expected names show.
        QTest::newRow("an unknown code page reads as GB18030")
            << encoded(gbNames, "GB18030") << QByteArray("no-such-code-page") << gbNames;
    }
    void sameNamesInEveryEncoding() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, legacy);
        QFETCH(QStringList, names);
        // A null array means encoded() found no encoder for the row's code page; either way the
        // row is skipped rather than failed.
        if (bytes.isNull() || !quorlin::test::readsCodePage(bytes, legacy)) {
            QSKIP(quorlin::test::kNoSuchCodePage);
        }
        const QString path = write(bytes);
        QCOMPARE(namelist::readLines(path, legacy), names);
        // countNames takes no code page, so the count must not depend on which encoding the list
        // is in.
        QCOMPARE(namelist::countNames(path), static_cast<qint16>(names.size()));
        for (qsizetype index = 0; index < names.size(); ++index) {
            QCOMPARE(namelist::lineInBytes(bytes, index, legacy).line,
                     std::optional<QString>(names.at(index)));
            // lineAtNumber counts from 1 while lineInBytes indexes from 0, hence index + 1, passed
            // as a double.
            QCOMPARE(namelist::lineAtNumber(path, double(index + 1), legacy),
                     std::optional<QString>(names.at(index)));
        }
    }

    // Only the language and territory decide the result: "zh_TW.Big5@x" maps like "zh_TW.UTF-8",
    // and English, the C locale and the empty string all give GB18030.
    void legacyEncodingForLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("encoding");
        QTest::newRow("mainland China") << "zh_CN.UTF-8" << QByteArray("GB18030");
        QTest::newRow("Singapore") << "zh_SG.UTF-8" << QByteArray("GB18030");
        QTest::newRow("Taiwan") << "zh_TW.UTF-8" << QByteArray("Big5");
        QTest::newRow("Taiwan, a codeset and a modifier") << "zh_TW.Big5@x" << QByteArray("Big5");
        QTest::newRow("Macao") << "zh_MO" << QByteArray("Big5");
        QTest::newRow("Hong Kong") << "zh_HK.UTF-8" << QByteArray("Big5-HKSCS");
        QTest::newRow("Japan") << "ja_JP.UTF-8" << QByteArray("Shift_JIS");
        QTest::newRow("Korea") << "ko_KR.UTF-8" << QByteArray("EUC-KR");
        QTest::newRow("English") << "en_US.UTF-8" << QByteArray("GB18030");
        QTest::newRow("the C locale") << "C" << QByteArray("GB18030");
        QTest::newRow("no locale at all") << "" << QByteArray("GB18030");
    }
    void legacyEncodingForLocale() {
        QFETCH(QString, locale);
        QFETCH(QByteArray, encoding);
        QCOMPARE(namelist::legacyEncodingForLocale(locale), encoding);
    }

    // Against the lines "one", "two", "" and "four": lineAtPosition takes a 0-based position and
    // lineAtNumber a 1-based number, so 1.0 gives "two" from the first and "one" from the second.
    // Fractional, negative, NaN and huge numbers match nothing, and 4.0 is past the end as a
    // position but the last line as a number.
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

    // The second write replaces the file between two calls with the same path, and the free
    // function must return the new line, so it keeps no copy of the file between calls.
    void everyPassRereadsTheFile() {
        const QString path = write("a\n");
        QCOMPARE(namelist::lineAtNumber(path, 1), std::optional<QString>("a"));
        write("b\n");
        QCOMPARE(namelist::lineAtNumber(path, 1), std::optional<QString>("b"));
    }

    // The roll's cache over a list it has read once: every change made after the read shows
    // at the next pass, as it does where each pass reads the file. "settled" rows let the
    // file's stamp grow older than the cache's settling time before the first pass, so that
    // the cache keeps what it read; the other row changes the file at once, at the same size,
    // with the settling time the roll uses: on a file system that keeps coarse times, only
    // that settling time tells the two files apart.
    void listCacheSeesEveryChange_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<QString>("line");  // the first line after the change
        QTest::addColumn<int>("error");     // or the error it raises, else -1
        // -1 marks a row that expects a line rather than an error.
        const int none = -1;
        QTest::newRow("rewritten at once, at the same size") << "rewrite" << false << "b" << none;
        QTest::newRow("rewritten at the same size") << "rewrite" << true << "b" << none;
        QTest::newRow("a line added") << "grow" << true << "b" << none;
        QTest::newRow("saved the way editors save") << "save" << true << "b" << none;
        QTest::newRow("removed") << "remove" << true << "" << int(QuorlinError::Kind::FileNotFound);
        QTest::newRow("a folder in its place")
            << "directory" << true << "" << int(QuorlinError::Kind::FileOpen);
        QTest::newRow("past the line limit")
            << "overflow" << true << "" << int(QuorlinError::Kind::Overflow);
#ifdef Q_OS_UNIX
        // As cp -p and tar do: only the time of the attributes' change tells.
        QTest::newRow("rewritten, its old time put back")
            << "rewrite, old time" << true << "b" << none;
        QTest::newRow("a link to another list in its place") << "link" << true << "b" << none;
#endif
    }
    void listCacheSeesEveryChange() {
        QFETCH(QString, change);
        QFETCH(bool, settled);
        QFETCH(QString, line);
        QFETCH(int, error);
        // Coarser than any clock tick of the file systems tests run on (a few milliseconds).
        constexpr qint64 kTestSettledNs = 50'000'000;
        const QString path = write("a\n");
        // Settled rows use the short test time so that the wait stays brief; the other row uses
        // the roll's own kSettledNs.
        namelist::ListCache cache(settled ? kTestSettledNs : namelist::ListCache::kSettledNs);
        if (settled) {
            // Windows stamps no file, and there every pass reads it.
            QVERIFY(QTest::qWaitFor([&path] {
                // The wait ends once the later of the modified and changed stamps, in nanoseconds
                // since the epoch, is more than twice the settling time old, so the cache will
                // keep what it reads; with no stamp at all the wait ends at once.
                const auto stamp = quorlin::regularFileStamp(path);
                const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count();
                return !stamp ||
                       std::max(stamp->modifiedNs, stamp->changedNs) < now - 2 * kTestSettledNs;
            }));
        }
        // Both lookups read "a" before the change, so the cache holds the old list; the number
        // form and the position form reach the same line.
        QCOMPARE(cache.lineAtNumber(path, 1), std::optional<QString>("a"));
        QCOMPARE(cache.lineAtPosition(path, 0), std::optional<QString>("a"));

        if (change == "rewrite") {
            write("b\n");
#ifdef Q_OS_UNIX
        } else if (change == "rewrite, old time") {
            struct stat before {};
            QVERIFY(::stat(QFile::encodeName(path).constData(), &before) == 0);
            write("b\n");
            // UTIME_OMIT leaves the access time alone and the old modification time is put back,
            // so only the time of the attributes' change moves.
            const struct timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
            QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0);
#endif
        } else if (change == "grow") {
            write("b\nc\n");
        } else if (change == "save") {
            // QSaveFile writes a new file and renames it over the list on commit, so the path
            // names another file afterwards.
            QSaveFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("b\n");
            QVERIFY(file.commit());
        } else if (change == "remove") {
            QVERIFY(QFile::remove(path));
        } else if (change == "directory") {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkdir(path));
        } else if (change == "overflow") {
            // One line past kMaxLines, so the next pass must raise Overflow.
            write(QByteArray("b\n").repeated(namelist::kMaxLines + 1));
        } else if (change == "link") {
            // other.txt holds "b\n", the same two bytes as the old list's "a\n", so after the link
            // the path reaches a different file of the same size.
            const QString other = m_dir.filePath(QStringLiteral("other.txt"));
            QFile file(other);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("b\n") == 2);
            file.close();
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::link(other, path));
        }

        // The first pass must see the change, and the second must give the same answer again,
        // neither going back to the old line nor losing the error.
        for (int pass = 0; pass < 2; ++pass) {
            try {
                // A line returned where an error was expected fails at QCOMPARE(error, -1); a
                // raised error must be of the row's kind.
                QCOMPARE(cache.lineAtNumber(path, 1), std::optional<QString>(line));
                QCOMPARE(error, -1);
            } catch (const QuorlinError &raised) {
                QCOMPARE(int(raised.kind()), error);
            }
        }
    }

    void lineLimit_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("overflows");
        // 32767 is the largest qint16, the type countNames returns, so that many lines are allowed
        // and one more overflows.
        QTest::newRow("32767 lines") << 32767 << false;
        QTest::newRow("32768 lines") << 32768 << true;
    }
    void lineLimit() {
        QFETCH(int, lines);
        QFETCH(bool, overflows);
        const QString path = write(QByteArray("n\n").repeated(lines));
        if (!overflows) {
            QCOMPARE(namelist::countNames(path), static_cast<qint16>(lines));
            // At the limit the last number still reaches the last line.
            QCOMPARE(namelist::lineAtNumber(path, lines), std::optional<QString>("n"));
            return;
        }
        // Each reader must raise Overflow on its own; lineAtPosition and lineAtNumber must raise
        // it even when asked only for the first line.
        for (const auto &pass : {std::function<void()>([&] { namelist::countNames(path); }),
                                 std::function<void()>([&] { namelist::lineAtPosition(path, 0); }),
                                 std::function<void()>([&] { namelist::lineAtNumber(path, 1); })}) {
            try {
                pass();
                QFAIL("no overflow");
            } catch (const QuorlinError &error) {
                QCOMPARE(error.kind(), QuorlinError::Kind::Overflow);
                // The report gives the limit and the list's absolute path in native separators.
                QVERIFY(error.reportText().contains(QStringLiteral("32767")));
                QVERIFY(error.reportText().contains(
                    QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
            }
        }
    }

    void openErrors_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("expected");
        QTest::newRow("missing file") << "missing" << int(QuorlinError::Kind::FileNotFound);
        QTest::newRow("directory") << "directory" << int(QuorlinError::Kind::FileOpen);
#ifdef Q_OS_UNIX
        // On Windows a link Qt makes is a shortcut file, which is a file like any other.
        QTest::newRow("dangling link") << "dangling" << int(QuorlinError::Kind::FileNotFound);
        QTest::newRow("character device") << "device" << int(QuorlinError::Kind::FileOpen);
        QTest::newRow("FIFO") << "fifo" << int(QuorlinError::Kind::FileOpen);
#endif
    }
    // Every path but "missing" is first made by makeNonList under the row's name; the missing row
    // uses a path that never exists.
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
            QVERIFY2(error.reportText().contains(
                         QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())),
                     qPrintable(error.reportText()));
        }
    }
};

QTEST_GUILESS_MAIN(tst_NameList)
#include "tst_namelist.moc"
