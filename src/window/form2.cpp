#include "window/form2.h"

#include "core/namelist.h"
#include "core/presetlists.h"
#include "platform/guard.h"
#include "platform/platform.h"
#include "ui_form2.h"
#include "window/appearance.h"

#include <QGuiApplication>
#include <QListView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace quorlin {

Form2::Form2(Platform &platform, QWidget *parent)
    : FormWindow(parent), m_platform(platform), m_ui(std::make_unique<Ui::Form2>()) {
    m_ui->setupUi(this);
    // No frame and no title bar, and no taskbar entry. It stays on top like the main
    // window: opened behind it, the modal window would block the program unseen.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(size());
    setFirstFocus(m_ui->List1);

    QPalette background = palette();
    background.setColor(QPalette::Window, m_platform.inactiveCaptionColour());
    setPalette(background);

    m_slots = {m_ui->Combo1, m_ui->Combo2, m_ui->Combo3, m_ui->Combo4, m_ui->Combo5,
               m_ui->Combo6, m_ui->Combo7, m_ui->Combo8, m_ui->Combo9};
    // The names are held once and each row's text is made when it is drawn; one model of
    // numbers serves all nine drop-down lists. Rows of one height let the views place any
    // row without measuring the ones before it, so a long list opens as fast as a short one.
    m_lines = new NumberedLines(this);
    m_ui->List1->setModel(m_lines);
    m_numbers = new Numbers(this);
    for (QComboBox *combo : m_slots) {
        combo->setModel(m_numbers);
        if (auto *view = qobject_cast<QListView *>(combo->view())) {
            view->setUniformItemSizes(true);
        }
        combo->setEditText(QString());
    }
    for (QLabel *label :
         {m_ui->Label1_0, m_ui->Label1_1, m_ui->Label1_2, m_ui->Label1_3, m_ui->Label1_4,
          m_ui->Label1_5, m_ui->Label1_6, m_ui->Label1_7, m_ui->Label1_8}) {
        label->setFont(designFont(14.25));
        label->adjustSize();
    }

    connect(m_ui->Command1, &QPushButton::clicked, this,
            [this] { guarded(m_platform, [this] { onCommand1Click(); }); });
    connect(m_ui->Command2, &QPushButton::clicked, this,
            [this] { guarded(m_platform, [this] { onCommand2Click(); }); });
    connect(m_ui->Command3, &QPushButton::clicked, this,
            [this] { guarded(m_platform, [this] { onCommand3Click(); }); });
    centreOnScreen(*this);
    fitToScreen();
}

void Form2::fitToScreen() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize designed = size();
    if (designed.width() <= area.width() && designed.height() <= area.height()) {
        return;
    }
    // A large scale factor on a small screen leaves less room than the window needs, and
    // a frameless window cannot be dragged: the designed controls go into a scroll area as
    // large as the screen allows, so that every one of them stays within reach.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    content->setFixedSize(designed);
    // Moving a control puts it at the end of the focus chain: the designed tab order is
    // taken first and laid again after.
    QList<QWidget *> tabOrder;
    for (QWidget *w = m_ui->List1; tabOrder.isEmpty() || w != m_ui->List1;
         w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus) {
            tabOrder.append(w);
        }
    }
    const QList<QWidget *> controls =
        findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *control : controls) {
        const bool hidden = control->isHidden();
        control->setParent(content);
        control->setHidden(hidden);
    }
    for (qsizetype i = 1; i < tabOrder.size(); ++i) {
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
    }
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The controls take the focus, as they do without it.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    // Room for the scroll bar beside the controls where the screen has it, so that only the
    // direction that does not fit scrolls.
    QSize fitted = designed;
    if (designed.height() > area.height()) {
        fitted.rwidth() += scroll->verticalScrollBar()->sizeHint().width();
    }
    if (designed.width() > area.width()) {
        fitted.rheight() += scroll->horizontalScrollBar()->sizeHint().height();
    }
    setFixedSize(fitted.boundedTo(area.size()));
    scroll->setGeometry(rect());
    move(std::clamp(x(), area.left(), area.right() - width() + 1),
         std::clamp(y(), area.top(), area.bottom() - height() + 1));
}

Form2::~Form2() = default;

void Form2::load() {
    // The window's own list path, formed at every load apart from the main window's.
    const QString listPath = namelist::listPathFor(m_platform.executableBaseName());
    namelist::ListText list = namelist::readText(listPath, m_platform.legacyEncoding());
    m_numbers->setCount(static_cast<int>(list.lines.size()));
    m_lines->setLines(std::move(list));
    for (QComboBox *combo : m_slots) {
        // Filling the list must not pick an item: every slot starts empty.
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
}

QString Form2::slotText(int n) const {
    return slot(n)->currentText();
}

QComboBox *Form2::slot(int n) const {
    return m_slots.at(static_cast<std::size_t>(n - 1));
}

QString Form2::helpText() {
    return QStringLiteral(
        "    说明：你可以指定九个内定人选，将他们的名字所对应的序号选填入右边的组合框内即可。"
        "每个组合框对应于键盘上的相应数字键。在点名过程中悄悄按下你指定的那人所对应的数字键即可。"
        "如果想在点名时取消作弊，按下数字键 0 即可。");
}

void Form2::onCommand1Click() {
    hide();
}

void Form2::onCommand2Click() {
    m_platform.messageBox(helpText());
}

void Form2::onCommand3Click() {
    for (QComboBox *combo : m_slots) {
        combo->setEditText(QString());
    }
    hide();
}

}  // namespace quorlin
