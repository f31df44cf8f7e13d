#pragma once

#include <QWidget>

namespace quorlin {

/// A window of the program's own that is loaded once and unloaded by the window system:
/// closed by its close control or keystroke, it says so through unloaded() and deletes
/// itself, so that WindowInstance loads a fresh one on the next reference. Hiding keeps it.
/// The first time it is shown after loading, the focus goes to the control that comes first
/// in its designed tab order.
class FormWindow : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    /// The control with the lowest tab index. The focus chain is a ring with no start of
    /// its own, so the window has to be told.
    void setFirstFocus(QWidget *control) { m_firstFocus = control; }

signals:
    /// Closed by the window system: the window is going away and must not be referred to.
    void unloaded();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *m_firstFocus = nullptr;
    bool m_shownSinceLoad = false;
};

}  // namespace quorlin
