/*
 * Drives the main window as its users and timers do, without reaching into its code: clicks, typed
 * keys and timer ticks go through the real controls found by object name, and list and combo
 * contents are read back as text. WindowTest gives each test function a fresh list directory, fake
 * platform and main window. init() must run before loaded(), and the preset and dialog accessors
 * need a window from loaded() that has already loaded those child forms.
 */
#include "windowtest.h"

#include "window/dialog.h"
#include "window/form2.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace quorlin::test {

void clickPick(const form1 &window) {
    // click() goes through the button's own signals, so whatever the window connected to them
    // reacts as to a real click.
    control<QPushButton>(window, QStringLiteral("Command1"))->click();
}

namespace {

void tick(const form1 &window, const QString &timerName) {
    // QTimer's timeout is a private signal: only the meta-object may emit it from here.
    QTimer *timer = control<QTimer>(window, timerName);
    // A direct connection runs every connected slot before this returns, so the test sees the
    // tick's effect on its next line. False means the object has no such signal to invoke.
    if (!QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection)) {
        qFatal("%s would not tick", qPrintable(timerName));
    }
}

}  // namespace

void rollTick(const form1 &window) {
    tick(window, QStringLiteral("Timer1"));
}

void dockingTick(const form1 &window) {
    tick(window, QStringLiteral("Timer2"));
}

QStringList items(const QAbstractItemView &list) {
    QStringList texts;
    const QAbstractItemModel *model = list.model();
    // A view without a model gives an empty list. Only column 0 of each row is read.
    for (int i = 0; model != nullptr && i < model->rowCount(); ++i) {
        texts << model->index(i, 0).data().toString();
    }
    return texts;
}

QStringList dropDown(const QComboBox &combo) {
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i) {
        texts << combo.itemText(i);
    }
    return texts;
}

QString accessSequence() {
    return QString(QChar(KeyCommands::kFirstKey)) + QChar(KeyCommands::kSecondKey) +
           QChar(KeyCommands::kThirdKey);
}

void WindowTest::init() {
    m_dir = std::make_unique<ListDir>();
    m_platform = std::make_unique<FakePlatform>();
}

void WindowTest::cleanup() {
    // The order is the reverse of init(). The window was built on the platform, so it goes first.
    // Its deferred deletes are flushed next, and the directory goes last, restoring the previous
    // current directory.
    m_window.reset();
    // Windows closed by the window system delete themselves later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_platform.reset();
    m_dir.reset();
}

form1 &WindowTest::loaded(const QByteArray &list) {
    if (!m_dir->write(list)) {
        qFatal("cannot write the list");
    }
    m_window = std::make_unique<form1>(*m_platform);
    if (!m_window->load()) {
        qFatal("the main window did not load");
    }
    return *m_window;
}

void WindowTest::type(const QString &text) {
    QTest::keyClicks(command1(), text);
}

Form2 &WindowTest::loadedPreset() {
    Form2 *form = window().loadedForm2();
    // This stops the run instead of failing one check: a preset accessor used before the preset
    // window loaded is a broken test, not a behaviour.
    if (form == nullptr) {
        qFatal("the preset window is not loaded");
    }
    return *form;
}

QListView *WindowTest::list1() {
    return control<QListView>(loadedPreset(), QStringLiteral("List1"));
}

QComboBox *WindowTest::slot(int n) {
    return comboOf(loadedPreset(), n);
}

QPushButton *WindowTest::presetButton(const QString &name) {
    return control<QPushButton>(loadedPreset(), name);
}

QPushButton *WindowTest::dialogButton(const QString &name) {
    Dialog *dialog = window().loadedDialog();
    if (dialog == nullptr) {
        qFatal("the title dialog is not loaded");
    }
    return control<QPushButton>(*dialog, name);
}

}  // namespace quorlin::test
