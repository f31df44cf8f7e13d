#include "window/fitlabel.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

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

struct Heights {
    int em;
    int line;
};

Heights heightsOf(const QFont &font) {
    const QFontMetrics metrics(font);
    return {std::max(QFontInfo(font).pixelSize(), metrics.capHeight()), metrics.height()};
}

int baselineInEm(int em) {
    return static_cast<int>(em * kBaselineInEm + 0.5);
}

}  // namespace

FitLabel::FitLabel(QWidget *parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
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
    const Heights heights = heightsOf(font());
    Layout layout;
    layout.pointSize = font().pointSizeF();
    layout.shown = measuredText(text);
    const int height = std::min(heights.line, heights.em);
    layout.geometry =
        QRect(pos(), QSize(QFontMetrics(font()).horizontalAdvance(layout.shown), height));
    layout.baseline = (height - heights.em) / 2 + baselineInEm(heights.em);
    layout.plain = heights.line <= heights.em && text.size() <= kMaxShownChars;
    return layout;
}

std::optional<FitLabel::Layout> FitLabel::layoutAt(const QString &text, qreal pointSize) const {
    const QRect room = *m_room;
    QFont shownFont = font();
    shownFont.setPointSizeF(pointSize);
    const QFontMetrics metrics(shownFont);
    Layout layout;
    layout.pointSize = pointSize;
    layout.shown = measuredText(text);
    // The ink reaches where accents and descenders go, past the em box, and some glyphs
    // (a J's hook, an italic f) reach past their advance at the sides.
    const QRect ink = metrics.tightBoundingRect(layout.shown);
    const int advance = metrics.horizontalAdvance(layout.shown);
    const int inkLeft = std::min(0, ink.left());
    const int width = std::max(advance, ink.right() + 1) - inkLeft;
    if (width > room.width() || ink.height() > room.height()) {
        return std::nullopt;
    }
    // The em box stands centred where the designed one does, and exactly there at the
    // designed size; the baseline moves only as far as keeps the ink within the room.
    const Heights heights = heightsOf(shownFont);
    const Heights designed = heightsOf(font());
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
    return layout;
}

FitLabel::Layout FitLabel::layoutFor(const QString &text) const {
    const bool remembered = text.size() <= kMaxRememberedChars;
    if (remembered) {
        if (const auto known = m_layouts.constFind(text); known != m_layouts.cend()) {
            return *known;
        }
    }
    const qreal designed = font().pointSizeF();
    std::optional<Layout> layout = m_room ? layoutAt(text, designed) : growingLayout(text);
    if (!layout) {
        // The size at which the width would just fit, to half a point, is where shrinking
        // starts; the ink's height can make it go further.
        const int width = QFontMetrics(font()).horizontalAdvance(measuredText(text));
        qreal size = designed - kStep;
        if (width > 0) {
            size = std::min(size, std::floor(designed * m_room->width() / width / kStep) * kStep);
        }
        const qreal smallest = std::min(kMinimumPointSize, designed);
        for (; !layout && size >= smallest; size -= kStep) {
            layout = layoutAt(text, size);
        }
        if (!layout) {
            QFont small = font();
            small.setPointSizeF(smallest);
            const QString elided = QFontMetrics(small).elidedText(measuredText(text),
                                                                  Qt::ElideMiddle, m_room->width());
            layout = layoutAt(elided, smallest);
        }
        if (!layout) {
            // Nothing fits the room, which only a room smaller than one character makes.
            layout = growingLayout(text);
        }
    }
    if (remembered) {
        if (m_layouts.size() >= kMaxRememberedLayouts) {
            m_layouts.clear();
        }
        m_layouts.insert(text, *layout);
    }
    return *layout;
}

QSize FitLabel::sizeHint() const {
    return layoutFor(text()).geometry.size();
}

QSize FitLabel::minimumSizeHint() const {
    return sizeHint();
}

QFont FitLabel::shownFont() const {
    QFont shown = font();
    shown.setPointSizeF(layoutFor(text()).pointSize);
    return shown;
}

QString FitLabel::shownText() const {
    return layoutFor(text()).shown;
}

void FitLabel::setRoom(const QRect &room) {
    m_room = room;
    m_designedPos = pos();
    m_layouts.clear();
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
    }
    QLabel::changeEvent(event);
}

void FitLabel::paintEvent(QPaintEvent *event) {
    const Layout layout = layoutFor(text());
    if (layout.plain) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QFont shown = font();
    shown.setPointSizeF(layout.pointSize);
    painter.setFont(shown);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(layout.textX, layout.baseline, layout.shown);
}

}  // namespace quorlin
