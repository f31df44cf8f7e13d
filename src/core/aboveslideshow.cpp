/*
 * Picks how a window kept above others is lifted over a full-screen window, going by the window
 * manager's name, and decides which other program's full-screen window, if any, covers ours.
 */
#include "core/aboveslideshow.h"

namespace quorlin {

AboveSlideshow aboveSlideshowRule(const QString &windowManagerName) {
    // Case and surrounding spaces are ignored, so a name such as " Mutter (x11)" still matches the
    // mutter prefix.
    const QString name = windowManagerName.trimmed().toLower();
    if (name == QLatin1String("xfwm4") || name.startsWith(QLatin1String("mutter")) ||
        name == QLatin1String("gnome shell")) {
        return AboveSlideshow::kept;
    }
    if (name == QLatin1String("metacity") || name == QLatin1String("marco")) {
        return AboveSlideshow::groupUtility;
    }
    return AboveSlideshow::transient;
}

std::optional<SystemWindow> coveringSlideshow(const ActiveWindow &active, const QRect &ourFrame,
                                              std::optional<SystemWindow> current) {
    // While our own window has the keyboard, the slideshow already tracked is kept.
    if (active.ours) {
        return current;
    }
    if (active.window == 0 || !active.fullScreen || !active.frame.intersects(ourFrame)) {
        return std::nullopt;
    }
    return active.window;
}

}  // namespace quorlin
