#pragma once

#include <QHash>
#include <QLabel>

#include <optional>

namespace quorlin {

/// A label that sizes itself to its text the way the designed "宋体" does: one em high and
/// as wide as the text. CJK faces that stand in for it carry a line height near one and a
/// half em, which would push a 42-point name out of the 72-pixel window. The text is
/// always plain: a name such as "<b>Li</b>" shows exactly as typed.
///
/// Only the first kMaxShownChars characters are measured and drawn. No screen is wide
/// enough to show more of one line, and measuring a whole megabyte-long line on every
/// roll tick would freeze the window.
class FitLabel : public QLabel {
    Q_OBJECT

public:
    static constexpr qsizetype kMaxShownChars = 4096;

    explicit FitLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// Sets the text and takes the size that fits it, keeping the top left corner.
    void setFittedText(const QString &text);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct FontHeights {
        int em;
        int line;
    };

    const FontHeights &fontHeights() const;
    int shownWidth() const;
    QString shownText() const;

    // Both depend on the font alone and are dropped when it changes. A roll shows the
    // same few names over and over, 20 times a second; measuring a name means shaping it,
    // which costs more than all the rest of the step.
    mutable std::optional<FontHeights> m_heights;
    mutable QHash<QString, int> m_widths;
};

}  // namespace quorlin
