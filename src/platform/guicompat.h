#pragma once

// What Qt Gui and Qt Widgets do differently in Qt 5.15, which the compatible Windows build
// uses, from Qt 6, which the code is written against: each difference once. Qt Core's are
// in core/qtcompat.h.

#include <QMouseEvent>
#include <QtGlobal>

namespace quorlin {

/// Where on the screen the mouse event happened, in device-independent pixels.
inline QPointF globalPositionOf(const QMouseEvent &event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event.globalPosition();
#else
    return event.screenPos();
#endif
}

}  // namespace quorlin
