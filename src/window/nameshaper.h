#pragma once

#include "core/namefit.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QRect>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

namespace quorlin {

/// The label's font measuring the lines of a name for its fit (namefit::Measurer), by
/// shaping them, and keeping the glyphs that shaping placed for the label to draw as they
/// are: a name is shaped once however often it is measured and drawn.
///
/// The reference is the plain path: every line laid out on its own with QTextLayout in the
/// font looked up at its size, the heights at a size from that font. Three fast paths stand
/// in for it, each meant to give the same picture, and setPlain() turns all of them off so
/// that tst_nameshaper can compare the two, name by name, picture for picture:
/// - a name of Han characters alone at the designed size is put together from each
///   character shaped once on its own (ideographLine);
/// - the name drawn smaller, or a part of it between spaces in a name written from left to
///   right, keeps the glyphs of the whole name's designed-size shaping, from the same faces
///   taken to that size, placed where that shaping put them, scaled (scaled); a part's width
///   at the designed size is read off that shaping too (advance). Not in a name with a tab,
///   whose tab stops stand the same pixels apart at every size, nor on Windows, whose font
///   engines hint glyphs along the line;
/// - the heights at a size are read from the first face taken to that size (heights).
class NameShaper final : public namefit::Measurer {
public:
    /// A line's glyphs as shaping placed them.
    struct Glyphs {
        QList<QGlyphRun> runs;  ///< placed from the line's top left; none where drawText draws it
        qreal ascent = 0;       ///< from the line's top to its baseline
    };

    /// The label's font at its designed size. Forgets all that was measured in another.
    void setFont(const QFont &font);
    /// Every line laid out on its own, the font looked up at every size: the reference that
    /// the fast paths must agree with.
    void setPlain(bool plain);
    /// The name whose lines are measured next. Forgets the lines of the name before.
    void startName(const QString &name);

    int advance(const QString &text, qsizetype from, qsizetype to, qreal pointSize) override;
    namefit::LineMetrics measure(const QString &text, qsizetype from, qsizetype to,
                                 qreal pointSize) override;
    namefit::Heights heights(qreal pointSize) override;

    /// The glyphs of text[from, to) at pointSize, as measure() measured them since
    /// startName(); shaped now where it did not.
    Glyphs glyphs(const QString &text, qsizetype from, qsizetype to, qreal pointSize);
    /// The label's font at a size.
    const QFont &fontAt(qreal pointSize) const;

private:
    // One line shaped once: what measuring needs, and the glyphs.
    struct Shaped {
        Glyphs glyphs;
        int advance = 0;
        QRect ink;  // as QFontMetrics::tightBoundingRect, but with the glyphs where they stand
        // The laid-out line, which tells where each part of the text ends; none for a text
        // that a line or paragraph separator would take off it.
        std::shared_ptr<const QTextLayout> line;
    };

    // The label's font at one size, with what measuring at that size asks of it every time.
    struct Sized {
        QFont font;
        QFontMetrics metrics;
        int em;    // the em box's height in pixels
        int line;  // the face's line height
    };

    // What shaping one Han character on its own gives at the designed size: one glyph, where
    // the line starts, or none.
    struct Ideograph {
        QRawFont face;  // none where shaping gave anything else
        quint32 glyph = 0;
        qreal advance = 0;  // exact, as shaping gives it
        qreal ascent = 0;   // the line's
    };

    // A line measured for the name being fitted.
    struct Measured {
        QString text;
        qsizetype from;
        qsizetype to;
        qreal pointSize;
        Shaped shaped;
    };

    const Sized &sizedAt(qreal pointSize) const;
    static Shaped shape(const QString &text, const Sized &sized);
    // What measure() and glyphs() answer from, remembered for the name being fitted.
    const Shaped &measured(const QString &text, qsizetype from, qsizetype to, qreal pointSize);
    Shaped shapeLine(const QString &text, qsizetype from, qsizetype to, qreal pointSize);
    // The name laid out whole at the designed size, once.
    const Shaped &laidOutName();
    QRawFont firstFace() const;
    // The pixel size Qt gives the label's font at pointSize, from its first face.
    int pixelsAt(const QRawFont &first, qreal pointSize) const;
    QRawFont rawAt(const QRawFont &face, qreal pixelSize) const;
    Ideograph ideographAlone(QChar character) const;
    // A name of Han characters alone at the designed size, put together from each character
    // shaped on its own; none for any other name, or where the characters' glyphs are not one
    // glyph each from one face. Its reference: shape() of the whole name (tst_nameshaper).
    std::optional<Shaped> ideographLine(const QString &text) const;
    // Part of the designed-size shaping, from..to, at another size; none where a font engine
    // cannot be taken to that size. Its reference: shape() of the part at that size
    // (tst_nameshaper).
    std::optional<Shaped> scaled(const Shaped &whole, qsizetype from, qsizetype to,
                                 qreal pointSize) const;

    QFont m_font;
    bool m_plain = false;

    // The name being fitted, as measured, and what was measured of it: a fit measures a few
    // lines, and the label draws the glyphs of the ones it keeps.
    QString m_name;
    // Whether no character of the name is written from the right, and whether it has no tab:
    // asked of every part measured, answered once.
    bool m_nameLeftToRight = true;
    bool m_nameScales = true;
    std::optional<Shaped> m_laidOutName;
    QList<Measured> m_measured;

    // Each font held here keeps its face loaded: one made afresh for every new name looks its
    // face up again, through fontconfig once Qt's cache has let it go. A few dozen sizes at
    // most, half a point apart. All of these are dropped when the font changes.
    mutable std::unordered_map<qreal, Sized> m_sized;
    mutable std::unordered_map<qreal, namefit::Heights> m_heights;
    mutable std::optional<QRawFont> m_firstFace;
    // A long name is drawn smaller from the faces its designed-size shaping chose, each taken
    // to the smaller size: no face is looked up again for a size not used before.
    mutable QHash<std::pair<QRawFont, qreal>, QRawFont> m_rawSized;
    // Most names in a Chinese class list are two or three Han characters, each one glyph
    // placed an advance on from the last: in a font that neither swaps nor moves glyphs
    // between ideographs, the name's shaping is that of its characters, each shaped once
    // on its own (which keeps a language's own forms). Laying out the whole name is the
    // largest part of a roll step after painting.
    mutable QHash<char16_t, Ideograph> m_ideographs;
};

}  // namespace quorlin
