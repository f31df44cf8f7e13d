#include "platform/windowplace.h"

#include <QWindow>

namespace quorlin {

WindowPlace windowPlaceNow(const QWindow &window) {
    // Windows tells the program of every move, whoever makes it.
    return {window.frameGeometry(), window.geometry()};
}

}  // namespace quorlin
