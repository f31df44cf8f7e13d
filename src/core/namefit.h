#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

namespace quorlin::namefit {

/// The smallest size a name shrinks to before it is cut short: still legible across a
/// classroom.
inline constexpr qreal kMinimumPointSize = 18;
/// Only the first kMaxShownChars characters are measured and drawn. No screen is wide enough
/// to show more of one line, and measuring a whole megabyte-long line on every roll tick
/// would freeze the window.
inline constexpr qsizetype kMaxShownChars = 4096;
/// Long names shrink in steps of half a point.
inline constexpr qreal kStepPoints = 0.5;

/// A line of text as the font sets it at one size, in pixels, from where the line starts on
/// its baseline.
struct LineMetrics {
    int advance = 0;  ///< how far the line moves the pen
    /// The ink of every glyph, y downwards from the baseline, as
    /// QFontMetrics::tightBoundingRect has it: a J's hook or an italic f may reach left of 0
    /// or right of the advance.
    QRect ink;
};

/// The label's font at one size, in pixels.
struct Heights {
    int em = 0;    ///< the em box's height
    int line = 0;  ///< the face's line height, ascent and descent
};

/// What fitting a name asks of the font: the font's decisions stay with the font, the fit's
/// with the fit, so that a table can fit names with a font of its own making.
///
/// A line is always a part text[from, to) of a text: the name, or a line made for it (an
/// elided one). The whole is given so that a measurer may answer for a part from what it
/// measured of the whole; what it answers must be what the part set on a line of its own
/// gives.
class Measurer {
public:
    Measurer() = default;
    Measurer(const Measurer &) = delete;
    Measurer &operator=(const Measurer &) = delete;
    virtual ~Measurer() = default;

    /// The advance of text[from, to) set as a line of its own at pointSize: for comparing
    /// widths, where the ink is not needed.
    virtual int advance(const QString &text, qsizetype from, qsizetype to, qreal pointSize) = 0;
    /// The advance and the ink of text[from, to) set as a line of its own at pointSize.
    virtual LineMetrics measure(const QString &text, qsizetype from, qsizetype to,
                                qreal pointSize) = 0;
    /// The em box and the line height of the font at pointSize. The same size must always
    /// give the same answer, whatever was measured before.
    virtual Heights heights(qreal pointSize) = 0;
};

/// How a name is shown.
enum class FitKind {
    InPlace,         ///< one line at the designed size, where the label was placed
    Moved,           ///< one line at the designed size, moved to stay within the room
    Shrunk,          ///< one line, smaller than designed
    TwoLines,        ///< the whole name on two lines
    ElidedTwoLines,  ///< its start on the first line, "…" and its end on the second
    ElidedOneLine,   ///< a room too low for two lines: one line, its middle cut out
    Growing,  ///< no room, or none that holds a character: one line from where the label stands
};

/// One line of a fitted name: the part text[from, to), as measured, and its baseline.
struct FitLine {
    QString text;  ///< the text the line is a part of: the name, or a line made for it
    qsizetype from = 0;
    qsizetype to = 0;
    int baseline = 0;  ///< from the label's top

    /// The characters the line shows.
    QString shown() const { return text.mid(from, to - from); }
};

/// Where and how a name is shown.
struct NameFit {
    FitKind kind = FitKind::Growing;
    qreal pointSize = 0;
    QRect geometry;  ///< the label's, in its parent
    int textX = 0;   ///< where every line starts, from the label's left
    QList<FitLine> lines;
    /// The whole text on one line at the designed size, in the designed em box, in a font
    /// whose line is no taller than its em: what QLabel's own drawing shows, which the label
    /// leaves to it where shaping gives no glyphs.
    bool plain = false;
};

/// Where a name may stand.
struct Stage {
    qreal designedPointSize = 0;  ///< the label's font
    QRect room;                   ///< in the label's parent; no name reaches out of it
    /// The label's top left as designed: where a name that fits stands.
    QPoint designedPos;
};

/// The part of text that is measured and drawn: its first kMaxShownChars characters, never
/// ending on half of a surrogate pair.
QString shownPart(const QString &text);

/// How a name is shown within the stage's room, every character of it where the room allows:
/// as designed where it fits; moved, as far as the room goes; smaller, down to
/// kMinimumPointSize (or the designed size, where that is smaller); on two lines, at a space
/// or, in a name without one, between two characters (CJK names have none), both lines at the
/// largest size at which both fit; only what two lines at the smallest size cannot hold is
/// cut short, in the middle ("…"), its start on one line and its end on the other, or on one
/// line in a room too low for two. Glyphs that reach past the em box widen the label to hold
/// them. Nothing where no character fits the room.
std::optional<NameFit> fitName(Measurer &measurer, const QString &text, const Stage &stage);

/// A name shown without a room: one line at the designed size, its em box as high as the
/// label, growing to the right from `at`.
NameFit growingFit(Measurer &measurer, const QString &text, qreal designedPointSize, QPoint at);

}  // namespace quorlin::namefit
