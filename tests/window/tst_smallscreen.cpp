// The preset window on a screen smaller than it (a large scale factor on a small screen):
// it stays within the screen, and every control is still reached by Tab and by the mouse.
#include "window/form2.h"

#include "trycompare.h"
#include "windowtest.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include <memory>

using quorlin::Form2;
using quorlin::test::control;

class tst_SmallScreen : public quorlin::test::WindowTest {
    Q_OBJECT

private:
    // The named control that holds the focus: a combo box's inner editor counts as the combo.
    static QString focused(const QWidget *window) {
        for (const QWidget *w = QApplication::focusWidget(); w != nullptr && w != window;
             w = w->parentWidget()) {
            if (w->objectName().startsWith("List") || w->objectName().startsWith("Combo") ||
                w->objectName().startsWith("Command")) {
                return w->objectName();
            }
        }
        return {};
    }

    // Whether the control shows within the window: whole, or, when it is taller than the
    // window (the list), over most of the window's height.
    static bool inSight(const QWidget *control, const QWidget *window) {
        const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
        const QRect shown = place.intersected(window->rect());
        return shown == place ||
               (place.height() > window->height() && shown.height() >= window->height() * 3 / 4 &&
                shown.width() == place.width());
    }

    // A preset window over a two-name list, shown and active.
    std::unique_ptr<Form2> shownPresetWindow() {
        if (!dir().write("甲\n乙\n")) {
            qFatal("cannot write the list");
        }
        auto form = std::make_unique<Form2>(platform());
        form->load();
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get())) {
            qFatal("the preset window did not become active");
        }
        return form;
    }

private slots:
    void initTestCase() {
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        if (screen.height() >= 449) {
            QSKIP("the screen is not smaller than the preset window: run with QT_SCALE_FACTOR=2");
        }
        qInfo("available screen %dx%d", screen.width(), screen.height());
    }

    void staysWithinTheScreen() {
        const std::unique_ptr<Form2> shown = shownPresetWindow();
        const Form2 &form = *shown;
        QVERIFY2(
            QGuiApplication::primaryScreen()->availableGeometry().contains(form.frameGeometry()),
            qPrintable(QStringLiteral("%1,%2 %3x%4")
                           .arg(form.x())
                           .arg(form.y())
                           .arg(form.width())
                           .arg(form.height())));
    }

    void tabReachesEveryControlInTheDesignedOrder() {
        const std::unique_ptr<Form2> shown = shownPresetWindow();
        const Form2 &form = *shown;
        const QStringList order{"List1",    "Command1", "Combo1",  "Combo2", "Combo3",
                                "Command3", "Combo4",   "Combo5",  "Combo6", "Combo7",
                                "Combo8",   "Combo9",   "Command2"};
        QUORLIN_TRY_COMPARE(focused(&form), order.first());
        for (qsizetype i = 1; i <= order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const QString name = order.at(i % order.size());
            QCOMPARE(focused(&form), name);
            QVERIFY2(inSight(control<QWidget>(form, name), &form), qPrintable(name));
        }
    }

    void theButtonsAnswerTheMouse() {
        const std::unique_ptr<Form2> shown = shownPresetWindow();
        const Form2 &form = *shown;
        auto *scroll = control<QScrollArea>(form, "scroll");
        auto *hide = control<QPushButton>(form, "Command1");
        scroll->ensureWidgetVisible(hide);
        QVERIFY(inSight(hide, &form));
        QTest::mouseClick(hide, Qt::LeftButton);
        QVERIFY(form.isHidden());
    }
};

QTEST_MAIN(tst_SmallScreen)
#include "tst_smallscreen.moc"
