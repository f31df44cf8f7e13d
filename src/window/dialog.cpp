#include "window/dialog.h"

#include "platform/guard.h"
#include "ui_dialog.h"

namespace quorlin {

Dialog::Dialog(Platform &platform, QWidget *parent)
    : FormWindow(parent), m_platform(platform), m_ui(std::make_unique<Ui::Dialog>()) {
    m_ui->setupUi(this);
    // A fixed dialog frame with a close button only, kept out of the taskbar, and above
    // the main window, which stays above everything.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(size());
    setFirstFocus(m_ui->OKButton);
    setGeometry(QRect(kDialogClientPosition, size()));

    connect(m_ui->OKButton, &QPushButton::clicked, this,
            [this] { guarded(m_platform, [this] { emit titleApplied(m_ui->Text1->text()); }); });
    connect(m_ui->CancelButton, &QPushButton::clicked, this,
            [this] { guarded(m_platform, [this] { hide(); }); });
}

Dialog::~Dialog() = default;

}  // namespace quorlin
