#pragma once

// What Qt Test of Qt 5.15, which the compatible Windows build's tests use, lacks of the
// Qt 6 the tests are written against; each once. The program's own differences are in
// core/qtcompat.h and platform/guicompat.h.

#include <QTest>
#include <QtGlobal>

#if QT_VERSION < QT_VERSION_CHECK(6, 3, 0)
#define QVERIFY_THROWS_EXCEPTION(exceptiontype, ...) \
    QVERIFY_EXCEPTION_THROWN((__VA_ARGS__), exceptiontype)
#endif

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
// Qt 6 knows its own enums as data for test rows by itself.
Q_DECLARE_METATYPE(Qt::MouseButton)
#endif
