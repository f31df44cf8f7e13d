#pragma once

#include "core/namefit.h"
#include "window/nameshaper.h"

#include <QFont>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QRect>
#include <QStringList>

#include <optional>

class QPainter;

namespace quorlin {

/// A label that sizes itself to its text the way the designed "宋体" does: one em high and
/// as wide as the text. CJK faces that stand in for it carry a line height near one and a
/// half em, which would push a 42-point name out of the 72-pixel window. The text is
/// always plain: a name such as "<b>Li</b>" shows exactly as typed.
///
/// Given a room (setRoom), the label keeps every name whole within it, so that the class
/// can always read who was picked: how is namefit::fitName's decision, measured by the
/// label's font (NameShaper). Without a room the label grows to the right from where it
/// stands. The label draws the glyphs that measuring placed, and keeps each name's fit.
class FitLabel : public QLabel {
    Q_OBJECT

public:
    static constexpr qsizetype kMaxShownChars = namefit::kMaxShownChars;
    static constexpr qreal kMinimumPointSize = namefit::kMinimumPointSize;

    explicit FitLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// The rectangle of the parent the label must stay within. The label's position when
    /// this is called is where a name that fits stands.
    void setRoom(const QRect &room);

    /// Sets the text and takes the place and size that show it whole.
    void setFittedText(const QString &text);

    /// Every name measured and drawn by the plain path of its shaping (NameShaper::setPlain):
    /// the reference its fast paths are compared with.
    void setPlainShaping(bool plain);

    /// The font the text is drawn in: the label's own, or a smaller one for a long name.
    QFont shownFont() const;
    /// The text as drawn: the whole of it, or its ends around "…" for a name too long for
    /// the room at the smallest size; two lines are joined by a line feed.
    QString shownText() const;
    /// The lines drawn, one or two.
    QStringList shownLines() const;
    /// How the text is fitted.
    namefit::FitKind fitKind() const;
    /// Draws the text as the label paints it, the label's top left at origin: given room to
    /// spare, all of its ink.
    void drawShown(QPainter &painter, QPoint origin) const;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // One text's fit, and the glyphs of each of its lines.
    struct Shown {
        namefit::NameFit fit;
        QList<NameShaper::Glyphs> glyphs;  // none where drawText draws the lines
    };

    const Shown &shownFor(const QString &text) const;
    const Shown &remember(const QString &text, Shown shown) const;
    void forget();
    void draw(const Shown &shown, QPainter &painter, QPoint origin) const;

    std::optional<QRect> m_room;
    QPoint m_designedPos;

    mutable NameShaper m_shaper;
    // Every roll step shows one of the same few names, 20 times a second; measuring a name
    // means shaping it, which costs more than all the rest of the step. Dropped when the
    // label's font changes.
    mutable QHash<QString, Shown> m_shown;
    // The text set last, whatever its length: painting and the size hints ask for it again
    // within the same step.
    mutable std::optional<QString> m_lastText;
    mutable Shown m_lastShown;
};

}  // namespace quorlin
