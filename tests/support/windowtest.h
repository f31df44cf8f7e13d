#pragma once

#include "core/keycommands.h"
#include "fakeplatform.h"
#include "listfile.h"
#include "window/form1.h"

#include <QAction>
#include <QByteArray>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace quorlin {
class Dialog;
class Form2;
}  // namespace quorlin

namespace quorlin::test {

/// The control of that object name and type under parent. A missing one is a broken form,
/// not a failed behaviour: the test run stops there and names it.
template <class Control>
Control *control(const QObject &parent, const QString &name) {
    auto *found = parent.findChild<Control *>(name);
    if (found == nullptr) {
        qFatal("%s has no control named %s", qPrintable(parent.objectName()), qPrintable(name));
    }
    return found;
}

/// A click of the main window's pick button, as the user's click delivers it.
void clickPick(const form1 &window);
/// One tick of the main window's roll timer (Timer1) or docking timer (Timer2), as the
/// timer delivers it; the timer need not run, so that a test decides when a step is taken.
void rollTick(const form1 &window);
void dockingTick(const form1 &window);

/// Slot n (1 .. 9) of a preset window.
inline QComboBox *comboOf(const QObject &presetWindow, int n) {
    return control<QComboBox>(presetWindow, QStringLiteral("Combo%1").arg(n));
}

/// The texts of a list box's rows, top to bottom, as the view shows them.
QStringList items(const QAbstractItemView &list);

/// The texts of a combo box's drop-down list, top to bottom.
QStringList dropDown(const QComboBox &combo);

/// What the operator types on the pick button to open the preset window.
QString accessSequence();

/// The base of every test that drives the main window: each test function gets a fresh
/// temporary current directory, fake platform and main window, torn down in reverse order.
/// A test that needs more in its init() calls WindowTest::init() first.
class WindowTest : public QObject {
    Q_OBJECT

protected:
    FakePlatform &platform() { return *m_platform; }
    ListDir &dir() { return *m_dir; }
    /// The main window the test loaded.
    form1 &window() { return *m_window; }

    /// Writes the list and loads a main window on it. Stops the run when either fails.
    form1 &loaded(const QByteArray &list);

    /// Characters typed on the pick button, as the operator types them.
    void type(const QString &text);

    // The main window's controls, found by name.
    QLabel *label1() { return control<QLabel>(window(), QStringLiteral("Label1")); }
    QLabel *label2() { return control<QLabel>(window(), QStringLiteral("Label2")); }
    QPushButton *command1() { return control<QPushButton>(window(), QStringLiteral("Command1")); }
    QTimer *timer1() { return control<QTimer>(window(), QStringLiteral("Timer1")); }
    QTimer *timer2() { return control<QTimer>(window(), QStringLiteral("Timer2")); }
    QMenu *file() { return control<QMenu>(window(), QStringLiteral("file")); }
    QAction *homepage() { return control<QAction>(window(), QStringLiteral("homepage")); }
    QAction *changetitle() { return control<QAction>(window(), QStringLiteral("changetitle")); }

    /// The preset window's list and slot n (1 .. 9); the window must be loaded.
    QListView *list1();
    QComboBox *slot(int n);
    /// A button of the loaded preset window ("Command1" .. "Command3") or title dialog.
    QPushButton *presetButton(const QString &name);
    QPushButton *dialogButton(const QString &name);

protected slots:
    // Qt Test runs these around every test function of a derived class.
    void init();
    void cleanup();

private:
    Form2 &loadedPreset();

    std::unique_ptr<ListDir> m_dir;
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<form1> m_window;
};

}  // namespace quorlin::test
