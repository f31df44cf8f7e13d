#pragma once

#include "window/formwindow.h"

#include <QString>

#include <array>
#include <memory>

class QComboBox;

namespace Ui {
class Form2;
}

namespace quorlin {

class NumberedLines;
class Numbers;
class Platform;

/// The concealed preset window: the numbered list and the nine preset slots.
class Form2 : public FormWindow {
    Q_OBJECT

public:
    explicit Form2(Platform &platform, QWidget *parent = nullptr);
    ~Form2() override;

    /// Its own pass over the name list: List1 shows "n  line" for every line and every
    /// slot's drop-down list 1 .. n. Throws QuorlinError when the list cannot be read.
    void load();

    /// The text of slot n (1 .. 9), exactly as typed or picked.
    QString slotText(int n) const;

    /// The help box's text, one paragraph.
    static QString helpText();

private:
    QComboBox *slot(int n) const;
    /// Keeps the whole window on a screen smaller than it.
    void fitToScreen();
    void onCommand1Click();
    void onCommand2Click();
    void onCommand3Click();

    Platform &m_platform;
    std::unique_ptr<Ui::Form2> m_ui;
    std::array<QComboBox *, 9> m_slots{};
    NumberedLines *m_lines = nullptr;
    Numbers *m_numbers = nullptr;
};

}  // namespace quorlin
