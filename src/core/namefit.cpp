#include "core/namefit.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace quorlin::namefit {

namespace {

// Where an ideographic em box puts the baseline: CJK glyphs stand within it.
constexpr double kBaselineInEm = 0.88;

constexpr QChar kEllipsis(0x2026);

int baselineInEm(int em) {
    return static_cast<int>(em * kBaselineInEm + 0.5);
}

// The largest size, in steps of half a point, at which what measures `measured` pixels at the
// designed size takes no more than `available`: lengths grow with the size.
qreal halfPointSizeWithin(qreal designed, int available, double measured) {
    return std::floor(designed * available / measured / kStepPoints) * kStepPoints;
}

qreal smallestPointSize(qreal designed) {
    return std::min(kMinimumPointSize, designed);
}

// How far lines that start at one place reach either side of it: as far as their advance, or
// their ink where that reaches further.
struct Reach {
    int left = 0;  // 0, or less where ink reaches left of the start
    int right = 0;

    int width() const { return right - left; }
};

Reach reachOf(std::initializer_list<LineMetrics> lines) {
    Reach reach;
    for (const LineMetrics &line : lines) {
        reach.left = std::min(reach.left, line.ink.left());
        reach.right = std::max({reach.right, line.advance, line.ink.right() + 1});
    }
    return reach;
}

// Where lines that reach `reach` start: where the label was placed, unless they would then
// reach past the room's right end, and never past its left.
int startWithin(const QRect &room, int designedX, const Reach &reach) {
    return std::max(room.left() - reach.left,
                    std::min(designedX, room.right() + 1 - (reach.width() + reach.left)));
}

// The rows a label takes: from its top to one past its bottom, with the first line's baseline.
struct Rows {
    int top = 0;
    int bottom = 0;
    int baseline = 0;
};

// The rows of lines set in a box of boxHeight rows from boxTop, the first baseline
// baselineInBox rows down in it, their ink from inkTop to inkBottom about that baseline. The
// box stays where it is unless the ink would reach out of the room; then the lines move only
// as far as keeps it in. The label holds the box and the ink, within the room. Nothing where
// the ink is higher than the room.
std::optional<Rows> rowsWithin(const QRect &room, int boxTop, int boxHeight, int baselineInBox,
                               int inkTop, int inkBottom) {
    const int highest = room.top() - inkTop;
    const int lowest = room.bottom() - inkBottom;
    if (highest > lowest) {
        return std::nullopt;
    }
    const int baseline = std::clamp(boxTop + baselineInBox, highest, lowest);
    return Rows{std::max(room.top(), std::min(boxTop, baseline + inkTop)),
                std::min(room.bottom() + 1, std::max(boxTop + boxHeight, baseline + inkBottom + 1)),
                baseline};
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

// 0, 1, ... n - 1.
QList<qsizetype> countingUpTo(qsizetype n) {
    QList<qsizetype> numbers;
    numbers.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        numbers.append(i);
    }
    return numbers;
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

// How wide a line is drawn: its advance, or its ink where that reaches further either side.
int drawnWidth(Measurer &measurer, const QString &text, qsizetype from, qsizetype to,
               qreal pointSize) {
    return reachOf({measurer.measure(text, from, to, pointSize)}).width();
}

// The whole of text on one line at pointSize, or nothing where it does not fit the room.
// whole: the text is all of the label's text, which QLabel could then draw itself.
std::optional<NameFit> oneLineAt(Measurer &measurer, const Stage &stage, const QString &text,
                                 qreal pointSize, bool whole) {
    const QRect &room = stage.room;
    // The ink reaches where accents and descenders go, past the em box, and some glyphs
    // (a J's hook, an italic f) reach past their advance at the sides.
    const LineMetrics line = measurer.measure(text, 0, text.size(), pointSize);
    const Reach reach = reachOf({line});
    if (reach.width() > room.width()) {
        return std::nullopt;
    }
    // The em box stands centred where the designed one does, and exactly there at the
    // designed size; the baseline moves only as far as keeps the ink within the room.
    const Heights heights = measurer.heights(pointSize);
    const Heights designed = measurer.heights(stage.designedPointSize);
    const int boxHeight = std::min(heights.line, heights.em);
    const int emTop =
        stage.designedPos.y() + (std::min(designed.line, designed.em) - boxHeight) / 2;
    const std::optional<Rows> rows = rowsWithin(room, emTop, boxHeight, baselineInEm(heights.em),
                                                line.ink.top(), line.ink.bottom());
    if (!rows) {
        return std::nullopt;
    }
    const int start = startWithin(room, stage.designedPos.x(), reach);
    NameFit fit;
    fit.kind = pointSize != stage.designedPointSize ? FitKind::Shrunk
               : start == stage.designedPos.x()     ? FitKind::InPlace
                                                    : FitKind::Moved;
    fit.pointSize = pointSize;
    fit.geometry = QRect(start + reach.left, rows->top, reach.width(), rows->bottom - rows->top);
    fit.textX = -reach.left;
    fit.lines = {FitLine{text, 0, text.size(), rows->baseline - rows->top}};
    fit.plain = whole && heights.line <= heights.em && pointSize == stage.designedPointSize &&
                rows->top == emTop && rows->bottom == emTop + boxHeight;
    return fit;
}

// Two lines at pointSize, or nothing where they do not fit the room.
std::optional<NameFit> twoLinesAt(Measurer &measurer, const Stage &stage, const FitLine &first,
                                  const FitLine &second, qreal pointSize) {
    const QRect &room = stage.room;
    const LineMetrics upper = measurer.measure(first.text, first.from, first.to, pointSize);
    const LineMetrics lower = measurer.measure(second.text, second.from, second.to, pointSize);
    const Reach reach = reachOf({upper, lower});
    if (reach.width() > room.width()) {
        return std::nullopt;
    }
    // The two em boxes stand one on the other, centred in the room's height, further apart
    // where the first line's descenders would touch the second's ascenders (Latin letters
    // reach past the em box that CJK ones fill); the pair moves only as far as keeps the ink
    // of both lines within the room.
    const int em = measurer.heights(pointSize).em;
    const int gap = std::max(em, upper.ink.bottom() - lower.ink.top() + 2);
    const int blockTop = room.top() + (room.height() - em - gap) / 2;
    const std::optional<Rows> rows = rowsWithin(room, blockTop, em + gap, baselineInEm(em),
                                                upper.ink.top(), gap + lower.ink.bottom());
    if (!rows) {
        return std::nullopt;
    }
    // Both lines start where a one-line name does, unless the longer would reach the room's end.
    const int start = startWithin(room, stage.designedPos.x(), reach);
    NameFit fit;
    fit.kind = FitKind::TwoLines;
    fit.pointSize = pointSize;
    fit.geometry = QRect(start + reach.left, rows->top, reach.width(), rows->bottom - rows->top);
    fit.textX = -reach.left;
    fit.lines = {first, second};
    fit.lines[0].baseline = rows->baseline - rows->top;
    fit.lines[1].baseline = rows->baseline + gap - rows->top;
    return fit;
}

// The whole of text on two lines of a like length, as large as both allow.
std::optional<NameFit> twoLines(Measurer &measurer, const Stage &stage, const QString &text) {
    const QList<Break> breaks = breaksOf(text);
    if (breaks.isEmpty()) {
        return std::nullopt;
    }
    // The break that leaves the longer line shortest lies where the first line grows past
    // the second: just before that place, or at it.
    const qreal designed = stage.designedPointSize;
    const auto firstWidth = [&](const Break &at) {
        return measurer.advance(text, 0, at.firstEnd, designed);
    };
    const auto secondWidth = [&](const Break &at) {
        return measurer.advance(text, at.secondStart, text.size(), designed);
    };
    const QList<qsizetype> indices = countingUpTo(breaks.size());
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
    const FitLine first{text, 0, best->firstEnd};
    const FitLine second{text, best->secondStart, text.size()};
    // As large as both lines allow: no wider than the room, no taller than half of it.
    qreal size = designed;
    if (bestWidth > 0) {
        size = std::min(size, halfPointSizeWithin(designed, stage.room.width(), bestWidth));
    }
    const int em = measurer.heights(designed).em;
    if (em > 0) {
        size = std::min(size, halfPointSizeWithin(designed, stage.room.height(), 2.0 * em));
    }
    const qreal smallest = smallestPointSize(designed);
    for (size = std::max(size, smallest); size >= smallest; size -= kStepPoints) {
        if (std::optional<NameFit> fit = twoLinesAt(measurer, stage, first, second, size)) {
            return fit;
        }
    }
    return std::nullopt;
}

// The start of text on the first line and its end on the second, after "…", at the smallest
// size: the class sees how the name begins and how it ends.
std::optional<NameFit> elidedTwoLines(Measurer &measurer, const Stage &stage, const QString &text) {
    const qreal smallest = smallestPointSize(stage.designedPointSize);
    const int room = stage.room.width();
    // The first line holds as much of the start as fits.
    const QList<qsizetype> ends = characterEnds(text);
    const qsizetype firstEnd = lastFitting(
        ends, [&](qsizetype end) { return drawnWidth(measurer, text, 0, end, smallest) <= room; });
    if (firstEnd < 0) {
        return std::nullopt;
    }
    const FitLine first{text, 0, ends.at(firstEnd)};
    // Where the kept end starts, from the last character back: fewer characters fit less.
    QList<qsizetype> starts;
    starts.reserve(ends.size());
    for (qsizetype i = ends.size() - 2; i >= firstEnd; --i) {
        starts.append(ends.at(i));
    }
    const auto endAfterEllipsis = [&](qsizetype start) {
        const QString line = kEllipsis + text.mid(start);
        return FitLine{line, 0, line.size()};
    };
    qsizetype kept = lastFitting(starts, [&](qsizetype start) {
        const FitLine line = endAfterEllipsis(start);
        return drawnWidth(measurer, line.text, line.from, line.to, smallest) <= room;
    });
    std::optional<NameFit> fit;
    for (; !fit && kept >= 0; --kept) {
        fit = twoLinesAt(measurer, stage, first, endAfterEllipsis(starts.at(kept)), smallest);
    }
    if (!fit) {
        fit = twoLinesAt(measurer, stage, first, FitLine{QString(kEllipsis), 0, 1}, smallest);
    }
    if (fit) {
        fit->kind = FitKind::ElidedTwoLines;
    }
    return fit;
}

// Text cut in the middle to fit `width` at pointSize: as many characters kept at its start as
// at its end, around "…", as fit, and at least one cut out. Nothing where not even "…" fits.
std::optional<QString> elidedInMiddle(Measurer &measurer, const QString &text, qreal pointSize,
                                      int width) {
    const QList<qsizetype> ends = characterEnds(text);
    const qsizetype count = ends.size();
    // Where the first `kept` characters end, and where the last `kept` start.
    const auto elided = [&](qsizetype kept) {
        const qsizetype startEnds = kept > 0 ? ends.at(kept - 1) : 0;
        const qsizetype endStarts = kept > 0 ? ends.at(count - kept - 1) : text.size();
        return text.left(startEnds) + kEllipsis + text.mid(endStarts);
    };
    const QList<qsizetype> keptCounts = countingUpTo((count + 1) / 2);
    const qsizetype best = lastFitting(keptCounts, [&](qsizetype kept) {
        const QString line = elided(kept);
        return drawnWidth(measurer, line, 0, line.size(), pointSize) <= width;
    });
    if (best < 0) {
        return std::nullopt;
    }
    return elided(keptCounts.at(best));
}

}  // namespace

QString shownPart(const QString &text) {
    if (text.size() <= kMaxShownChars) {
        return text;
    }
    // Never end on half of a surrogate pair.
    const qsizetype cut =
        text.at(kMaxShownChars - 1).isHighSurrogate() ? kMaxShownChars - 1 : kMaxShownChars;
    return text.left(cut);
}

std::optional<NameFit> fitName(Measurer &measurer, const QString &text, const Stage &stage) {
    const QString shown = shownPart(text);
    const bool whole = shown.size() == text.size();
    const qreal designed = stage.designedPointSize;
    if (std::optional<NameFit> fit = oneLineAt(measurer, stage, shown, designed, whole)) {
        return fit;
    }
    // The size at which the width would just fit, to half a point, is where shrinking
    // starts; the ink's height can make it go further.
    const int width = measurer.measure(shown, 0, shown.size(), designed).advance;
    qreal size = designed - kStepPoints;
    if (width > 0) {
        size = std::min(size, halfPointSizeWithin(designed, stage.room.width(), width));
    }
    const qreal smallest = smallestPointSize(designed);
    for (; size >= smallest; size -= kStepPoints) {
        if (std::optional<NameFit> fit = oneLineAt(measurer, stage, shown, size, whole)) {
            return fit;
        }
    }
    if (std::optional<NameFit> fit = twoLines(measurer, stage, shown)) {
        return fit;
    }
    if (std::optional<NameFit> fit = elidedTwoLines(measurer, stage, shown)) {
        return fit;
    }
    // A room too low for two lines: one line, cut in the middle.
    if (const std::optional<QString> elided =
            elidedInMiddle(measurer, shown, smallest, stage.room.width())) {
        if (std::optional<NameFit> fit = oneLineAt(measurer, stage, *elided, smallest, false)) {
            fit->kind = FitKind::ElidedOneLine;
            return fit;
        }
    }
    return std::nullopt;
}

NameFit growingFit(Measurer &measurer, const QString &text, qreal designedPointSize, QPoint at) {
    const QString shown = shownPart(text);
    const Heights heights = measurer.heights(designedPointSize);
    const int height = std::min(heights.line, heights.em);
    NameFit fit;
    fit.kind = FitKind::Growing;
    fit.pointSize = designedPointSize;
    fit.geometry =
        QRect(at, QSize(measurer.advance(shown, 0, shown.size(), designedPointSize), height));
    fit.lines = {
        FitLine{shown, 0, shown.size(), (height - heights.em) / 2 + baselineInEm(heights.em)}};
    fit.plain = heights.line <= heights.em && shown.size() == text.size();
    return fit;
}

}  // namespace quorlin::namefit
