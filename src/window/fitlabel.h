#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QRawFont>
#include <QRect>
#include <QStringList>
#include <QTextLayout>

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

class QPainter;

namespace quorlin {

/// A label that sizes itself to its text the way the designed "宋体" does: one em high and
/// as wide as the text. CJK faces that stand in for it carry a line height near one and a
/// half em, which would push a 42-point name out of the 72-pixel window. The text is
/// always plain: a name such as "<b>Li</b>" shows exactly as typed.
///
/// Given a room (setRoom), the label keeps every name whole within it, so that the class
/// can always read who was picked: a name that fits where the label was placed stands
/// there in the label's font, as designed; a longer one first moves left, as far as the
/// room goes, then shrinks down to kMinimumPointSize. One that is still too long breaks onto
/// two lines, at a space or, in a name without one, between two characters (CJK names have
/// none), both lines at the largest size at which both fit; only what two lines at
/// kMinimumPointSize cannot hold is cut short, in the middle ("…"). Glyphs that reach above
/// or below the em box (stacked accents, descenders) widen the label to hold them. Without a
/// room the label grows to the right from where it stands.
///
/// Only the first kMaxShownChars characters are measured and drawn. No screen is wide
/// enough to show more of one line, and measuring a whole megabyte-long line on every
/// roll tick would freeze the window.
class FitLabel : public QLabel {
    Q_OBJECT

public:
    static constexpr qsizetype kMaxShownChars = 4096;
    /// The smallest size a name shrinks to before it is cut short: still legible across a
    /// classroom.
    static constexpr qreal kMinimumPointSize = 18;

    explicit FitLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// The rectangle of the parent the label must stay within. The label's position when
    /// this is called is where a name that fits stands.
    void setRoom(const QRect &room);

    /// Sets the text and takes the place and size that show it whole.
    void setFittedText(const QString &text);

    /// The font the text is drawn in: the label's own, or a smaller one for a long name.
    QFont shownFont() const;
    /// The text as drawn: the whole of it, or its ends around "…" for a name too long for
    /// the room at the smallest size; two lines are joined by a line feed.
    QString shownText() const;
    /// The lines drawn, one or two.
    QStringList shownLines() const;
    /// Draws the text as the label paints it, the label's top left at origin: given room to
    /// spare, all of its ink.
    void drawShown(QPainter &painter, QPoint origin) const;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // A line's glyphs as shaping placed them, which painting draws as they are: a name is
    // shaped once however often it is measured and drawn.
    struct Glyphs {
        QList<QGlyphRun> runs;  // placed from the line's top left; none when not shaped here
        qreal ascent = 0;       // from the line's top to its baseline
    };

    // One line shaped once: what measuring needs, and the glyphs.
    struct Shaped {
        Glyphs glyphs;
        int advance = 0;
        QRect ink;  // as QFontMetrics::tightBoundingRect, but with the glyphs where they stand
        // The laid-out line, which tells where each part of the text ends; none for a text
        // that a line or paragraph separator would take off it.
        std::shared_ptr<const QTextLayout> line;
    };

    // Where and how one text is shown.
    struct Layout {
        QRect geometry;  // in the parent
        qreal pointSize = 0;
        QString shown;
        QString second;    // the second line, when the text breaks onto two
        int baseline = 0;  // from the label's top
        int secondBaseline = 0;
        int textX = 0;       // where the text starts, from the label's left
        bool plain = false;  // QLabel's own drawing gives exactly this
        Glyphs firstGlyphs;
        Glyphs secondGlyphs;
    };

    // The label's font at one size, with what measuring at that size asks of it every time.
    struct Sized {
        QFont font;
        QFontMetrics metrics;
        int em;    // the em box's height in pixels
        int line;  // the face's line height
    };

    // The em box and the line height at one size.
    struct Heights {
        int em;
        int line;
    };

    // What shaping one Han character on its own gives at the designed size: one glyph, where
    // the line starts, or none.
    struct Ideograph {
        QRawFont face;  // none where shaping gave anything else
        quint32 glyph = 0;
        qreal advance = 0;  // exact, as shaping gives it
        qreal ascent = 0;   // the line's
    };

    const Sized &sizedAt(qreal pointSize) const;
    Heights heightsAt(qreal pointSize) const;
    QRawFont firstFace() const;
    // The pixel size Qt gives the label's font at pointSize, from its first face (firstFace()).
    int pixelsAt(const QRawFont &first, qreal pointSize) const;
    QRawFont rawAt(const QRawFont &face, qreal pixelSize) const;
    static Shaped shape(const QString &text, const Sized &sized);
    Ideograph ideographAlone(QChar character) const;
    // A name of Han characters alone at the designed size, put together from each character
    // shaped on its own; none for any other name, or where the characters' glyphs are not one
    // glyph each from one face.
    std::optional<Shaped> ideographLine(const QString &text) const;
    // Part of the designed-size shaping, from..to, at another size; none where a font engine
    // cannot be taken to that size.
    std::optional<Shaped> scaled(const Shaped &whole, qsizetype from, qsizetype to,
                                 qreal pointSize) const;
    Layout layoutFor(const QString &text) const;
    void draw(const Layout &layout, QPainter &painter, QPoint origin) const;
    Layout remember(const QString &text, const Layout &layout) const;
    // shaped: the text's measuredText already shaped at that size, when the caller has it.
    std::optional<Layout> layoutAt(const QString &text, qreal pointSize,
                                   const Shaped *shaped = nullptr) const;
    std::optional<Layout> twoLineLayout(const QString &text, const Shaped &whole) const;
    // firstShaped, secondShaped: the lines already shaped at that size, when the caller has them.
    std::optional<Layout> twoLinesAt(const QString &first, const QString &second, qreal pointSize,
                                     const Shaped *firstShaped = nullptr,
                                     const Shaped *secondShaped = nullptr) const;
    std::optional<Layout> elidedTwoLines(const QString &text) const;
    Layout growingLayout(const QString &text) const;
    QString measuredText(const QString &text) const;

    std::optional<QRect> m_room;
    QPoint m_designedPos;

    // Every roll step shows one of the same few names, 20 times a second; measuring a name
    // means shaping it, which costs more than all the rest of the step. Dropped when the
    // label's font changes.
    mutable QHash<QString, Layout> m_layouts;
    // The text set last, whatever its length: painting and the size hints ask for it again
    // within the same step.
    mutable std::optional<QString> m_lastText;
    mutable Layout m_lastLayout;
    // Each font held here keeps its face loaded: one made afresh for every new name looks its
    // face up again, through fontconfig once Qt's cache has let it go. A few dozen sizes at
    // most, half a point apart. Dropped when the label's font changes.
    mutable std::unordered_map<qreal, Sized> m_sized;
    // A long name is drawn smaller from the faces its designed-size shaping chose, each taken
    // to the smaller size: no face is looked up again for a size not used before. Dropped
    // when the label's font changes.
    mutable QHash<std::pair<QRawFont, qreal>, QRawFont> m_rawSized;
    // Most names in a Chinese class list are two or three Han characters, each one glyph
    // placed an advance on from the last: in a font that neither swaps nor moves glyphs
    // between ideographs, the name's shaping is that of its characters, each shaped once
    // on its own (which keeps a language's own forms). Laying out the whole name is the
    // largest part of a roll step after painting. Dropped when the label's font changes.
    mutable QHash<char16_t, Ideograph> m_ideographs;
};

}  // namespace quorlin
