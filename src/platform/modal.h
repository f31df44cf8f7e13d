#pragma once

class QWidget;

namespace quorlin {

/// Shows a window application-modal with no owner and waits in a nested event loop, in
/// which timers keep ticking, until the window is hidden or destroyed.
void runModal(QWidget &window);

}  // namespace quorlin
