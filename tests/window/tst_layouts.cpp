#include "trycompare.h"
#include "window/appearance.h"
#include "window/dialog.h"
#include "window/fitlabel.h"
#include "window/form1.h"
#include "window/form2.h"
#include "windowtest.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using quorlin::Dialog;
using quorlin::FitLabel;
using quorlin::form1;
using quorlin::Form2;
using quorlin::test::clickPick;
using quorlin::test::FakePlatform;
using quorlin::test::ListDir;
using quorlin::test::rollTick;

namespace {

// Twelve names: enough that numeric and alphabetical order differ ("10" after "9").
const QStringList kNames = {
    QStringLiteral("赵一"), QStringLiteral("钱二"),   QStringLiteral("孙三"),
    QStringLiteral("李四"), QStringLiteral("周五"),   QStringLiteral("吴六"),
    QStringLiteral("郑七"), QStringLiteral("王八"),   QStringLiteral("冯九"),
    QStringLiteral("陈十"), QStringLiteral("褚十一"), QStringLiteral("卫十二")};

QByteArray listBytes(const QStringList &names) {
    return names.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

// The three windows as the program builds them, over a list of kNames.
struct Windows {
    FakePlatform platform;
    ListDir dir;
    form1 main{platform};
    Form2 preset{platform};
    Dialog dialog{platform};

    Windows() {
        if (!dir.write(listBytes(kNames))) {
            qFatal("cannot write the list");
        }
        preset.load();
    }

    QWidget *window(const QString &name) {
        if (name == QLatin1String("form1")) {
            return &main;
        }
        if (name == QLatin1String("Form2")) {
            return &preset;
        }
        if (name == QLatin1String("Dialog")) {
            return &dialog;
        }
        return nullptr;
    }
};

// The designed face or one of the CJK serif faces that stand in for it.
bool isDesignFamily(const QString &family) {
    static const QStringList accepted = {QStringLiteral("宋体"),
                                         QStringLiteral("SimSun"),
                                         QStringLiteral("NSimSun"),
                                         QStringLiteral("Noto Serif CJK SC"),
                                         QStringLiteral("Source Han Serif SC"),
                                         QStringLiteral("AR PL UMing CN")};
    return accepted.contains(family);
}

QString shownText(const QWidget *control) {
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        return label->text();
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
        return button->text();
    }
    if (const auto *edit = qobject_cast<const QLineEdit *>(control)) {
        return edit->text();
    }
    if (const auto *combo = qobject_cast<const QComboBox *>(control)) {
        return combo->currentText();
    }
    return {};
}

// The named control that holds the focus: a combo box's inner editor counts as the combo.
QString focusedControl(const QWidget *window) {
    for (const QWidget *w = QApplication::focusWidget(); w != nullptr && w != window;
         w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) {
            return w->objectName();
        }
    }
    return {};
}

// Shows a window and waits until it is the active one.
[[nodiscard]] bool showAndFocus(QWidget &window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitFor([&window] { return window.isActiveWindow(); });
}

enum class Placement { Centred, DialogCorner, ByProgram };

// How the name label shows a name.
enum class Fit { AsDesigned, MovedLeft, Shrunk, TwoLines, Elided };

// Pixels of an image that are not the background: the text's ink.
qsizetype inkPixels(const QImage &image, const QColor &background) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    qsizetype count = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            count += rgb.pixelColor(x, y) != background ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

Q_DECLARE_METATYPE(Placement)
Q_DECLARE_METATYPE(Fit)

class tst_Layouts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void controls_data();
    void controls();
    void windows_data();
    void windows();
    void tabOrder_data();
    void tabOrder();
    void keysPressNoButton_data();
    void keysPressNoButton();
    void nameLabelFollowsName_data();
    void nameLabelFollowsName();
    void longNameIsMeasuredByWhatCanShow_data();
    void longNameIsMeasuredByWhatCanShow();
    void nameLabelRefitsAfterFontChange_data();
    void nameLabelRefitsAfterFontChange();
};

void tst_Layouts::initTestCase() {
    // Which face stands in for the designed one depends on the machine: say which it is.
    FakePlatform platform;
    form1 window(platform);
    const QLabel *label2 = quorlin::test::control<QLabel>(window, QStringLiteral("Label2"));
    const QFontInfo info(label2->font());
    qInfo("Label2 is drawn in \"%s\" at %g pt (%d px); its text takes %dx%d",
          qPrintable(info.family()), info.pointSizeF(), info.pixelSize(), label2->width(),
          label2->height());
}

void tst_Layouts::controls_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("fitsText");            // the size follows the text; the place is fixed
    QTest::addColumn<qreal>("designPoints");       // 0: the default font, never set
    QTest::addColumn<QColor>("background");        // invalid: not given
    QTest::addColumn<QPoint>("backgroundAt");      // where the background shows, in the control
    QTest::addColumn<Qt::Alignment>("alignment");  // 0: not given
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("focusable");  // false: never takes the focus, not even by a click
    QTest::addColumn<bool>("picture");

    const QByteArray fit = "quorlin::FitLabel";
    const QByteArray button = "QPushButton";
    const QByteArray combo = "QComboBox";
    const QColor none;
    const QColor yellow(0xFF, 0xFF, 0xC0);
    const QColor green(0xC0, 0xFF, 0xC0);
    const QColor blue(0xC0, 0xC0, 0xFF);
    const Qt::Alignment any;

    QTest::newRow("form1/Label2, the name")
        << "form1"
        << "Label2" << fit << "准备点名" << QRect(120, 8, 225, 56) << true << 42.0 << blue
        << QPoint(1, 1) << Qt::Alignment(Qt::AlignCenter) << true << false << false;
    QTest::newRow("form1/Label1, the hidden number")
        << "form1"
        << "Label1" << fit << "0" << QRect(456, 0, 17, 29) << true << 21.75 << none << QPoint()
        << Qt::Alignment(Qt::AlignCenter) << false << false << false;
    QTest::newRow("form1/Command1, the pick button")
        << "form1"
        << "Command1" << button << "点" << QRect(464, 40, 25, 24) << false << 0.0 << none
        << QPoint() << any << true << true << false;

    QTest::newRow("Form2/List1") << "Form2"
                                 << "List1" << QByteArray("QListView") << QString()
                                 << QRect(5, 6, 129, 436) << false << 0.0 << yellow
                                 << QPoint(64, 425) << any << true << true << false;
    QTest::newRow("Form2/Command2, the help picture")
        << "Form2"
        << "Command2" << button << "" << QRect(160, 8, 33, 33) << false << 0.0 << none << QPoint()
        << any << true << true << true;
    for (int n = 1; n <= 9; ++n) {
        const QString name = QStringLiteral("Combo%1").arg(n);
        QTest::addRow("Form2/%s", qPrintable(name))
            << "Form2" << name << combo << "" << QRect(160, 64 + 32 * (n - 1), 57, 20) << false
            << 0.0 << green << QPoint(20, 10) << any << true << true << false;
    }
    for (int i = 0; i < 9; ++i) {
        const QString name = QStringLiteral("Label1_%1").arg(i);
        QTest::addRow("Form2/%s", qPrintable(name))
            << "Form2" << name << fit << QString::number(i + 1) << QRect(224, 66 + 32 * i, 10, 19)
            << true << 14.25 << none << QPoint() << any << true << false << false;
    }
    QTest::newRow("Form2/Command3, discard")
        << "Form2"
        << "Command3" << button << "放弃作弊并隐藏" << QRect(144, 384, 105, 25) << false << 0.0
        << none << QPoint() << any << true << true << false;
    QTest::newRow("Form2/Command1, save")
        << "Form2"
        << "Command1" << button << "保存更改并隐藏" << QRect(144, 416, 105, 25) << false << 0.0
        << none << QPoint() << any << true << true << false;

    QTest::newRow("Dialog/Text1") << "Dialog"
                                  << "Text1" << QByteArray("QLineEdit") << ""
                                  << QRect(8, 24, 297, 25) << false << 0.0 << none << QPoint()
                                  << any << true << true << false;
    QTest::newRow("Dialog/OKButton")
        << "Dialog"
        << "OKButton" << button << "确定" << QRect(312, 8, 81, 25) << false << 0.0 << none
        << QPoint() << any << true << true << false;
    QTest::newRow("Dialog/CancelButton")
        << "Dialog"
        << "CancelButton" << button << "取消" << QRect(312, 40, 81, 25) << false << 0.0 << none
        << QPoint() << any << true << true << false;
}

void tst_Layouts::controls() {
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QByteArray, kind);
    QFETCH(QString, text);
    QFETCH(QRect, rect);
    QFETCH(bool, fitsText);
    QFETCH(qreal, designPoints);
    QFETCH(QColor, background);
    QFETCH(QPoint, backgroundAt);
    QFETCH(Qt::Alignment, alignment);
    QFETCH(bool, visible);
    QFETCH(bool, focusable);
    QFETCH(bool, picture);

    Windows windows;
    QWidget *top = windows.window(window);
    QVERIFY(top != nullptr);
    QWidget *control = top->findChild<QWidget *>(name);
    QVERIFY2(control != nullptr, qPrintable(name));
    QCOMPARE(control->parentWidget(), top);
    QCOMPARE(QByteArray(control->metaObject()->className()), kind);
    QCOMPARE(shownText(control), text);

    if (fitsText) {
        QCOMPARE(control->pos(), rect.topLeft());
        QCOMPARE(control->size(), control->sizeHint());
        // A stand-in face may measure a pixel or two apart from the designed one, no more.
        const QSize slack = control->size() - rect.size();
        QVERIFY2(qAbs(slack.width()) <= 3 && qAbs(slack.height()) <= 3,
                 qPrintable(QStringLiteral("%1x%2").arg(control->width()).arg(control->height())));
    } else {
        QCOMPARE(control->geometry(), rect);
    }

    if (designPoints > 0) {
        QCOMPARE(control->font().pointSizeF(), designPoints);
        const QFontInfo info(control->font());
        QVERIFY2(isDesignFamily(info.family()), qPrintable(info.family()));
        for (const QChar c : text) {
            QVERIFY(QFontMetrics(control->font()).inFont(c));
        }
    } else {
        QVERIFY(!control->testAttribute(Qt::WA_SetFont));
    }

    if (background.isValid()) {
        const QImage image = control->grab().toImage();
        QCOMPARE(image.pixelColor(backgroundAt).rgb(), background.rgb());
    }
    if (alignment) {
        QCOMPARE(qobject_cast<QLabel *>(control)->alignment(), alignment);
    }

    QCOMPARE(control->isVisibleTo(top), visible);
    if (focusable) {
        QCOMPARE(control->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        QCOMPARE(control->focusPolicy() & Qt::ClickFocus, Qt::ClickFocus);
    } else {
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);
    }

    if (auto *push = qobject_cast<QPushButton *>(control)) {
        // Enter and Esc must never press a button behind the user's back.
        QVERIFY(!push->isDefault());
        QVERIFY(!push->autoDefault());
        QCOMPARE(!push->icon().isNull(), picture);
        if (picture) {
            QCOMPARE(push->iconSize(), QSize(32, 32));
            QCOMPARE(push->icon().pixmap(32, 32).size(), QSize(32, 32));
        }
    }
    if (auto *box = qobject_cast<QComboBox *>(control)) {
        QVERIFY(box->isEditable());
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(box->count(), kNames.size());
        for (int i = 0; i < box->count(); ++i) {
            QCOMPARE(box->itemText(i), QString::number(i + 1));
        }
    }
    if (auto *list = qobject_cast<QListView *>(control)) {
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(list->uniformItemSizes());
        QCOMPARE(list->model()->rowCount(), kNames.size());
        for (int i = 0; i < kNames.size(); ++i) {
            const QModelIndex row = list->model()->index(i, 0);
            QCOMPARE(row.data().toString(),
                     QString::number(i + 1) + QStringLiteral("  ") + kNames[i]);
            // Selecting a row does nothing, and nothing in the list can be edited.
            QVERIFY(!(row.flags() & Qt::ItemIsEditable));
        }
    }
}

void tst_Layouts::windows_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("frame");
    QTest::addColumn<bool>("taskbar");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<QColor>("background");  // invalid: the default window colour
    QTest::addColumn<QPoint>("backgroundAt");
    QTest::addColumn<Placement>("placement");

    QTest::newRow("form1, the main window")
        << "form1"
        << "Quorlin" << QSize(494, 72) << true << true << true << QColor(0xFF, 0xFF, 0xC0)
        << QPoint(40, 40) << Placement::ByProgram;
    QTest::newRow("Form2, the preset window")
        << "Form2"
        << "作弊" << QSize(256, 449) << false << false << false << FakePlatform().inactiveCaption
        << QPoint(145, 200) << Placement::Centred;
    QTest::newRow("Dialog, the title dialog")
        << "Dialog"
        << "请键入新标题" << QSize(402, 71) << true << false << false << QColor() << QPoint(200, 5)
        << Placement::DialogCorner;
}

void tst_Layouts::windows() {
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(bool, frame);
    QFETCH(bool, taskbar);
    QFETCH(bool, icon);
    QFETCH(QColor, background);
    QFETCH(QPoint, backgroundAt);
    QFETCH(Placement, placement);

    Windows windows;
    QWidget *top = windows.window(window);
    QVERIFY(top != nullptr);
    QVERIFY(top->isWindow());
    QCOMPARE(top->windowTitle(), caption);

    // A fixed size: the frame offers no way to change it.
    QCOMPARE(top->size(), client);
    QCOMPARE(top->minimumSize(), client);
    QCOMPARE(top->maximumSize(), client);

    const Qt::WindowFlags flags = top->windowFlags();
    QCOMPARE(flags.testFlag(Qt::FramelessWindowHint), !frame);
    if (frame) {
        // A title bar whose only button is the close button.
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    }
    // A tool window is the one kind a taskbar leaves out.
    QCOMPARE(top->windowType() == Qt::Window, taskbar);
    QCOMPARE(top->windowType() == Qt::Tool, !taskbar);
    // The main window is put on top by its load; the other two are designed above it so
    // that they never open hidden behind it.
    QCOMPARE(flags.testFlag(Qt::WindowStaysOnTopHint), window != QLatin1String("form1"));

    QCOMPARE(!top->windowIcon().isNull(), icon);
    if (icon) {
        const QImage picture = top->windowIcon().pixmap(48, 48).toImage();
        QCOMPARE(picture.size(), QSize(48, 48));
        QVERIFY(!picture.hasAlphaChannel());
    }

    const QColor expected =
        background.isValid() ? background : QApplication::palette(top).color(QPalette::Window);
    QVERIFY(background.isValid() || !top->testAttribute(Qt::WA_SetPalette));
    QCOMPARE(top->grab().toImage().pixelColor(backgroundAt).rgb(), expected.rgb());

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    switch (placement) {
        case Placement::Centred: {
            const QRect at = top->geometry();
            const int left = at.left() - screen.left();
            const int right = screen.right() - at.right();
            const int above = at.top() - screen.top();
            const int below = screen.bottom() - at.bottom();
            QVERIFY2(qAbs(left - right) <= 1 && qAbs(above - below) <= 1,
                     qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
            break;
        }
        case Placement::DialogCorner:
            QCOMPARE(top->geometry().topLeft(), QPoint(184, 250));
            break;
        case Placement::ByProgram:
            // Centred by main() just before it is first shown; the X server test sees it.
            break;
    }
}

void tst_Layouts::tabOrder_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order");  // the first is where the focus starts

    QTest::newRow("form1: the pick button alone") << "form1" << QStringList{"Command1"};
    QTest::newRow("Form2: from the list round the slots")
        << "Form2"
        << QStringList{"List1",  "Command1", "Combo1", "Combo2", "Combo3", "Command3", "Combo4",
                       "Combo5", "Combo6",   "Combo7", "Combo8", "Combo9", "Command2"};
    QTest::newRow("Dialog: from OK to the text")
        << "Dialog" << QStringList{"OKButton", "CancelButton", "Text1"};
}

void tst_Layouts::tabOrder() {
    QFETCH(QString, window);
    QFETCH(QStringList, order);

    Windows windows;
    QWidget *top = windows.window(window);
    QVERIFY(showAndFocus(*top));
    QUORLIN_TRY_COMPARE(focusedControl(top), order.first());

    QStringList visited;
    for (qsizetype i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focusedControl(top);
    }
    QStringList expected = order.mid(1);
    expected << order.first();
    QCOMPARE(visited, expected);
}

void tst_Layouts::keysPressNoButton_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");

    QTest::newRow("Dialog: Enter in Text1") << "Dialog"
                                            << "Text1" << int(Qt::Key_Return);
    QTest::newRow("Dialog: Esc in Text1") << "Dialog"
                                          << "Text1" << int(Qt::Key_Escape);
    QTest::newRow("Form2: Enter in List1") << "Form2"
                                           << "List1" << int(Qt::Key_Return);
    QTest::newRow("Form2: Esc in List1") << "Form2"
                                         << "List1" << int(Qt::Key_Escape);
    QTest::newRow("Form2: Enter in Combo1") << "Form2"
                                            << "Combo1" << int(Qt::Key_Return);
    QTest::newRow("Form2: Esc in Combo9") << "Form2"
                                          << "Combo9" << int(Qt::Key_Escape);
}

void tst_Layouts::keysPressNoButton() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, key);

    Windows windows;
    QWidget *top = windows.window(window);
    QVERIFY(showAndFocus(*top));
    QWidget *target = top->findChild<QWidget *>(control);
    QVERIFY(target != nullptr);
    target->setFocus(Qt::TabFocusReason);
    QUORLIN_TRY_COMPARE(focusedControl(top), control);

    const QList<QPushButton *> buttons = top->findChildren<QPushButton *>();
    QVERIFY(!buttons.isEmpty());
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (QPushButton *button : buttons) {
        spies.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
    }
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
    for (std::size_t i = 0; i < spies.size(); ++i) {
        QVERIFY2(spies[i]->isEmpty(), qPrintable(buttons[static_cast<qsizetype>(i)]->objectName()));
    }
    QVERIFY(top->isVisible());
}

void tst_Layouts::nameLabelFollowsName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("atStop");  // shown by the stop rather than by a roll tick
    QTest::addColumn<Fit>("fit");
    // Drawn exactly as designed: the name's ink lies within the designed box.
    QTest::addColumn<bool>("designed");

    // Growing lengths, CJK and Latin; what a class sees of each.
    QTest::newRow("one character") << "王" << false << Fit::AsDesigned << true;
    QTest::newRow("four characters, the designed width")
        << "欧阳诸葛" << false << Fit::AsDesigned << true;
    QTest::newRow("six characters, the most that fit in place")
        << "欧阳诸葛司马" << true << Fit::AsDesigned << true;
    QTest::newRow("descenders in place") << "Jay Quigg" << false << Fit::AsDesigned << false;
    QTest::newRow("stacked accents in place") << "Lê Hương" << false << Fit::AsDesigned << false;
    // Drawn on one line, as a single line of text is, though the separator would end a line
    // of a paragraph.
    QTest::newRow("a line separator inside a name")
        << QStringLiteral("李\u2028四") << false << Fit::AsDesigned << false;
    QTest::newRow("seven characters move left")
        << "欧阳诸葛司马慕" << false << Fit::MovedLeft << false;
    QTest::newRow("the try-again text moves left")
        << "运气不好，重来！" << true << Fit::MovedLeft << false;
    QTest::newRow("a long Vietnamese name shrinks")
        << "Nguyễn Thị Hương" << false << Fit::Shrunk << false;
    QTest::newRow("a long Uyghur name shrinks")
        << "阿卜杜热合曼·买买提" << true << Fit::Shrunk << false;
    QTest::newRow("latin letters shrink")
        << "Alexandra Montgomery-Smith" << false << Fit::Shrunk << false;
    QTest::newRow("a long Latin name breaks at a space")
        << "Nguyen Thi Huong Giang Maria Josefina Alvarez" << true << Fit::TwoLines << false;
    QTest::newRow("thirty characters break between two")
        << QString("欧阳诸葛司马慕容").repeated(4).left(30) << false << Fit::TwoLines << false;
    QTest::newRow("a long word with no space breaks between two letters")
        << "Llanfairpwllgwyngyllgogerychwyrndrobwll" << false << Fit::TwoLines << false;
    QTest::newRow("sixty characters are cut in the middle")
        << QString("欧阳诸葛司马慕容").repeated(8).left(60) << false << Fit::Elided << false;
    QTest::newRow("100 Latin letters are cut in the middle")
        << QString("Abcdefghij").repeated(10) << true << Fit::Elided << false;
}

void tst_Layouts::nameLabelFollowsName() {
    QFETCH(QString, name);
    QFETCH(bool, atStop);
    QFETCH(Fit, fit);
    QFETCH(bool, designed);

    FakePlatform platform;
    ListDir dir;
    QVERIFY(dir.write(listBytes({name})));
    form1 window(platform);
    QVERIFY(window.load());
    window.show();
    // A tick that draws 0 shows the first line; a stop on 1 shows it too.
    platform.randoms = {atStop ? 0.9f : 0.0f};
    clickPick(window);
    rollTick(window);
    if (atStop) {
        clickPick(window);
    }

    auto *label = quorlin::test::control<FitLabel>(window, QStringLiteral("Label2"));
    const QWidget *button = quorlin::test::control<QWidget>(window, QStringLiteral("Command1"));
    const QFont shownFont = label->shownFont();
    const QString shown = label->shownText();
    const QStringList lines = label->shownLines();
    QCOMPARE(label->text(), name);
    QCOMPARE(label->size(), label->sizeHint());
    qInfo("%s at %g pt in %d,%d %dx%d", qPrintable(shown), shownFont.pointSizeF(), label->x(),
          label->y(), label->width(), label->height());

    switch (fit) {
        case Fit::AsDesigned:
            // The text starts at the designed 120 (the render below says exactly); a glyph
            // reaching left of its start (a J's hook) widens the label by that much.
            QVERIFY(label->x() <= 120 && label->x() > 110);
            QCOMPARE(shownFont.pointSizeF(), 42.0);
            QCOMPARE(shown, name);
            break;
        case Fit::MovedLeft:
            QVERIFY(label->x() < 120 && label->x() >= 8);
            QCOMPARE(shownFont.pointSizeF(), 42.0);
            QCOMPARE(shown, name);
            break;
        case Fit::Shrunk:
            QVERIFY(shownFont.pointSizeF() < 42.0);
            QVERIFY(shownFont.pointSizeF() >= FitLabel::kMinimumPointSize);
            QCOMPARE(shown, name);
            break;
        case Fit::TwoLines: {
            // All of it on two lines, larger than one line could be: broken at a space, the
            // space dropped, in a name that has one; between two characters in one that has
            // none.
            QCOMPARE(lines.size(), 2);
            const bool spaced = name.contains(QLatin1Char(' '));
            QCOMPARE(lines.join(spaced ? QStringLiteral(" ") : QString()), name);
            QVERIFY(shownFont.pointSizeF() >= FitLabel::kMinimumPointSize);
            // The break leaves the longer line as narrow as any other break of that kind
            // would, at the designed size: to a pixel, as the label reads the widths off its
            // shaping of the whole name.
            const QFontMetrics designedSize(label->font());
            const auto longerLine = [&](qsizetype firstEnd, qsizetype secondStart) {
                return std::max(designedSize.horizontalAdvance(name.left(firstEnd)),
                                designedSize.horizontalAdvance(name.mid(secondStart)));
            };
            const int longer = longerLine(lines.first().size(), name.size() - lines.last().size());
            for (qsizetype at = 1; at < name.size(); ++at) {
                if (spaced ? name.at(at) == QLatin1Char(' ') : !name.at(at).isLowSurrogate()) {
                    const int other = longerLine(at, spaced ? at + 1 : at);
                    QVERIFY2(longer <= other + 1,
                             qPrintable(QStringLiteral("%1 px, broken at %2: %3 px")
                                            .arg(longer)
                                            .arg(at)
                                            .arg(other)));
                }
            }
            break;
        }
        case Fit::Elided:
            QCOMPARE(shownFont.pointSizeF(), FitLabel::kMinimumPointSize);
            QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
            QVERIFY(shown.startsWith(name.left(1)) && shown.endsWith(name.right(1)));
            break;
    }
    // Clear of the button, within the window and its left margin.
    const QRect place = label->geometry();
    QVERIFY2(place.left() >= 8 && place.right() < button->x() - 8 && place.top() >= 0 &&
                 place.bottom() < window.height(),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(place.x())
                            .arg(place.y())
                            .arg(place.width())
                            .arg(place.height())));

    // No glyph is cut: the label shows all the ink of its own drawing given room to spare.
    const QImage drawn = label->grab().toImage();
    const QColor background = label->palette().color(QPalette::Window);
    QImage spare(label->width() + 200, label->height() + 200, QImage::Format_RGB32);
    spare.fill(background);
    {
        QPainter painter(&spare);
        label->drawShown(painter, QPoint(100, 100));
    }
    const qsizetype ink = inkPixels(drawn, background);
    QCOMPARE(ink, inkPixels(spare, background));

    // And that ink is the lines shown, at the size shown, each well apart from the other: as
    // much as the same lines drawn with drawText, give or take where within a pixel each
    // glyph lands (a long name drawn smaller keeps the places its designed-size shaping gave
    // its glyphs, scaled). A glyph missing or drawn at another size is several times that.
    QImage text(label->width() + 200, label->height() * 2 + 300, QImage::Format_RGB32);
    text.fill(background);
    {
        QPainter painter(&text);
        painter.setFont(shownFont);
        painter.setPen(label->palette().color(QPalette::WindowText));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            painter.drawText(100,
                             100 + static_cast<int>(i) * (label->height() + 100) +
                                 QFontMetrics(shownFont).ascent(),
                             lines.at(i));
        }
    }
    const qsizetype textInk = inkPixels(text, background);
    QVERIFY2(std::abs(ink - textInk) * 100 <= textInk,
             qPrintable(QStringLiteral("%1 ink pixels, drawText gives %2").arg(ink).arg(textInk)));

    if (designed) {
        // Where the name fits, the label is as designed: the name at 42 points on the
        // label's colour, its em box at the label's designed top, the baseline in it where an
        // ideographic em box has it.
        const int em = QFontInfo(shownFont).pixelSize();
        QImage design(label->size(), QImage::Format_RGB32);
        design.fill(background);
        {
            QPainter painter(&design);
            painter.setFont(shownFont);
            painter.setPen(label->palette().color(QPalette::WindowText));
            painter.drawText(120 - label->x(), 8 - label->y() + qRound(em * 0.88), shown);
        }
        QCOMPARE(drawn.convertToFormat(QImage::Format_RGB32), design);
    }
}

void tst_Layouts::longNameIsMeasuredByWhatCanShow_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("measured");  // leading characters measured and drawn

    QTest::newRow("a million characters") << QString(1 << 20, QChar(0x7532)) << 4096;
    // "a" then emoji: a cut after 4,096 characters would split a surrogate pair.
    QTest::newRow("a surrogate pair across the cut")
        << QStringLiteral("a") + QString::fromUcs4(U"\U0001F600").repeated(3000) << 4095;
    QTest::newRow("exactly the limit") << QString(4096, QChar(0x7532)) << 4096;
}

void tst_Layouts::longNameIsMeasuredByWhatCanShow() {
    QFETCH(QString, name);
    QFETCH(int, measured);

    QWidget window;
    FitLabel label(&window);
    label.setFont(quorlin::designFont(42));
    window.show();
    label.setFittedText(name);
    QCOMPARE(label.text(), name);
    QCOMPARE(label.width(), QFontMetrics(label.font()).horizontalAdvance(name.left(measured)));
    QVERIFY(!label.grab().isNull());
}

void tst_Layouts::nameLabelRefitsAfterFontChange_data() {
    QTest::addColumn<bool>("room");
    QTest::newRow("growing from where it stands") << false;
    // Where a name of Han characters is put together from each character's shaping.
    QTest::newRow("within a room") << true;
}

void tst_Layouts::nameLabelRefitsAfterFontChange() {
    QFETCH(bool, room);
    QWidget window;
    FitLabel label(&window);
    label.setFont(quorlin::designFont(21.75));
    if (room) {
        label.setRoom(QRect(0, 0, 600, 120));
    }
    window.show();
    const QString name = QStringLiteral("欧阳诸葛");
    label.setFittedText(name);
    const QSize small = label.size();

    // The same name again, in a font twice the size: what was measured before no longer holds.
    label.setFont(quorlin::designFont(43.5));
    label.setFittedText(name);
    QCOMPARE(label.width(), QFontMetrics(label.font()).horizontalAdvance(name));
    QVERIFY(label.width() > small.width());
    QVERIFY(label.height() > small.height());
}

QTEST_MAIN(tst_Layouts)
#include "tst_layouts.moc"
