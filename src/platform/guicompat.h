#pragma once

// What Qt Gui and Qt Widgets do differently in Qt 5.15, which the compatible Windows build
// uses, from Qt 6, which the code is written against: each difference once. Qt Core's are
// in core/qtcompat.h.

#include <QGuiApplication>
#include <QMouseEvent>
#include <QtGlobal>

namespace quorlin {

/// Where in the widget the mouse event happened, in device-independent pixels.
inline QPointF positionOf(const QMouseEvent &event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event.position();
#else
    return event.localPos();
#endif
}

/// Where on the screen the mouse event happened, in device-independent pixels.
inline QPointF globalPositionOf(const QMouseEvent &event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event.globalPosition();
#else
    return event.screenPos();
#endif
}

/// Before the application object: Qt 6's way with display scaling, which Qt 5 has only when
/// asked. Windows are laid out in device-independent pixels at the screen's own scale,
/// 150 % included (Qt 5 would round that to 200 %), and pictures are drawn at the screen's
/// resolution rather than scaled up from a smaller one.
inline void useQt6DisplayScaling() {
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
#endif
}

}  // namespace quorlin
