/*
 * Tests the main window's pop-up menu and its title dialog. Each test starts from a shared
 * WindowTest fixture with a one-name list loaded and the window shown at the screen's corner. The
 * menu is opened by a right-button release on the window's bare surface, and its two items are
 * reached by trigger, by mouse or by keyboard. What the items do is read back from the platform
 * object's records of opened addresses and fatal errors. The title dialog is driven step by step
 * from data rows; the checks cover the title the window system shows, the dialog's text and
 * whether the dialog is still visible.
 */
#include "qtestcompat.h"
#include "window/dialog.h"
#include "window/form1.h"
#include "windowtest.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

using quorlin::Dialog;
using quorlin::form1;
using quorlin::QuorlinError;
using quorlin::test::control;

class tst_Menu : public quorlin::test::WindowTest {
    Q_OBJECT

private:
    // The dialog's text box, found by name in whichever dialog is loaded now; it dereferences
    // loadedDialog(), so call it only while a dialog exists.
    QLineEdit *text1() { return control<QLineEdit>(*window().loadedDialog(), "Text1"); }

private slots:
    void init() {
        WindowTest::init();
        loaded("甲\n");
        window().move(0, 0);
        window().show();
        // Mouse events and pop-ups need a mapped window, so each test waits until the window is
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
    }

    void menuHoldsTwoItems() {
        QMenu *menu = file();
        QCOMPARE(menu->objectName(), QStringLiteral("file"));
        QCOMPARE(menu->title(), QStringLiteral("文件"));
        // Comparing the whole list also proves there are no separators or further actions, and
        // that the order is homepage, then changetitle.
        QCOMPARE(menu->actions(), (QList<QAction *>{homepage(), changetitle()}));
        QCOMPARE(homepage()->text(), QStringLiteral("访问主页"));
        QCOMPARE(changetitle()->text(), QStringLiteral("改变标题"));
        for (QAction *item : menu->actions()) {
            QVERIFY(item->isVisible() && item->isEnabled() && !item->isCheckable());
            QVERIFY(item->shortcut().isEmpty());
        }
        // There is no menu bar: the menu is reached only as a pop-up.
        QVERIFY(window().findChild<QMenuBar *>() == nullptr);
        QVERIFY(!menu->isVisible());
    }

    void release_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<bool>("popsUp");
        // Points in window coordinates. Only the first lands on the bare window; the label and
        // button points land on child widgets, which must not open the menu.
        const QPoint surface(40, 40), label(150, 30), button(470, 50);
        QTest::newRow("right on the window") << Qt::RightButton << surface << true;
        QTest::newRow("left on the window") << Qt::LeftButton << surface << false;
        QTest::newRow("middle on the window") << Qt::MiddleButton << surface << false;
        QTest::newRow("right on the name label") << Qt::RightButton << label << false;
        QTest::newRow("right on the pick button") << Qt::RightButton << button << false;
    }
    void release() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, place);
        QFETCH(bool, popsUp);
        // childAt gives null on the bare surface, so the click then goes to the window itself.
        // mapFrom turns the window point into the target's own coordinates.
        QWidget *target = window().childAt(place);
        if (target == nullptr) {
            target = &window();
        }
        QTest::mouseClick(target, button, {}, target->mapFrom(&window(), place));
        QCOMPARE(file()->isVisible(), popsUp);
        if (popsUp) {
            // The menu's top left corner is the release point.
            QCOMPARE(file()->pos(), window().mapToGlobal(place));
            file()->hide();
        }
        // No button on any of these places starts timer1, not even a right click on the pick
        // button.
        QVERIFY(!timer1()->isActive());
    }

    // The menu stands where the release happened on the screen, as the event says, even
    // when the window's own idea of its place is off (a window manager's first report).
    void menuOpensAtTheEventsScreenPoint() {
        const QPoint local(40, 40);
        // A screen point 19 pixels below where the window thinks it stands, so the test tells the
        // event's global position apart from mapToGlobal.
        const QPoint screen = window().mapToGlobal(local) + QPoint(0, 19);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(local), QPointF(screen),
                            Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&window(), &release);
        QVERIFY(file()->isVisible());
        QCOMPARE(file()->pos(), screen);
        file()->hide();
    }

    // Only the left button chooses an item; the keyboard chooses too.
    void itemsAnswerTheLeftButtonOnly_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("left") << Qt::LeftButton << true;
        QTest::newRow("right") << Qt::RightButton << false;
        QTest::newRow("middle") << Qt::MiddleButton << false;
    }
    void itemsAnswerTheLeftButtonOnly() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, chosen);
        // Opened as a teacher opens it, by a right click that comes through the window
        // system, so that Qt knows where the pointer stood when the menu appeared. Qt 6.8
        // closes a menu at a press made before the pointer has moved away from there, and a
        // pointer it has never seen, as under a menu popped up by hand, has not moved.
        QTest::mouseClick(window().windowHandle(), Qt::RightButton, {}, QPoint(40, 40));
        QVERIFY(file()->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(file()));
        // The centre of the homepage item, in the menu's own coordinates.
        const QPoint item = file()->actionGeometry(homepage()).center();
        QTest::mouseClick(file(), button, {}, item);
        // Only a left click opens the address, once, and closes the menu; other buttons leave the
        // menu open.
        QCOMPARE(platform().openedAddresses.size(), chosen ? 1 : 0);
        QCOMPARE(file()->isVisible(), !chosen);
        if (!chosen) {
            // The Return key on the active item still chooses it, so the item is not dead, only
            // deaf to that button.
            file()->setActiveAction(homepage());
            QTest::keyClick(file(), Qt::Key_Return);
            QCOMPARE(platform().openedAddresses.size(), 1);
        }
        file()->hide();
    }

    // Each step: "open", "type <text>", "ok", "cancel", "close".
    void titleDialog_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        // The title the window keeps until an OK applies text.
        const QString runTime = form1::runTimeTitle();
        QTest::newRow("OK applies the text and stays open")
            << QStringList{"open", "type 三年二班", "ok"} << "三年二班"
            << "三年二班" << true;
        QTest::newRow("markers and markup shown as typed")
            << QStringList{"open", "type a[*]b [*][*] <b>c</b> &d", "ok"}
            << "a[*]b [*][*] <b>c</b> &d"
            << "a[*]b [*][*] <b>c</b> &d" << true;
        QTest::newRow("OK with empty text") << QStringList{"open", "ok"} << ""
                                            << "" << true;
        // Each "type" replaces the whole text through setText, so "A " is gone and the second OK
        // sets the title to "B".
        QTest::newRow("OK twice") << QStringList{"open", "type A ", "ok", "type B", "ok"} << "B"
                                  << "B" << true;
        QTest::newRow("Cancel without OK")
            << QStringList{"open", "type X", "cancel"} << runTime << "X" << false;
        QTest::newRow("reopen after Cancel keeps the text")
            << QStringList{"open", "type X", "cancel", "open"} << runTime << "X" << true;
        // Closing destroys the dialog, so the next open builds a new one with an empty box, while
        // the title from the earlier OK stays.
        QTest::newRow("reopen after close starts empty")
            << QStringList{"open", "type X", "ok", "close", "open"} << "X"
            << "" << true;
    }
    void titleDialog() {
        QFETCH(QStringList, steps);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, shown);
        for (const QString &step : steps) {
            // Read again at each step, because "close" destroys the dialog and "open" may build a
            // new one.
            Dialog *dialog = window().loadedDialog();
            if (step == "open") {
                changetitle()->trigger();
            } else if (step.startsWith("type ")) {
                // Strips the five characters of "type " and leaves the rest, spaces included.
                text1()->setText(step.mid(5));
            } else if (step == "ok") {
                dialogButton("OKButton")->click();
            } else if (step == "cancel") {
                dialogButton("CancelButton")->click();
            } else if (step == "close") {
                QVERIFY(dialog->close());
                // The closed dialog is deleted later; flushing the deferred deletions makes
                // loadedDialog() null before the check.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QVERIFY(window().loadedDialog() == nullptr);
            }
        }
        // The title as the window system shows it.
        QCOMPARE(window().windowHandle()->title(), title);
        QCOMPARE(text1()->text(), text);
        QCOMPARE(window().loadedDialog()->isVisible(), shown);
        QVERIFY(platform().fatalErrors.isEmpty());
    }

    void enterAndEscPressNothing() {
        changetitle()->trigger();
        Dialog *dialog = window().loadedDialog();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        text1()->setText("new");
        // None of these keys acts as a default or cancel button: the dialog stays open and the
        // title is untouched.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QTest::keyClick(text1(), key);
        }
        QVERIFY(dialog->isVisible());
        QCOMPARE(window().windowTitle(), form1::runTimeTitle());
    }

    void homepageOpensTheAddressOncePerClick() {
        homepage()->trigger();
        homepage()->trigger();
        const QString address = form1::homePageAddress();
        QCOMPARE(platform().openedAddresses, (QStringList{address, address}));
        // The address must reach the platform with exactly sixteen trailing spaces and no scheme,
        // as form1 gives it.
        QVERIFY(address.endsWith(QString(16, ' ')));
        QVERIFY(!address.endsWith(QString(17, ' ')));
        QVERIFY(!address.contains("://"));
        QVERIFY(platform().fatalErrors.isEmpty());
    }

    void browserFailureIsTheAutomationError() {
        // The platform refuses to open the browser; that refusal must become one fatal error of
        // the Automation kind.
        platform().browserFails = true;
        homepage()->trigger();
        QCOMPARE(platform().fatalErrors.size(), 1);
        QCOMPARE(platform().fatalErrors.first().kind(), QuorlinError::Kind::Automation);
    }
};

// QTEST_MAIN builds the program's main, which runs every private slot in this class.
QTEST_MAIN(tst_Menu)
#include "tst_menu.moc"
