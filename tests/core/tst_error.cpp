/*
 * Checks the text a QuorlinError gives the user. One table builds an error of each kind with the
 * same path and detail, then checks that the report has words naming the kind and that what()
 * returns the same report as UTF-8. Two tests make a temporary directory current, ask fileNotFound
 * for a relative list name and restore the previous directory. They then check that the report
 * names the absolute folder and file with native separators, and says what to save where. The last
 * test deletes the current folder before the report is built and is skipped on Windows.
 */
#include "core/error.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using quorlin::QuorlinError;

class tst_Error : public QObject {
    Q_OBJECT

private slots:
    void reportNamesTheKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("words");
        QTest::newRow("not found") << int(QuorlinError::Kind::FileNotFound) << "not found";
        QTest::newRow("open") << int(QuorlinError::Kind::FileOpen) << "could not be opened";
        QTest::newRow("overflow") << int(QuorlinError::Kind::Overflow) << "too long";
        QTest::newRow("too large") << int(QuorlinError::Kind::TooLarge) << "too large";
        QTest::newRow("type mismatch") << int(QuorlinError::Kind::TypeMismatch) << "Type mismatch";
        QTest::newRow("automation") << int(QuorlinError::Kind::Automation) << "browser";
        QTest::newRow("out of memory") << int(QuorlinError::Kind::OutOfMemory) << "out of memory";
        QTest::newRow("unexpected, with its detail")
            << int(QuorlinError::Kind::Unexpected)
            << "unexpected error and cannot go on.\n(detail)";
    }
    void reportNamesTheKind() {
        QFETCH(int, kind);
        QFETCH(QString, words);
        // The table carries the kind as an int, which is cast back here. Only the Unexpected row
        // checks that the detail appears, on its own line in parentheses.
        const QuorlinError error(QuorlinError::Kind(kind), "/tmp/x.txt", "detail");
        QVERIFY2(error.reportText().contains(words), qPrintable(error.reportText()));
        QCOMPARE(QString::fromUtf8(error.what()), error.reportText());
    }

    // The report of a missing list is the teacher's guide to making one: it must name
    // where the program looked, as an absolute path, and what to save where.
    void missingListReport_data() {
        QTest::addColumn<QString>("folder");  // under a fresh current directory
        QTest::addColumn<QString>("name");
        QTest::newRow("list in the current directory") << ""
                                                       << "quorlin.txt";
        QTest::newRow("folder with a space and Chinese") << "三年级 二班"
                                                         << "class3a.txt";
    }
    void missingListReport() {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString previous = QDir::currentPath();
        // The report is built while the temporary directory is current. The previous directory is
        // restored before any check, so a failed check still leaves the process where it started.
        QVERIFY(QDir::setCurrent(tmp.path()));
        // The current directory as the system reports it, which resolves any link in the
        // temporary directory's path.
        const QString current = QDir::currentPath();
        // For the second row this gives "三年级 二班/class3a.txt", a relative name with a space and
        // non-ASCII characters.
        const QString given = folder.isEmpty() ? name : folder + "/" + name;
        const QString report = QuorlinError::fileNotFound(given).reportText();
        QDir::setCurrent(previous);

        const QString dir = folder.isEmpty() ? current : current + "/" + folder;
        QVERIFY2(report.contains(QDir::toNativeSeparators(dir + "/" + name)), qPrintable(report));
        QVERIFY2(report.contains("save it as \"" + name + "\""), qPrintable(report));
        QVERIFY2(report.contains("in the folder \"" + QDir::toNativeSeparators(dir) + "\""),
                 qPrintable(report));
        QVERIFY2(report.contains("one name per line"), qPrintable(report));
    }

    // The current folder deleted while the program runs: the report still names it.
    void reportAfterTheCurrentFolderWasDeleted() {
#ifdef Q_OS_WIN
        QSKIP("Windows lets no one delete a folder that is a process's current folder");
#endif
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString previous = QDir::currentPath();
        const QString folder = tmp.path() + QStringLiteral("/三年级 二班");
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(QDir::setCurrent(folder));
        // The resolved path is read while the folder still exists, and the report built after the
        // folder is deleted must still name this path.
        const QString resolved = QDir::currentPath();
        QVERIFY(QDir(folder).removeRecursively());
        const QString report =
            QuorlinError::fileNotFound(QStringLiteral("quorlin.txt")).reportText();
        QVERIFY(QDir::setCurrent(previous));

        QVERIFY2(report.contains(QDir::toNativeSeparators(resolved + "/quorlin.txt")),
                 qPrintable(report));
        QVERIFY2(report.contains("in the folder \"" + QDir::toNativeSeparators(resolved) + "\""),
                 qPrintable(report));
    }
};

QTEST_GUILESS_MAIN(tst_Error)
#include "tst_error.moc"
