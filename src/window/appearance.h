#pragma once

#include <QFont>

class QWidget;

namespace quorlin {

/// The designed face "宋体" at a size, weight 400. Where it is missing the CJK serif faces
/// that the set-up installs stand in, so Chinese text never shows as boxes.
QFont designFont(qreal pointSize);

/// Places a top-level window so that its client area is centred on the primary screen.
void centreOnScreen(QWidget &window);

}  // namespace quorlin
