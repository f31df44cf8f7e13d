#include "window/nameshaper.h"

#include <QFontInfo>
#include <QTextLine>
#include <QTextOption>

#include <algorithm>

namespace quorlin {

namespace {

// Longer names are rare, and laying them out whole is then the smaller cost.
constexpr qsizetype kMaxIdeographChars = 64;

// The ink of each glyph where shaping placed it, from the line's baseline; the origin counts,
// as in QFontMetrics::tightBoundingRect.
QRect inkOf(const QList<QGlyphRun> &runs, qreal ascent) {
    QRectF ink(0, 0, 0, 0);
    for (const QGlyphRun &run : runs) {
        const QRawFont raw = run.rawFont();
        const QVector<quint32> glyphs = run.glyphIndexes();
        const QVector<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QRectF box = raw.boundingRect(glyphs.at(i));
            if (!box.isEmpty()) {
                ink |= box.translated(positions.at(i).x(), positions.at(i).y() - ascent);
            }
        }
    }
    return QRect(qRound(ink.x()), qRound(ink.y()), qRound(ink.width()), qRound(ink.height()));
}

// Whether a text lays out from left to right throughout: none of its characters is written
// from the right.
bool leftToRight(const QString &text) {
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        switch (c.direction()) {
            case QChar::DirR:
            case QChar::DirAL:
            case QChar::DirRLE:
            case QChar::DirRLO:
            case QChar::DirRLI:
                return true;
            default:
                return false;
        }
    });
}

// Windows' font engines, and the FreeType one Qt takes there offscreen, hint glyphs along
// the line as well as across it, so that a line shaped at one size and scaled puts its glyphs
// elsewhere than the same line shaped at the other (under wine: 8 % of a long Latin name's
// ink astray, a two-line name 5 px narrower). There every line is shaped at its own size.
#ifdef Q_OS_WIN
constexpr bool kPlacesScale = false;
#else
constexpr bool kPlacesScale = true;
#endif

// Whether a text's shaping at one size is that of another, scaled: tab stops stand the same
// pixels apart at every size, so that text after a tab would stand elsewhere.
bool scalesWithSize(const QString &text) {
    return kPlacesScale && !text.contains(QLatin1Char('\t'));
}

// Whether text[from, to) has a space or the text's end at either side: no shaping reaches
// across the spaces a break drops, so the part's glyphs are those of the whole.
bool betweenSpaces(const QString &text, qsizetype from, qsizetype to) {
    return (from == 0 || text.at(from - 1).isSpace()) &&
           (to == text.size() || text.at(to).isSpace());
}

}  // namespace

void NameShaper::setFont(const QFont &font) {
    m_font = font;
    startName(QString());
    m_sized.clear();
    m_heights.clear();
    m_firstFace.reset();
    m_rawSized.clear();
    m_ideographs.clear();
}

void NameShaper::setPlain(bool plain) {
    m_plain = plain;
    setFont(m_font);
}

void NameShaper::startName(const QString &name) {
    m_name = namefit::shownPart(name);
    m_nameLeftToRight = leftToRight(m_name);
    m_nameScales = scalesWithSize(m_name);
    m_laidOutName.reset();
    m_measured.clear();
}

const NameShaper::Sized &NameShaper::sizedAt(qreal pointSize) const {
    if (const auto known = m_sized.find(pointSize); known != m_sized.end()) {
        return known->second;
    }
    QFont sized = m_font;
    sized.setPointSizeF(pointSize);
    const QFontMetrics metrics(sized);
    const int em = std::max(QFontInfo(sized).pixelSize(), metrics.capHeight());
    return m_sized.try_emplace(pointSize, Sized{sized, metrics, em, metrics.height()})
        .first->second;
}

const QFont &NameShaper::fontAt(qreal pointSize) const {
    return sizedAt(pointSize).font;
}

NameShaper::Shaped NameShaper::shape(const QString &text, const Sized &sized) {
    auto layout = std::make_shared<QTextLayout>(text, sized.font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    // Without the cache, ending the layout lets its glyphs go, and asking for the glyph runs
    // shapes the whole text a second time.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    layout->endLayout();
    Shaped shaped;
    if (!line.isValid() || line.textLength() < text.size()) {
        // A line or paragraph separator inside a name ends a laid-out line, where drawText
        // keeps to one: measured and drawn as drawText has it.
        shaped.advance = sized.metrics.horizontalAdvance(text);
        shaped.ink = sized.metrics.tightBoundingRect(text);
        return shaped;
    }
    shaped.line = layout;
    shaped.glyphs.ascent = line.ascent();
    shaped.advance = qRound(line.horizontalAdvance());
    shaped.glyphs.runs = line.glyphRuns();
    shaped.ink = inkOf(shaped.glyphs.runs, shaped.glyphs.ascent);
    return shaped;
}

const NameShaper::Shaped &NameShaper::laidOutName() {
    if (!m_laidOutName) {
        m_laidOutName = shape(m_name, sizedAt(m_font.pointSizeF()));
    }
    return *m_laidOutName;
}

NameShaper::Shaped NameShaper::shapeLine(const QString &text, qsizetype from, qsizetype to,
                                         qreal pointSize) {
    const bool whole = from == 0 && to == text.size();
    if (!m_plain && text == m_name) {
        if (whole && pointSize == m_font.pointSizeF()) {
            if (std::optional<Shaped> ideographs = ideographLine(text)) {
                return *ideographs;
            }
            return laidOutName();
        }
        // Broken at spaces, a name written from left to right throughout keeps the glyphs the
        // whole line was shaped with. Between two characters, or in a name written from the
        // right, each line is shaped on its own.
        if (m_nameScales && (whole || (m_nameLeftToRight && betweenSpaces(text, from, to)))) {
            const Shaped &name = laidOutName();
            if (name.line != nullptr) {
                if (std::optional<Shaped> part = scaled(name, from, to, pointSize)) {
                    return *part;
                }
            }
        }
    }
    return shape(whole ? text : text.mid(from, to - from), sizedAt(pointSize));
}

const NameShaper::Shaped &NameShaper::measured(const QString &text, qsizetype from, qsizetype to,
                                               qreal pointSize) {
    for (const Measured &known : m_measured) {
        if (known.from == from && known.to == to && known.pointSize == pointSize &&
            known.text == text) {
            return known.shaped;
        }
    }
    m_measured.append({text, from, to, pointSize, shapeLine(text, from, to, pointSize)});
    return m_measured.constLast().shaped;
}

int NameShaper::advance(const QString &text, qsizetype from, qsizetype to, qreal pointSize) {
    // A part of the name at the designed size ends where its shaping of the whole placed it:
    // no part is shaped on its own only to compare widths. Its reference: the part's own
    // advance, as the plain path measures it.
    if (!m_plain && text == m_name && (from > 0 || to < text.size()) &&
        pointSize == m_font.pointSizeF() && m_nameLeftToRight && m_nameScales) {
        if (const Shaped &name = laidOutName(); name.line != nullptr) {
            const QTextLine line = name.line->lineAt(0);
            return qRound(line.cursorToX(static_cast<int>(to)) -
                          line.cursorToX(static_cast<int>(from)));
        }
    }
    return sizedAt(pointSize).metrics.horizontalAdvance(text.mid(from, to - from));
}

namefit::LineMetrics NameShaper::measure(const QString &text, qsizetype from, qsizetype to,
                                         qreal pointSize) {
    const Shaped &shaped = measured(text, from, to, pointSize);
    return {shaped.advance, shaped.ink};
}

NameShaper::Glyphs NameShaper::glyphs(const QString &text, qsizetype from, qsizetype to,
                                      qreal pointSize) {
    return measured(text, from, to, pointSize).glyphs;
}

QRawFont NameShaper::firstFace() const {
    if (!m_firstFace) {
        m_firstFace = QRawFont::fromFont(sizedAt(m_font.pointSizeF()).font);
    }
    return *m_firstFace;
}

int NameShaper::pixelsAt(const QRawFont &first, qreal pointSize) const {
    // Qt sizes a font given in points in whole pixels: here from the pixels of the designed
    // size, which hold the screen's dots per inch.
    return qRound(first.pixelSize() * pointSize / m_font.pointSizeF());
}

QRawFont NameShaper::rawAt(const QRawFont &face, qreal pixelSize) const {
    const std::pair<QRawFont, qreal> key(face, pixelSize);
    if (const auto known = m_rawSized.constFind(key); known != m_rawSized.cend()) {
        return *known;
    }
    QRawFont sized = face;
    sized.setPixelSize(pixelSize);
    m_rawSized.insert(key, sized);
    return sized;
}

namefit::Heights NameShaper::heights(qreal pointSize) {
    if (const auto known = m_heights.find(pointSize); known != m_heights.end()) {
        return known->second;
    }
    namefit::Heights heights;
    // What QFontInfo and QFontMetrics tell of the label's font at that size (the reference,
    // which the plain path asks), read from its first face at that size without looking the
    // font up; looked up where the face cannot be taken there. Either way the same size has
    // the same heights, whatever was measured before.
    const QRawFont face = m_plain ? QRawFont() : firstFace();
    const QRawFont sized = face.isValid() ? rawAt(face, pixelsAt(face, pointSize)) : QRawFont();
    if (sized.isValid()) {
        heights.em = std::max(qRound(sized.pixelSize()), qRound(sized.capHeight()));
        heights.line = qRound(sized.ascent()) + qRound(sized.descent());
    } else {
        const Sized &looked = sizedAt(pointSize);
        heights = {looked.em, looked.line};
    }
    m_heights.emplace(pointSize, heights);
    return heights;
}

NameShaper::Ideograph NameShaper::ideographAlone(QChar character) const {
    const Shaped alone = shape(QString(character), sizedAt(m_font.pointSizeF()));
    if (alone.line == nullptr || alone.glyphs.runs.size() != 1) {
        return {};
    }
    const QGlyphRun &run = alone.glyphs.runs.first();
    const QVector<quint32> glyphs = run.glyphIndexes();
    if (glyphs.size() != 1 || glyphs.first() == 0 ||
        run.positions().first() != QPointF(0, alone.glyphs.ascent)) {
        return {};
    }
    return {run.rawFont(), glyphs.first(), alone.line->lineAt(0).horizontalAdvance(),
            alone.glyphs.ascent};
}

std::optional<NameShaper::Shaped> NameShaper::ideographLine(const QString &text) const {
    if (text.isEmpty() || text.size() > kMaxIdeographChars) {
        return std::nullopt;
    }
    QVector<quint32> glyphs;
    QVector<QPointF> positions;
    glyphs.reserve(text.size());
    positions.reserve(text.size());
    // Inserting into the hash may move its values: the first character's are kept here.
    QRawFont face;
    qreal ascent = 0;
    qreal x = 0;
    for (const QChar c : text) {
        // The Unified Ideographs and their Extension A: one code unit each, with no
        // decomposition that would make shaping see other characters.
        const char16_t unit = c.unicode();
        if (!((unit >= 0x4E00 && unit <= 0x9FFF) || (unit >= 0x3400 && unit <= 0x4DBF))) {
            return std::nullopt;
        }
        auto known = m_ideographs.constFind(unit);
        if (known == m_ideographs.cend()) {
            known = m_ideographs.insert(unit, ideographAlone(c));
        }
        // One run draws the whole name: every glyph from the same face, on the same baseline.
        if (!known->face.isValid() ||
            (face.isValid() && (known->face != face || known->ascent != ascent))) {
            return std::nullopt;
        }
        if (!face.isValid()) {
            face = known->face;
            ascent = known->ascent;
        }
        glyphs.append(known->glyph);
        positions.append(QPointF(x, known->ascent));
        x += known->advance;
    }
    // The run as QTextLine::glyphRuns gives it for the whole name.
    QGlyphRun run;
    run.setRawFont(face);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    run.setBoundingRect(QRectF(0, ascent - face.ascent(), x, face.ascent() + face.descent()));
    Shaped shaped;
    shaped.glyphs.runs = {run};
    shaped.glyphs.ascent = ascent;
    shaped.advance = qRound(x);
    shaped.ink = inkOf(shaped.glyphs.runs, shaped.glyphs.ascent);
    return shaped;
}

std::optional<NameShaper::Shaped> NameShaper::scaled(const Shaped &whole, qsizetype from,
                                                     qsizetype to, qreal pointSize) const {
    const qreal designed = m_font.pointSizeF();
    const QTextLine line = whole.line->lineAt(0);
    const bool all = from == 0 && to == line.textLength();
    if (all && pointSize == designed) {
        return whole;
    }
    // The part's glyphs stand where the whole line placed them, from where the part starts.
    const qreal start = all ? 0 : line.cursorToX(static_cast<int>(from));
    const qreal end = all ? line.horizontalAdvance() : line.cursorToX(static_cast<int>(to));
    const QList<QGlyphRun> runs =
        all ? whole.glyphs.runs
            : line.glyphRuns(static_cast<int>(from), static_cast<int>(to - from));
    // Glyphs grow with the pixel size, which Qt rounds.
    const QRawFont first = firstFace();
    const int designedPixels = pixelsAt(first, designed);
    if (designedPixels <= 0) {
        return std::nullopt;
    }
    const qreal scale = static_cast<qreal>(pixelsAt(first, pointSize)) / designedPixels;
    Shaped shaped;
    shaped.glyphs.ascent = whole.glyphs.ascent * scale;
    shaped.advance = qRound((end - start) * scale);
    for (const QGlyphRun &run : runs) {
        QGlyphRun sized = run;
        const QRawFont face = rawAt(run.rawFont(), qRound(run.rawFont().pixelSize() * scale));
        if (!face.isValid()) {
            // A font engine that cannot be taken to another size.
            return std::nullopt;
        }
        sized.setRawFont(face);
        QVector<QPointF> positions = run.positions();
        for (QPointF &at : positions) {
            at = QPointF((at.x() - start) * scale, at.y() * scale);
        }
        sized.setPositions(positions);
        const QRectF box = run.boundingRect();
        sized.setBoundingRect(QRectF((box.x() - start) * scale, box.y() * scale,
                                     box.width() * scale, box.height() * scale));
        shaped.glyphs.runs.append(sized);
    }
    shaped.ink = inkOf(shaped.glyphs.runs, shaped.glyphs.ascent);
    return shaped;
}

}  // namespace quorlin
