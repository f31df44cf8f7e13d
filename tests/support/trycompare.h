#pragma once

#include <QTest>

/// QTRY_COMPARE for every Qt we build with. Qt 6.8's QTRY_ macros turn their timeout into an
/// int inside the test's own function, a narrowing that -Wconversion rejects in every test
/// that uses them. This waits the same five seconds, handling events, until the two compare
/// equal, then compares them as QCOMPARE does, whose message says how they still differ.
#define QUORLIN_TRY_COMPARE(actual, expected)                                       \
    do {                                                                            \
        static_cast<void>(QTest::qWaitFor([&] { return (actual) == (expected); })); \
        QCOMPARE(actual, expected);                                                 \
    } while (false)
