#include "window/fitlabel.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quorlin {

namespace {

// Where an ideographic em box puts the baseline: CJK glyphs stand within it.
constexpr double kBaselineInEm = 0.88;

// Names are short and a class is a few dozen of them; a text longer than this, or a list
// with more different names than this, is measured afresh as it comes.
constexpr qsizetype kMaxRememberedChars = 64;
constexpr qsizetype kMaxRememberedLayouts = 512;

// Long names shrink in steps of half a point.
constexpr qreal kStep = 0.5;

int baselineInEm(int em) {
    return static_cast<int>(em * kBaselineInEm + 0.5);
}

// How wide a text is drawn, its advance or its ink where that reaches further either side.
int drawnWidth(const QFontMetrics &metrics, const QString &text) {
    const QRect ink = metrics.tightBoundingRect(text);
    return std::max(metrics.horizontalAdvance(text), ink.right() + 1) - std::min(0, ink.left());
}

// The ink of each glyph where shaping placed it, from the line's baseline; the origin counts,
// as in QFontMetrics::tightBoundingRect.
QRect inkOf(const QList<QGlyphRun> &runs, qreal ascent) {
    QRectF ink(0, 0, 0, 0);
    for (const QGlyphRun &run : runs) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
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

// Where a character ends, and the next may begin a line: never inside a character made of
// several code units or marks.
QList<qsizetype> characterEnds(const QString &text) {
    QList<qsizetype> ends;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = characters.toNextBoundary(); at > 0; at = characters.toNextBoundary()) {
        ends.append(at);
    }
    return ends;
}

// A place where a text may break onto a second line: the first line ends at firstEnd, the
// second starts at secondStart.
struct Break {
    qsizetype firstEnd;
    qsizetype secondStart;
};

// At each run of spaces between words, the spaces dropped; in a text with no space (a CJK
// name, or one long word), between any two characters.
QList<Break> breaksOf(const QString &text) {
    QList<Break> breaks;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text.at(i).isSpace() && !text.at(i - 1).isSpace()) {
            qsizetype next = i;
            while (next < text.size() && text.at(next).isSpace()) {
                ++next;
            }
            if (next < text.size()) {
                breaks.append({i, next});
            }
        }
    }
    if (!breaks.isEmpty()) {
        return breaks;
    }
    for (const qsizetype end : characterEnds(text)) {
        if (end < text.size()) {
            breaks.append({end, end});
        }
    }
    return breaks;
}

// The last of the ascending places for which fits holds, or -1: by halving, so that a long
// text is measured a dozen times rather than once a character.
template <class Fits>
qsizetype lastFitting(const QList<qsizetype> &places, Fits fits) {
    qsizetype low = 0;
    qsizetype high = places.size();
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        if (fits(places.at(middle))) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low - 1;
}

}  // namespace

FitLabel::FitLabel(QWidget *parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

const FitLabel::Sized &FitLabel::sizedAt(qreal pointSize) const {
    if (const auto known = m_sized.find(pointSize); known != m_sized.end()) {
        return known->second;
    }
    QFont sized = font();
    sized.setPointSizeF(pointSize);
    const QFontMetrics metrics(sized);
    const int em = std::max(QFontInfo(sized).pixelSize(), metrics.capHeight());
    return m_sized.try_emplace(pointSize, Sized{sized, metrics, em, metrics.height()})
        .first->second;
}

FitLabel::Shaped FitLabel::shape(const QString &text, const Sized &sized) {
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

FitLabel::Ideograph FitLabel::ideographAlone(QChar character) const {
    const Shaped alone = shape(QString(character), sizedAt(font().pointSizeF()));
    if (alone.line == nullptr || alone.glyphs.runs.size() != 1) {
        return {};
    }
    const QGlyphRun &run = alone.glyphs.runs.first();
    const QList<quint32> glyphs = run.glyphIndexes();
    if (glyphs.size() != 1 || glyphs.first() == 0 ||
        run.positions().first() != QPointF(0, alone.glyphs.ascent)) {
        return {};
    }
    return {run.rawFont(), glyphs.first(), alone.line->lineAt(0).horizontalAdvance(),
            alone.glyphs.ascent};
}

std::optional<FitLabel::Shaped> FitLabel::ideographLine(const QString &text) const {
    // Longer names are rare and may need the whole line's layout to shrink or break.
    if (text.isEmpty() || text.size() > kMaxRememberedChars) {
        return std::nullopt;
    }
    QList<quint32> glyphs;
    QList<QPointF> positions;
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

QRawFont FitLabel::rawAt(const QRawFont &face, qreal pixelSize) const {
    const std::pair<QRawFont, qreal> key(face, pixelSize);
    if (const auto known = m_rawSized.constFind(key); known != m_rawSized.cend()) {
        return *known;
    }
    QRawFont sized = face;
    sized.setPixelSize(pixelSize);
    m_rawSized.insert(key, sized);
    return sized;
}

QRawFont FitLabel::firstFace() const {
    return QRawFont::fromFont(sizedAt(font().pointSizeF()).font);
}

int FitLabel::pixelsAt(const QRawFont &first, qreal pointSize) const {
    // Qt sizes a font given in points in whole pixels: here from the pixels of the designed
    // size, which hold the screen's dots per inch.
    const qreal designed = font().pointSizeF();
    return qRound(first.pixelSize() * pointSize / designed);
}

FitLabel::Heights FitLabel::heightsAt(qreal pointSize) const {
    if (const auto known = m_sized.find(pointSize); known != m_sized.end()) {
        return {known->second.em, known->second.line};
    }
    // What QFontInfo and QFontMetrics tell of the label's font at that size, read from its
    // first face at that size without looking the font up; looked up where the face cannot
    // be taken there.
    const QRawFont face = firstFace();
    const QRawFont sized = face.isValid() ? rawAt(face, pixelsAt(face, pointSize)) : QRawFont();
    if (!sized.isValid()) {
        const Sized &looked = sizedAt(pointSize);
        return {looked.em, looked.line};
    }
    const int em = std::max(qRound(sized.pixelSize()), qRound(sized.capHeight()));
    return {em, qRound(sized.ascent()) + qRound(sized.descent())};
}

std::optional<FitLabel::Shaped> FitLabel::scaled(const Shaped &whole, qsizetype from, qsizetype to,
                                                 qreal pointSize) const {
    const qreal designed = font().pointSizeF();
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
        QList<QPointF> positions = run.positions();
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

QString FitLabel::measuredText(const QString &all) const {
    if (all.size() <= kMaxShownChars) {
        return all;
    }
    // Never end on half of a surrogate pair.
    const qsizetype cut =
        all.at(kMaxShownChars - 1).isHighSurrogate() ? kMaxShownChars - 1 : kMaxShownChars;
    return all.left(cut);
}

FitLabel::Layout FitLabel::growingLayout(const QString &text) const {
    const Sized &heights = sizedAt(font().pointSizeF());
    Layout layout;
    layout.pointSize = font().pointSizeF();
    layout.shown = measuredText(text);
    const int height = std::min(heights.line, heights.em);
    layout.geometry = QRect(pos(), QSize(heights.metrics.horizontalAdvance(layout.shown), height));
    layout.baseline = (height - heights.em) / 2 + baselineInEm(heights.em);
    layout.plain = heights.line <= heights.em && text.size() <= kMaxShownChars;
    return layout;
}

std::optional<FitLabel::Layout> FitLabel::layoutAt(const QString &text, qreal pointSize,
                                                   const Shaped *known) const {
    const QRect room = *m_room;
    const Heights heights = heightsAt(pointSize);
    Layout layout;
    layout.pointSize = pointSize;
    layout.shown = measuredText(text);
    // The ink reaches where accents and descenders go, past the em box, and some glyphs
    // (a J's hook, an italic f) reach past their advance at the sides.
    const Shaped shaped = known != nullptr ? *known : shape(layout.shown, sizedAt(pointSize));
    const QRect ink = shaped.ink;
    const int advance = shaped.advance;
    const int inkLeft = std::min(0, ink.left());
    const int width = std::max(advance, ink.right() + 1) - inkLeft;
    if (width > room.width() || ink.height() > room.height()) {
        return std::nullopt;
    }
    // The em box stands centred where the designed one does, and exactly there at the
    // designed size; the baseline moves only as far as keeps the ink within the room.
    const Sized &designed = sizedAt(font().pointSizeF());
    const int designedHeight = std::min(designed.line, designed.em);
    const int boxHeight = std::min(heights.line, heights.em);
    const int emTop = m_designedPos.y() + (designedHeight - boxHeight) / 2;
    const int baseline = std::clamp(emTop + baselineInEm(heights.em), room.top() - ink.top(),
                                    room.bottom() - ink.bottom());
    const int top = std::max(room.top(), std::min(emTop, baseline + ink.top()));
    const int bottom =
        std::min(room.bottom() + 1, std::max(emTop + boxHeight, baseline + ink.bottom() + 1));
    // The text starts where the label was placed, unless it would then reach the room's end.
    const int origin = std::max(room.left() - inkLeft,
                                std::min(m_designedPos.x(), room.right() + 1 - (width + inkLeft)));
    layout.geometry = QRect(origin + inkLeft, top, width, bottom - top);
    layout.baseline = baseline - top;
    layout.textX = -inkLeft;
    layout.plain = heights.line <= heights.em && pointSize == font().pointSizeF() && top == emTop &&
                   bottom == emTop + boxHeight && text.size() <= kMaxShownChars;
    layout.firstGlyphs = shaped.glyphs;
    return layout;
}

std::optional<FitLabel::Layout> FitLabel::twoLinesAt(const QString &first, const QString &second,
                                                     qreal pointSize, const Shaped *firstKnown,
                                                     const Shaped *secondKnown) const {
    const QRect room = *m_room;
    const Shaped firstShaped =
        firstKnown != nullptr ? *firstKnown : shape(first, sizedAt(pointSize));
    const Shaped secondShaped =
        secondKnown != nullptr ? *secondKnown : shape(second, sizedAt(pointSize));
    const QRect firstInk = firstShaped.ink;
    const QRect secondInk = secondShaped.ink;
    const int inkLeft = std::min({0, firstInk.left(), secondInk.left()});
    const int width = std::max({firstShaped.advance, firstInk.right() + 1, secondShaped.advance,
                                secondInk.right() + 1}) -
                      inkLeft;
    if (width > room.width()) {
        return std::nullopt;
    }
    // The two em boxes stand one on the other, centred in the room's height, further apart
    // where the first line's descenders would touch the second's ascenders (Latin letters
    // reach past the em box that CJK ones fill); the pair moves only as far as keeps the ink
    // of both lines within the room.
    const int em = heightsAt(pointSize).em;
    const int gap = std::max(em, firstInk.bottom() - secondInk.top() + 2);
    const int blockTop = room.top() + (room.height() - em - gap) / 2;
    const int highest = room.top() - firstInk.top();
    const int lowest = room.bottom() - secondInk.bottom() - gap;
    if (highest > lowest) {
        return std::nullopt;
    }
    const int baseline = std::clamp(blockTop + baselineInEm(em), highest, lowest);
    const int top = std::max(room.top(), std::min(blockTop, baseline + firstInk.top()));
    const int bottom = std::min(
        room.bottom() + 1, std::max(blockTop + em + gap, baseline + gap + secondInk.bottom() + 1));
    // Both lines start where a one-line name does, unless the longer would reach the room's end.
    const int origin = std::max(room.left() - inkLeft,
                                std::min(m_designedPos.x(), room.right() + 1 - (width + inkLeft)));
    Layout layout;
    layout.pointSize = pointSize;
    layout.shown = first;
    layout.second = second;
    layout.geometry = QRect(origin + inkLeft, top, width, bottom - top);
    layout.baseline = baseline - top;
    layout.secondBaseline = baseline + gap - top;
    layout.textX = -inkLeft;
    layout.firstGlyphs = firstShaped.glyphs;
    layout.secondGlyphs = secondShaped.glyphs;
    return layout;
}

std::optional<FitLabel::Layout> FitLabel::twoLineLayout(const QString &text,
                                                        const Shaped &whole) const {
    const QString measured = measuredText(text);
    const QList<Break> breaks = breaksOf(measured);
    if (breaks.isEmpty()) {
        return std::nullopt;
    }
    // The break that leaves the longer line shortest lies where the first line grows past
    // the second: just before that place, or at it.
    // The whole name as shaped at the designed size tells every part's width: from the
    // line's start to where the part ends, or from where it starts to the line's end. A
    // name that did not stay on one laid-out line has its parts measured one by one.
    const Sized &designedFont = sizedAt(font().pointSizeF());
    const bool oneLine = whole.line != nullptr;
    const QTextLine line = oneLine ? whole.line->lineAt(0) : QTextLine();
    const qreal end = oneLine ? line.cursorToX(static_cast<int>(measured.size())) : 0;
    const auto firstWidth = [&](const Break &at) {
        return oneLine ? qRound(line.cursorToX(static_cast<int>(at.firstEnd)))
                       : designedFont.metrics.horizontalAdvance(measured.left(at.firstEnd));
    };
    const auto secondWidth = [&](const Break &at) {
        return oneLine ? qRound(end - line.cursorToX(static_cast<int>(at.secondStart)))
                       : designedFont.metrics.horizontalAdvance(measured.mid(at.secondStart));
    };
    QList<qsizetype> indices(breaks.size());
    std::iota(indices.begin(), indices.end(), qsizetype(0));
    const qsizetype shorterFirst = lastFitting(indices, [&](qsizetype i) {
        return firstWidth(breaks.at(i)) <= secondWidth(breaks.at(i));
    });
    const Break *best = nullptr;
    int bestWidth = 0;
    for (const qsizetype i : {shorterFirst, shorterFirst + 1}) {
        if (i < 0 || i >= breaks.size()) {
            continue;
        }
        const int longer = std::max(firstWidth(breaks.at(i)), secondWidth(breaks.at(i)));
        if (best == nullptr || longer < bestWidth) {
            best = &breaks.at(i);
            bestWidth = longer;
        }
    }
    const QString first = measured.left(best->firstEnd);
    const QString second = measured.mid(best->secondStart);
    // As large as both lines allow: no wider than the room, no taller than half of it.
    const qreal designed = font().pointSizeF();
    const qreal smallest = std::min(kMinimumPointSize, designed);
    const int em = sizedAt(designed).em;
    qreal size = designed;
    if (bestWidth > 0) {
        size = std::min(size, std::floor(designed * m_room->width() / bestWidth / kStep) * kStep);
    }
    if (em > 0) {
        size = std::min(size, std::floor(designed * m_room->height() / (2.0 * em) / kStep) * kStep);
    }
    // Broken at spaces, a name written from left to right throughout keeps the glyphs the
    // whole line was shaped with: no shaping reaches across the spaces dropped. Between two
    // characters, or in a name written from the right, each line is shaped on its own.
    const bool keepsShaping =
        oneLine && best->secondStart > best->firstEnd && leftToRight(measured);
    for (size = std::max(size, smallest); size >= smallest; size -= kStep) {
        std::optional<Layout> layout;
        const std::optional<Shaped> firstPart =
            keepsShaping ? scaled(whole, 0, best->firstEnd, size) : std::nullopt;
        const std::optional<Shaped> secondPart =
            firstPart ? scaled(whole, best->secondStart, measured.size(), size) : std::nullopt;
        if (firstPart && secondPart) {
            layout = twoLinesAt(first, second, size, &*firstPart, &*secondPart);
        } else {
            layout = twoLinesAt(first, second, size);
        }
        if (layout) {
            return layout;
        }
    }
    return std::nullopt;
}

std::optional<FitLabel::Layout> FitLabel::elidedTwoLines(const QString &text) const {
    const QString measured = measuredText(text);
    const qreal smallest = std::min(kMinimumPointSize, font().pointSizeF());
    const QFontMetrics &metrics = sizedAt(smallest).metrics;
    const int room = m_room->width();
    // The first line holds as much of the start as fits, the second "…" and as much of the
    // end: the class sees how the name begins and how it ends.
    const QList<qsizetype> ends = characterEnds(measured);
    const qsizetype firstEnd = lastFitting(
        ends, [&](qsizetype end) { return drawnWidth(metrics, measured.left(end)) <= room; });
    if (firstEnd < 0) {
        return std::nullopt;
    }
    const QString first = measured.left(ends.at(firstEnd));
    const QString ellipsis(QChar(0x2026));
    // Where the kept end starts, from the last character back: fewer characters fit less.
    QList<qsizetype> starts;
    starts.reserve(ends.size());
    for (qsizetype i = ends.size() - 2; i >= firstEnd; --i) {
        starts.append(ends.at(i));
    }
    qsizetype kept = lastFitting(starts, [&](qsizetype start) {
        return drawnWidth(metrics, ellipsis + measured.mid(start)) <= room;
    });
    for (; kept >= 0; --kept) {
        if (auto layout = twoLinesAt(first, ellipsis + measured.mid(starts.at(kept)), smallest)) {
            return layout;
        }
    }
    return twoLinesAt(first, ellipsis, smallest);
}

FitLabel::Layout FitLabel::layoutFor(const QString &text) const {
    if (m_lastText == text) {
        return m_lastLayout;
    }
    if (text.size() <= kMaxRememberedChars) {
        if (const auto known = m_layouts.constFind(text); known != m_layouts.cend()) {
            return *known;
        }
    }
    const qreal designed = font().pointSizeF();
    if (!m_room) {
        return remember(text, growingLayout(text));
    }
    const QString measured = measuredText(text);
    if (const std::optional<Shaped> ideographs = ideographLine(measured)) {
        if (std::optional<Layout> layout = layoutAt(text, designed, &*ideographs)) {
            return remember(text, *layout);
        }
    }
    const Shaped whole = shape(measured, sizedAt(designed));
    std::optional<Layout> layout = layoutAt(text, designed, &whole);
    if (!layout) {
        // The size at which the width would just fit, to half a point, is where shrinking
        // starts; the ink's height can make it go further.
        const int width = whole.advance;
        qreal size = designed - kStep;
        if (width > 0) {
            size = std::min(size, std::floor(designed * m_room->width() / width / kStep) * kStep);
        }
        const qreal smallest = std::min(kMinimumPointSize, designed);
        // Smaller, the name keeps the glyphs it was shaped with, from the same faces at that size.
        for (; !layout && size >= smallest; size -= kStep) {
            const std::optional<Shaped> smaller =
                whole.line != nullptr ? scaled(whole, 0, whole.line->lineAt(0).textLength(), size)
                                      : std::nullopt;
            if (smaller) {
                layout = layoutAt(text, size, &*smaller);
            } else {
                layout = layoutAt(text, size);
            }
        }
        if (!layout) {
            layout = twoLineLayout(text, whole);
        }
        if (!layout) {
            layout = elidedTwoLines(text);
        }
        if (!layout) {
            // A room too low for two lines: one line, cut in the middle.
            const QString elided =
                sizedAt(smallest).metrics.elidedText(measured, Qt::ElideMiddle, m_room->width());
            layout = layoutAt(elided, smallest);
        }
        if (!layout) {
            // Nothing fits the room, which only a room smaller than one character makes.
            layout = growingLayout(text);
        }
    }
    return remember(text, *layout);
}

FitLabel::Layout FitLabel::remember(const QString &text, const Layout &layout) const {
    if (text.size() <= kMaxRememberedChars) {
        if (m_layouts.size() >= kMaxRememberedLayouts) {
            m_layouts.clear();
        }
        m_layouts.insert(text, layout);
    }
    m_lastText = text;
    m_lastLayout = layout;
    return layout;
}

QSize FitLabel::sizeHint() const {
    return layoutFor(text()).geometry.size();
}

QSize FitLabel::minimumSizeHint() const {
    return sizeHint();
}

QFont FitLabel::shownFont() const {
    return sizedAt(layoutFor(text()).pointSize).font;
}

QString FitLabel::shownText() const {
    return shownLines().join(QLatin1Char('\n'));
}

QStringList FitLabel::shownLines() const {
    const Layout layout = layoutFor(text());
    if (layout.second.isEmpty()) {
        return {layout.shown};
    }
    return {layout.shown, layout.second};
}

void FitLabel::setRoom(const QRect &room) {
    m_room = room;
    m_designedPos = pos();
    m_layouts.clear();
    m_lastText.reset();
    setFittedText(text());
}

void FitLabel::setFittedText(const QString &text) {
    setText(text);
    QRect geometry = layoutFor(text).geometry;
    if (!m_room) {
        geometry.moveTopLeft(pos());
    }
    // What adjustSize() would do for a child without a layout, minus its detour through
    // the screen and the window size limits that only a top-level window needs.
    if (geometry != this->geometry()) {
        setGeometry(geometry);
    }
}

void FitLabel::changeEvent(QEvent *event) {
    if (event->type() == QEvent::FontChange) {
        m_layouts.clear();
        m_lastText.reset();
        m_sized.clear();
        m_rawSized.clear();
        m_ideographs.clear();
    }
    QLabel::changeEvent(event);
}

void FitLabel::paintEvent(QPaintEvent *event) {
    const Layout layout = layoutFor(text());
    if (layout.plain && layout.firstGlyphs.runs.isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    draw(layout, painter, QPoint(0, 0));
}

void FitLabel::drawShown(QPainter &painter, QPoint origin) const {
    draw(layoutFor(text()), painter, origin);
}

void FitLabel::draw(const Layout &layout, QPainter &painter, QPoint origin) const {
    painter.setPen(palette().color(QPalette::WindowText));
    // The glyphs measuring placed, where it measured them: nothing is shaped again.
    const auto drawLine = [this, &painter, &layout, origin](const Glyphs &glyphs, int baseline,
                                                            const QString &line) {
        if (glyphs.runs.isEmpty()) {
            painter.setFont(sizedAt(layout.pointSize).font);
            painter.drawText(origin + QPoint(layout.textX, baseline), line);
        }
        for (const QGlyphRun &run : glyphs.runs) {
            painter.drawGlyphRun(QPointF(origin) + QPointF(layout.textX, baseline - glyphs.ascent),
                                 run);
        }
    };
    drawLine(layout.firstGlyphs, layout.baseline, layout.shown);
    if (!layout.second.isEmpty()) {
        drawLine(layout.secondGlyphs, layout.secondBaseline, layout.second);
    }
}

}  // namespace quorlin
