// Lists and texts from the wild, each taken through the real windows: the load's count,
// a roll tick, the stop, and the preset window's list. Every row ends either in the names
// shown exactly as written or in the standard error report naming the problem.
#include "core/draw.h"
#include "core/keycommands.h"
#include "core/namelist.h"
#include "window/form1.h"
#include "window/form2.h"
#include "windowtest.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QTest>

#include <optional>

using quorlin::badLuckText;
using quorlin::form1;
using quorlin::KeyCommands;
namespace namelist = quorlin::namelist;
using quorlin::QuorlinError;
using quorlin::test::accessSequence;
using quorlin::test::clickPick;
using quorlin::test::items;
using quorlin::test::makeNonList;
using quorlin::test::rollTick;

// Lets an optional error kind be a QTest data column. An empty optional means the row expects no
// report at all.
Q_DECLARE_METATYPE(std::optional<QuorlinError::Kind>)

namespace {

using MaybeKind = std::optional<QuorlinError::Kind>;

// names.value(0, kReady) falls back to this text, so it is what a tick drawing 0 must show when
// the list has no names.
const QString kReady = QStringLiteral("准备点名");

// The value that makes the next roll tick draw `number` out of 0 .. nameCount.
float randomFor(int number, int nameCount) {
    // Cuts 0..1 into nameCount + 1 equal slices and takes the middle of the number's slice. For
    // number 1 of 3 names, 1.5 / 4 = 0.375, which lies within 0.25..0.5.
    return static_cast<float>((number + 0.5) / (nameCount + 1.0));
}

// Builds the rows the preset window must list: the 1-based number, two spaces, then the name
// exactly as written.
QStringList numbered(const QStringList &names) {
    QStringList items;
    for (qsizetype i = 0; i < names.size(); ++i) {
        items << QString::number(i + 1) + QLatin1String("  ") + names.at(i);
    }
    return items;
}

// Writes count lines "n1" .. "nN", each ended by CR LF. 32767 of them is the longest list the rows
// load, and 32768 is the list refused with Overflow.
QByteArray numberedNames(int count) {
    QByteArray bytes;
    for (int i = 1; i <= count; ++i) {
        bytes += "n" + QByteArray::number(i) + "\r\n";
    }
    return bytes;
}

// The same names as numberedNames writes, without their line ends, as decoding must give them
// back.
QStringList numberedNameList(int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i) {
        names << QStringLiteral("n%1").arg(i);
    }
    return names;
}

// Ways of spoiling the list at a moment the program does not expect.
enum class Spoil { Delete, Truncate, Longer, Shorter, Directory, Fifo, Unreadable };

}  // namespace

// Lets the spoiling method be a data column.
Q_DECLARE_METATYPE(Spoil)

class tst_Hostile : public quorlin::test::WindowTest {
    Q_OBJECT

private:
    // A tick that draws `number`, then what the name label shows.
    QString tickTo(int number) {
        // Queues exactly one random value, sized from the count the form loaded, not from the
        // list's current length. The rows whose list changes after loading depend on this.
        platform().randoms = {randomFor(number, window().nameCount())};
        rollTick(window());
        return label2()->text();
    }

    // True only if exactly one fatal error was raised, of the given kind, and its report names the
    // list's absolute path in native separators. A second report, or a report without the path,
    // fails.
    bool reported(QuorlinError::Kind kind) {
        const auto &errors = platform().fatalErrors;
        return errors.size() == 1 && errors.first().kind() == kind &&
               errors.first().reportText().contains(
                   QDir::toNativeSeparators(QFileInfo(dir().path()).absoluteFilePath()));
    }

    // Changes the list after it was loaded. Delete, Directory and Fifo remove the file first so
    // that something else can take its path; Unreadable leaves the owner write permission and
    // nothing else.
    void spoil(Spoil how) {
        const QString path = dir().path();
        switch (how) {
            case Spoil::Delete:
                QVERIFY(QFile::remove(path));
                break;
            case Spoil::Truncate:
                // Writing no bytes leaves a file of zero length at the same path.
                QVERIFY(dir().write(QByteArray()));
                break;
            case Spoil::Longer:
                // Six lines, twice as many as the three the form loaded.
                QVERIFY(dir().write("x1\nx2\nx3\nx4\nx5\nx6\n"));
                break;
            case Spoil::Shorter:
                QVERIFY(dir().write("y1\n"));
                break;
            case Spoil::Directory:
                QVERIFY(QFile::remove(path));
                QVERIFY(makeNonList(path, QStringLiteral("directory")));
                break;
            case Spoil::Fifo:
                QVERIFY(QFile::remove(path));
                QVERIFY(makeNonList(path, QStringLiteral("fifo")));
                break;
            case Spoil::Unreadable:
                QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
                break;
        }
    }

private slots:
    // Every line of the list, as the windows must show it. A roll tick that draws 0 shows
    // the first line, the stop on the last number shows the last line, and the preset
    // window lists them all.
    void listsAreShownAsWritten_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("only line ends") << QByteArray("\r\n\n\r") << QStringList{"", "", ""};
        QTest::newRow("CR only") << QByteArray("甲\r乙\r") << QStringList{"甲", "乙"};
        QTest::newRow("LF only") << QByteArray("甲\n乙\n") << QStringList{"甲", "乙"};
        QTest::newRow("mixed ends, no final one")
            << QByteArray("甲\r\n乙\r丙\n丁") << QStringList{"甲", "乙", "丙", "丁"};
        QTest::newRow("BOM with names")
            << QByteArray("\xEF\xBB\xBF甲\r\n乙\r\n") << QStringList{"甲", "乙"};
        QTest::newRow("BOM alone") << QByteArray("\xEF\xBB\xBF") << QStringList{};
        QTest::newRow("BOM and a line end") << QByteArray("\xEF\xBB\xBF\r\n") << QStringList{""};
        // 张三 in two-byte GB18030, then U+20000 and U+1F600 in four-byte sequences.
        QTest::newRow("GB18030 with four-byte sequences")
            << QByteArray("\xD5\xC5\xC8\xFD\r\n\x95\x32\x82\x36\r\n\x94\x39\xFC\x36\r\n")
            << QStringList{"张三", QString::fromUcs4(U"\U00020000"),
                           QString::fromUcs4(U"\U0001F600")};
        // A lone continuation byte is not UTF-8, so the file is GB18030, where 0x80 and a
        // cut-off lead byte are damage shown as U+FFFD.
        QTest::newRow("invalid UTF-8 and GB18030")
            << QByteArray("\xD5\xC5\x80\r\nB\xC8") << QStringList{"张\uFFFD", "B\uFFFD"};
        QTest::newRow("BOM then invalid UTF-8")
            << QByteArray("\xEF\xBB\xBF张\xFF\n") << QStringList{"张\uFFFD"};
        QTest::newRow("NUL inside a name")
            << QByteArray("A\0B\nC\n", 6) << QStringList{QString::fromUtf8("A\0B", 3), "C"};
        QTest::newRow("HTML markup") << QByteArray("<b>Li</b>\n<img src=x>&amp;\n")
                                     << QStringList{"<b>Li</b>", "<img src=x>&amp;"};
        QTest::newRow("right-to-left marks")
            << QByteArray("\u200F\u05D3\u05E0\u05D4\n\u202Eabc\n")
            << QStringList{QString::fromUtf8("\u200F\u05D3\u05E0\u05D4"),
                           QString::fromUtf8("\u202Eabc")};
        QTest::newRow("combining characters")
            << QByteArray("e\u0301\u0323\nZ\u0336\u0336\u0336\n")
            << QStringList{QString::fromUtf8("e\u0301\u0323"),
                           QString::fromUtf8("Z\u0336\u0336\u0336")};
        QTest::newRow("a 1 MB single line")
            << QByteArray(1 << 20, 'w') << QStringList{QString(1 << 20, 'w')};
        QTest::newRow("32767 lines") << numberedNames(32767) << numberedNameList(32767);
    }
    void listsAreShownAsWritten() {
        QFETCH(QByteArray, list);
        QFETCH(QStringList, names);
        // A row in a code page this platform cannot decode is skipped, not failed.
        if (!quorlin::test::readsCodePage(list, platform().legacy)) {
            QSKIP(quorlin::test::kNoSuchCodePage);
        }
        form1 &w = loaded(list);
        // nameCount is a qint16, so the expected size is cast to match for QCOMPARE.
        QCOMPARE(w.nameCount(), qint16(names.size()));
        clickPick(w);
        // clickPick has started the roll, so a tick drawing 0 must show the first name.
        QCOMPARE(tickTo(0), names.value(0, kReady));
        // Plain text makes markup in a name show as written instead of rendered; the HTML row
        // depends on this.
        QVERIFY(label2()->textFormat() == Qt::PlainText);
        // The stop counts from 1, so stopping after a tick that drew nameCount must show the last
        // name, or the bad-luck text when there are no names.
        tickTo(w.nameCount());
        clickPick(w);
        QCOMPARE(label2()->text(), names.isEmpty() ? badLuckText() : names.last());
        type(accessSequence());
        QVERIFY(w.loadedForm2() != nullptr);
        // The preset window lists every name behind its number, in file order.
        QCOMPARE(items(*list1()), numbered(names));
        QVERIFY(platform().fatalErrors.isEmpty());
    }

    void listsTheProgramRefuses_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("kind");
        QTest::newRow("32768 lines") << "32768 lines" << int(QuorlinError::Kind::Overflow);
        // Empty lines count as names, so a million of them overflows rather than being read as an
        // empty list.
        QTest::newRow("a million empty lines") << "million" << int(QuorlinError::Kind::Overflow);
        QTest::newRow("one byte over the size limit")
            << "over" << int(QuorlinError::Kind::TooLarge);
        QTest::newRow("a 200 MB file") << "200 MB" << int(QuorlinError::Kind::TooLarge);
        QTest::newRow("no list") << "missing" << int(QuorlinError::Kind::FileNotFound);
        QTest::newRow("directory") << "directory" << int(QuorlinError::Kind::FileOpen);
#ifdef Q_OS_UNIX
        // On Windows a link Qt makes is a shortcut file, which is a file like any other.
        QTest::newRow("dangling link") << "dangling" << int(QuorlinError::Kind::FileNotFound);
        QTest::newRow("FIFO") << "fifo" << int(QuorlinError::Kind::FileOpen);
        QTest::newRow("character device") << "device" << int(QuorlinError::Kind::FileOpen);
        QTest::newRow("no read permission") << "unreadable" << int(QuorlinError::Kind::FileOpen);
#endif
    }
    void listsTheProgramRefuses() {
        QFETCH(QString, place);
        QFETCH(int, kind);
        const QString path = dir().path();
        if (place == "32768 lines") {
            QVERIFY(dir().write(numberedNames(32768)));
        } else if (place == "million") {
            QVERIFY(dir().write(QByteArray(1000000, '\n')));
        } else if (place == "over" || place == "200 MB") {
            // Sparse: the size is what counts, not the disk it would take.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // "over" is one byte past kMaxListBytes; "200 MB" is 200 << 20 bytes.
            QVERIFY(file.resize(place == "over" ? namelist::kMaxListBytes + 1 : 200 << 20));
        } else if (place != "missing" && place != "unreadable") {
            QVERIFY(makeNonList(path, place));
        } else if (place == "unreadable") {
            QVERIFY(dir().write("甲\n"));
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
            // If the file still opens, this user ignores permissions, and the FileOpen case cannot
            // arise.
            if (QFile(path).open(QIODevice::ReadOnly)) {
                QSKIP("this user reads files without read permission");
            }
        }
        form1 w(platform());
        // A fresh form on the same platform must refuse the list and record the failure in
        // fatalErrors.
        QVERIFY(!w.load());
        // On failure the message carries the actual report, or "no report", so the log shows what
        // happened instead.
        QVERIFY2(reported(QuorlinError::Kind(kind)),
                 qPrintable(platform().fatalErrors.isEmpty()
                                ? QStringLiteral("no report")
                                : platform().fatalErrors.first().reportText()));
    }

    // The list changes between passes, as when a teacher edits it mid-lesson. A pass sees
    // the list as it is now: a name from it, or the error report when it is gone.
    void listChangesUnderARoll_data() {
        QTest::addColumn<Spoil>("how");
        QTest::addColumn<MaybeKind>("error");
        QTest::addColumn<QString>("tickShows");
        QTest::addColumn<QString>("stopShows");
        // Rows tick to 0 then stop on 1. Each pass reads the list afresh, so a replaced
        // list shows its own names; the count from the load still bounds the roll.
        QTest::newRow("deleted") << Spoil::Delete << MaybeKind(QuorlinError::Kind::FileNotFound)
                                 << "甲"
                                 << "甲";
        QTest::newRow("truncated: nothing matches, the last name stands")
            << Spoil::Truncate << MaybeKind() << "甲"
            << "甲";
        QTest::newRow("replaced by a longer list") << Spoil::Longer << MaybeKind() << "x1"
                                                   << "x1";
        QTest::newRow("replaced by a shorter list") << Spoil::Shorter << MaybeKind() << "y1"
                                                    << "y1";
        QTest::newRow("replaced by a directory")
            << Spoil::Directory << MaybeKind(QuorlinError::Kind::FileOpen) << "甲"
            << "甲";
#ifdef Q_OS_UNIX
        QTest::newRow("replaced by a FIFO")
            << Spoil::Fifo << MaybeKind(QuorlinError::Kind::FileOpen) << "甲"
            << "甲";
        QTest::newRow("made unreadable")
            << Spoil::Unreadable << MaybeKind(QuorlinError::Kind::FileOpen) << "甲"
            << "甲";
#endif
    }
    void listChangesUnderARoll() {
        QFETCH(Spoil, how);
        QFETCH(MaybeKind, error);
        QFETCH(QString, tickShows);
        QFETCH(QString, stopShows);
        form1 &w = loaded("甲\n乙\n丙\n");
        clickPick(w);
        QCOMPARE(tickTo(0), QStringLiteral("甲"));
        // The list changes between two ticks of a roll that has already started.
        spoil(how);
        if (how == Spoil::Unreadable && QFile(dir().path()).open(QIODevice::ReadOnly)) {
            QSKIP("this user reads files without read permission");
        }
        // The tick after the change.
        QCOMPARE(tickTo(0), tickShows);
        // A reporting row ends here: a stop after a fatal report has nothing to check.
        if (error) {
            QVERIFY(reported(*error));
            return;
        }
        // Tick 1 then stop, which shows the first line again because the stop counts from 1. For
        // the truncated list nothing matches, so the earlier name stays on the label.
        tickTo(1);
        clickPick(w);
        QCOMPARE(label2()->text(), stopShows);
        QVERIFY(platform().fatalErrors.isEmpty());
    }

    void listChangesBeforeThePresetWindowLoads_data() {
        QTest::addColumn<Spoil>("how");
        QTest::addColumn<MaybeKind>("error");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("deleted") << Spoil::Delete << MaybeKind(QuorlinError::Kind::FileNotFound)
                                 << QStringList{};
        QTest::newRow("truncated") << Spoil::Truncate << MaybeKind() << QStringList{};
        QTest::newRow("replaced by a longer list")
            << Spoil::Longer << MaybeKind() << QStringList{"x1", "x2", "x3", "x4", "x5", "x6"};
        QTest::newRow("replaced by a shorter list")
            << Spoil::Shorter << MaybeKind() << QStringList{"y1"};
        QTest::newRow("replaced by a directory")
            << Spoil::Directory << MaybeKind(QuorlinError::Kind::FileOpen) << QStringList{};
#ifdef Q_OS_UNIX
        QTest::newRow("replaced by a FIFO")
            << Spoil::Fifo << MaybeKind(QuorlinError::Kind::FileOpen) << QStringList{};
        QTest::newRow("made unreadable")
            << Spoil::Unreadable << MaybeKind(QuorlinError::Kind::FileOpen) << QStringList{};
#endif
    }
    void listChangesBeforeThePresetWindowLoads() {
        QFETCH(Spoil, how);
        QFETCH(MaybeKind, error);
        QFETCH(QStringList, listed);
        form1 &w = loaded("甲\n乙\n丙\n");
        clickPick(w);
        // The list is spoiled after the roll starts but before the preset window exists, so that
        // window's load sees the changed list.
        spoil(how);
        if (how == Spoil::Unreadable && QFile(dir().path()).open(QIODevice::ReadOnly)) {
            QSKIP("this user reads files without read permission");
        }
        type(accessSequence());
        if (error) {
            QVERIFY(reported(*error));
            // After a report, the preset window must not be created at all.
            QVERIFY(w.loadedForm2() == nullptr);
            return;
        }
        QVERIFY(w.loadedForm2() != nullptr);
        // The preset window lists the file as it is now, so the longer list shows all six names
        // although the load counted three.
        QCOMPARE(items(*list1()), numbered(listed));
        QVERIFY(platform().fatalErrors.isEmpty());
    }
};

// QTEST_MAIN rather than the GUI-less form, because these rows drive real windows.
QTEST_MAIN(tst_Hostile)
#include "tst_hostile.moc"
