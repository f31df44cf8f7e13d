#pragma once

#include <QMenu>

namespace quorlin {

/// A popup menu whose items answer the left mouse button only, as a menu tracked for the left
/// button does: a right click on an item, easily made by the same hand that opened the menu
/// with a right click, chooses nothing. The keyboard still chooses.
class PopupMenu final : public QMenu {
    Q_OBJECT

public:
    using QMenu::QMenu;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

}  // namespace quorlin
