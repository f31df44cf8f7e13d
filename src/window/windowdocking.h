#pragma once

#include "core/docking.h"

#include <QRect>

class QWidget;

namespace quorlin {

class Platform;

/// The docking step's view of a real window: its frame geometry in twips, the cursor and
/// the primary screen through the platform.
class WindowDocking final : public DockingHost {
public:
    WindowDocking(QWidget &window, Platform &platform);

    QPoint cursorPosition() override;
    float left() override;
    float top() override;
    float width() override;
    float height() override;
    void setLeft(float twips) override;
    void setTop(float twips) override;
    float screenWidth() override;

private:
    QRect frame() const;

    QWidget &m_window;
    Platform &m_platform;
};

}  // namespace quorlin
