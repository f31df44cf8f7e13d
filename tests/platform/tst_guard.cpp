/*
 * Drives quorlin::guarded with handlers that throw the program's own error, std::bad_alloc, a
 * standard exception or a plain int, and with one that returns normally, then reads the
 * FakePlatform's recorded fatal errors. Each data row pairs a handler with the error kind and a
 * fragment of report text it must produce. For a throwing handler, guarded must return false and
 * record exactly one error, and the report must never say that something could not be opened.
 */
#include "platform/guard.h"

#include "fakeplatform.h"

#include <QTest>

#include <functional>
#include <new>
#include <stdexcept>

using quorlin::QuorlinError;
using quorlin::test::FakePlatform;

// Registers the handler type so it can travel through a QTest data column and be read back by
// QFETCH.
Q_DECLARE_METATYPE(std::function<void()>)

// Whatever a handler throws ends in exactly one standard error report of a fitting kind, and
// nothing reaches the caller, which stands for Qt's own frames.
class tst_Guard : public QObject {
    Q_OBJECT

private slots:
    void everyFailureIsReported_data() {
        QTest::addColumn<std::function<void()>>("handler");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("words");
        QTest::newRow("the program's own error keeps its kind")
            << std::function<void()>([] { throw QuorlinError::typeMismatch("x"); })
            << int(QuorlinError::Kind::TypeMismatch) << "\"x\" is not a number";
        QTest::newRow("out of memory is not a file error")
            << std::function<void()>([] { throw std::bad_alloc(); })
            << int(QuorlinError::Kind::OutOfMemory) << "ran out of memory";
        QTest::newRow("any standard exception, with what it says")
            << std::function<void()>([] { throw std::runtime_error("disk on fire"); })
            << int(QuorlinError::Kind::Unexpected) << "(disk on fire)";
        // An int carries no message of its own, so this row expects only fixed wording in
        // parentheses.
        QTest::newRow("something that is no exception at all")
            << std::function<void()>([] { throw 42; }) << int(QuorlinError::Kind::Unexpected)
            << "(unknown exception)";
    }
    void everyFailureIsReported() {
        QFETCH(std::function<void()>, handler);
        QFETCH(int, kind);
        QFETCH(QString, words);
        FakePlatform platform;
        QVERIFY(!quorlin::guarded(platform, handler));
        QCOMPARE(platform.fatalErrors.size(), 1);
        QCOMPARE(int(platform.fatalErrors.first().kind()), kind);
        const QString text = platform.fatalErrors.first().reportText();
        QVERIFY2(text.contains(words), qPrintable(text));
        // Checks that no failure is reported as a file that failed to open, whatever its real
        // kind.
        QVERIFY2(!text.contains("could not be opened"), qPrintable(text));
    }

    void aHandlerThatSucceedsReportsNothing() {
        FakePlatform platform;
        int runs = 0;
        QVERIFY(quorlin::guarded(platform, [&runs] { ++runs; }));
        QCOMPARE(runs, 1);
        QVERIFY(platform.fatalErrors.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_Guard)
#include "tst_guard.moc"
