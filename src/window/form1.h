#pragma once

#include "core/draw.h"
#include "core/keyboardreturn.h"
#include "core/keycommands.h"
#include "window/dialog.h"
#include "window/form2.h"
#include "window/windowdocking.h"
#include "window/windowinstance.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <memory>

class QAction;
class QMenu;
class QTimer;

namespace Ui {
class form1;
}

namespace quorlin {

class Platform;

/// The main window: the draw, the hidden key commands, docking and the popup menu.
class form1 : public QWidget {
    Q_OBJECT

public:
    explicit form1(Platform &platform, QWidget *parent = nullptr);
    ~form1() override;

    /// The load event: titles the window, keeps it on top, starts docking, seeds the
    /// random generator, fixes the list file, stops the draw and counts the names.
    /// Returns false when the standard error report was given instead.
    bool load();

    /// Opens the address in a new browser window. Throws the automation error.
    void OpenSite(const QString &address);

    /// The home page: a bare host name followed by 16 spaces.
    static QString homePageAddress();
    /// The caption the load gives the window.
    static QString runTimeTitle();

    // The form-level state, for the windows' own tests; they find the controls by name.
    qint16 nameCount() const { return m_draw.nameCount(); }
    qint16 presetSlot() const { return m_draw.presetSlot(); }
    const QString &listPath() const { return m_draw.listPath(); }
    Form2 *loadedForm2() const { return m_form2.loaded(); }
    Dialog *loadedDialog() const { return m_dialog.loaded(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Event handlers, each one guarded: an error ends in the standard error report. Tests
    // reach them as the user does, through the controls and timers they are connected to.
    void onCommand1Click();
    void onCommand1KeyPress(char16_t key);
    void onTimer1Tick();
    void onTimer2Tick();
    void onHomepageClick();
    void onChangetitleClick();

    DrawCycle::SlotText presetSlotText();
    /// At a stop: the keyboard goes back to the window that had it before the click that
    /// started the draw, and the window stays above it.
    void returnKeyboard();
    void showName(const QString &name);
    void setPlainTitle(const QString &title);

    Platform &m_platform;
    std::unique_ptr<Ui::form1> m_ui;
    QTimer *m_timer1 = nullptr;
    QTimer *m_timer2 = nullptr;
    QMenu *m_file = nullptr;
    QAction *m_homepage = nullptr;
    QAction *m_changetitle = nullptr;
    KeyCommands m_keys;
    WindowDocking m_docking;
    WindowInstance<Form2> m_form2;
    WindowInstance<Dialog> m_dialog;

    DrawCycle m_draw;
    QPoint m_cursorPoint;
    /// The latest input the pick button took, a press of a pointer or a key, and the time of
    /// its latest pointer press.
    DrawStart m_lastInput = DrawStart::keyboard;
    quint64 m_pressTime = 0;
    /// How the draw rolling now was started, and who had the keyboard before that.
    DrawStart m_drawStart = DrawStart::keyboard;
    KeyboardHolder m_keyboardBefore;
};

}  // namespace quorlin
