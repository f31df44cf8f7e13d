#include "core/standin.h"

namespace quorlin {

std::optional<StandIn> standInFor(const QRect &frame, const QRect &desktop) {
    if (desktop.contains(frame)) {
        return std::nullopt;
    }
    const QRect strip = frame.intersected(desktop);
    if (strip.isEmpty()) {
        // Nothing of it is left to show; an empty rectangle keeps no place of its own.
        return StandIn{};
    }
    return StandIn{strip, strip.topLeft() - frame.topLeft()};
}

}  // namespace quorlin
