#pragma once

#include "core/standin.h"

#include <QImage>
#include <QWidget>

namespace quorlin {

/// The stand-in for the main window while it is docked out of sight: a window outside the
/// window manager's care, which it therefore neither keeps on the screen nor decorates,
/// focuses or lists, showing the part of the main window's picture that the docking step
/// leaves on the screen. A click on it is taken and does nothing: it neither reaches
/// the window below nor brings the main window back.
class DockStrip final : public QWidget {
    Q_OBJECT

public:
    DockStrip();

    /// Shows that part of the picture, or nothing when the part is empty, above every
    /// other window. Once the strip has been closed it stays closed.
    void showPart(const QImage &picture, const StandIn &part);

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QImage m_picture;
    QPoint m_source;
    bool m_closed = false;
};

}  // namespace quorlin
