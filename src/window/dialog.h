#pragma once

#include "window/formwindow.h"

#include <QPoint>

#include <memory>

namespace Ui {
class Dialog;
}

namespace quorlin {

class Platform;

/// The title dialog. OKButton applies the typed title and stays open; CancelButton hides.
/// It has no default and no cancel button: Enter and Esc in Text1 press nothing.
class Dialog : public FormWindow {
    Q_OBJECT

public:
    explicit Dialog(Platform &platform, QWidget *parent = nullptr);
    ~Dialog() override;

signals:
    /// OKButton: the main window's caption becomes this text, unchanged.
    void titleApplied(const QString &title);

private:
    Platform &m_platform;
    std::unique_ptr<Ui::Dialog> m_ui;
};

/// Where the dialog's client area stands on the screen: it is not centred.
inline constexpr QPoint kDialogClientPosition{184, 250};

}  // namespace quorlin
