#include "window/form1.h"

#include "core/draw.h"
#include "core/namelist.h"
#include "core/numbertext.h"
#include "platform/guard.h"
#include "platform/guicompat.h"
#include "platform/platform.h"
#include "ui_form1.h"
#include "window/appearance.h"
#include "window/popupmenu.h"

#include <QEvent>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>

#include <utility>

namespace quorlin {

form1::form1(Platform &platform, QWidget *parent)
    : QWidget(parent),
      m_platform(platform),
      m_ui(std::make_unique<Ui::form1>()),
      m_docking(*this, platform),
      m_form2([&platform] { return std::make_unique<Form2>(platform); }),
      m_dialog([this, &platform] {
          auto dialog = std::make_unique<Dialog>(platform);
          connect(dialog.get(), &Dialog::titleApplied, this, &form1::setPlainTitle);
          return dialog;
      }) {
    m_ui->setupUi(this);
    // A fixed frame with a title bar and a close button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(size());
    // Told the format and not to guess, the image reader goes straight to its built-in PNG
    // decoder; left to guess, it loads every image-format plugin to ask each one about the
    // file, and those libraries stay in memory for the program's whole life.
    QIcon icon;
    for (const QString &path :
         {QStringLiteral(":/quorlin-48.png"), QStringLiteral(":/quorlin-96.png")}) {
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    setWindowIcon(icon);

    m_ui->Label2->setFont(designFont(42));
    // A name stays clear of the pick button and within the window, the label's top margin
    // kept at either side.
    const int margin = m_ui->Label2->y();
    m_ui->Label2->setRoom(
        QRect(QPoint(margin, 0), QPoint(m_ui->Command1->x() - margin - 1, height() - 1)));
    m_ui->Label1->setFont(designFont(21.75));
    m_ui->Label1->adjustSize();
    // The number label is the store of the draw number and is never drawn.
    m_ui->Label1->setVisible(false);
    // A label without a name of its own is named by its text, and tells assistive technology
    // of every new text: twenty times a second while rolling, for a label no one can see.
    m_ui->Label1->setAccessibleName(m_ui->Label1->objectName());
    // Typed characters must always reach the pick button.
    m_ui->Label2->setFocusPolicy(Qt::NoFocus);
    m_ui->Command1->setFocusPolicy(Qt::StrongFocus);
    m_ui->Command1->installEventFilter(this);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(50);
    m_timer1->setTimerType(Qt::PreciseTimer);
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setInterval(1000);

    // The menu exists only to pop up: the window shows no menu bar.
    m_file = new PopupMenu(QStringLiteral("文件"), this);
    m_file->setObjectName(QStringLiteral("file"));
    m_homepage = m_file->addAction(QStringLiteral("访问主页"));
    m_homepage->setObjectName(QStringLiteral("homepage"));
    m_changetitle = m_file->addAction(QStringLiteral("改变标题"));
    m_changetitle->setObjectName(QStringLiteral("changetitle"));

    connect(m_ui->Command1, &QPushButton::clicked, this, &form1::onCommand1Click);
    connect(m_timer1, &QTimer::timeout, this, &form1::onTimer1Tick);
    connect(m_timer2, &QTimer::timeout, this, &form1::onTimer2Tick);
    connect(m_homepage, &QAction::triggered, this, &form1::onHomepageClick);
    connect(m_changetitle, &QAction::triggered, this, &form1::onChangetitleClick);
}

form1::~form1() = default;

QString form1::runTimeTitle() {
    return QStringLiteral("Vennox（Quorlin 课堂点名）") + QString(10, QLatin1Char(' '));
}

QString form1::homePageAddress() {
    return QStringLiteral("quorlin.example.org") + QString(16, QLatin1Char(' '));
}

bool form1::load() {
    return guarded(m_platform, [this] {
        setPlainTitle(runTimeTitle());
        m_platform.makeTopmost(*this);
        m_timer2->start();
        m_platform.seedRandomFromClock();
        m_timer1->stop();
        m_draw.load(namelist::listPathFor(m_platform.executableBaseName()));
    });
}

void form1::setPlainTitle(const QString &title) {
    // Qt reads "[*]" in a window title as the unsaved-changes marker and drops it; doubled,
    // it shows as typed.
    m_platform.setCaption(*this,
                          QString(title).replace(QLatin1String("[*]"), QLatin1String("[*][*]")));
}

void form1::showName(const QString &name) {
    // Label2 takes the place and size that show the whole name.
    m_ui->Label2->setFittedText(name);
}

DrawCycle::SlotText form1::presetSlotText() {
    // Reading a slot loads the preset window, which reads the list: a list gone by then ends
    // the program with the error report.
    return [this](int slot) { return m_form2.loadIfNeeded().slotText(slot); };
}

void form1::onTimer1Tick() {
    guarded(m_platform, [this] {
        m_ui->Label1->setText(m_draw.rollText(m_platform.nextRandom()));
        if (const auto name = m_draw.rollName(m_ui->Label1->text(), m_platform.legacyEncoding())) {
            showName(*name);
        }
    });
}

void form1::onCommand1Click() {
    guarded(m_platform, [this] {
        if (!m_timer1->isActive()) {
            m_drawStart = m_lastInput;
            m_keyboardBefore = m_drawStart == DrawStart::pointer
                                   ? m_platform.keyboardHolderBefore(m_pressTime)
                                   : KeyboardHolder{};
            m_timer1->start();
            return;
        }
        m_timer1->stop();
        m_ui->Label1->setText(m_draw.stopText(m_ui->Label1->text(), presetSlotText()));
        const double number = toNumber(m_ui->Label1->text());
        if (DrawCycle::isMiss(number)) {
            showName(badLuckText());
        }
        if (const auto name = m_draw.stopName(number, m_platform.legacyEncoding())) {
            showName(*name);
        }
        returnKeyboard();
    });
}

void form1::returnKeyboard() {
    const KeyboardHolder before = std::exchange(m_keyboardBefore, KeyboardHolder{});
    const bool stillThere =
        before.kind == KeyboardHolder::Kind::other && m_platform.windowShown(before.window);
    if (const auto window = keyboardReturn(m_drawStart, before, stillThere)) {
        m_platform.giveKeyboardTo(*window);
        // A slideshow given the keyboard comes to the top; the window goes back above it.
        m_platform.putOnTop(*this);
    }
}

void form1::onCommand1KeyPress(char16_t key) {
    guarded(m_platform, [this, key] {
        if (m_keys.sequenceStep(key)) {
            m_platform.showModal(m_form2.loadIfNeeded());
            m_keys.presetWindowReturned();
        }
        m_draw.digitTyped(KeyCommands::digitSlot(key), presetSlotText());
    });
}

void form1::onTimer2Tick() {
    // Docking never reports: its failures stay inside the step.
    m_docking.tick(m_cursorPoint);
}

void form1::OpenSite(const QString &address) {
    const QString copy = address;
    m_platform.openBrowser(copy);
}

void form1::onHomepageClick() {
    guarded(m_platform, [this] { OpenSite(homePageAddress()); });
}

void form1::onChangetitleClick() {
    guarded(m_platform, [this] { m_platform.showModal(m_dialog.loadIfNeeded()); });
}

bool form1::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_ui->Command1 && event->type() == QEvent::MouseButtonPress) {
        m_lastInput = DrawStart::pointer;
        m_pressTime = static_cast<QMouseEvent *>(event)->timestamp();
    }
    if (watched == m_ui->Command1 && event->type() == QEvent::KeyPress) {
        m_lastInput = DrawStart::keyboard;
        // The typed characters, after layout, Shift and Caps Lock; the event then goes on
        // to the button unchanged.
        const QString text = static_cast<QKeyEvent *>(event)->text();
        for (const QChar c : text) {
            onCommand1KeyPress(c.unicode());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void form1::mouseReleaseEvent(QMouseEvent *event) {
    // A release over a visible control belongs to that control, which ignores it.
    const QPoint at = positionOf(*event).toPoint();
    if (event->button() == Qt::RightButton && childAt(at) == nullptr) {
        // The event's own screen position: mapping the window position to the screen goes
        // through where the window manager last said the window is, which some (icewm) get
        // wrong until the window has moved once.
        m_file->popup(globalPositionOf(*event).toPoint());
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace quorlin
