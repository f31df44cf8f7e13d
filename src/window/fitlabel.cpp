#include "window/fitlabel.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

namespace quorlin {

namespace {

// Where an ideographic em box puts the baseline: CJK glyphs stand within it.
constexpr double kBaselineInEm = 0.88;

// Names are short and a class is a few dozen of them; a text longer than this, or a list
// with more different names than this, is measured afresh as it comes.
constexpr qsizetype kMaxRememberedChars = 64;
constexpr qsizetype kMaxRememberedWidths = 512;

}  // namespace

FitLabel::FitLabel(QWidget *parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

const FitLabel::FontHeights &FitLabel::fontHeights() const {
    if (!m_heights) {
        const QFontMetrics metrics(font());
        m_heights = FontHeights{std::max(QFontInfo(font()).pixelSize(), metrics.capHeight()),
                                metrics.height()};
    }
    return *m_heights;
}

QString FitLabel::shownText() const {
    const QString &all = text();
    if (all.size() <= kMaxShownChars) {
        return all;
    }
    // Never end on half of a surrogate pair.
    const qsizetype cut =
        all.at(kMaxShownChars - 1).isHighSurrogate() ? kMaxShownChars - 1 : kMaxShownChars;
    return all.left(cut);
}

int FitLabel::shownWidth() const {
    const QString &all = text();
    if (all.size() > kMaxRememberedChars) {
        return QFontMetrics(font()).horizontalAdvance(shownText());
    }
    // No width is negative, so -1 stands for a name not measured yet.
    if (const int known = m_widths.value(all, -1); known >= 0) {
        return known;
    }
    if (m_widths.size() >= kMaxRememberedWidths) {
        m_widths.clear();
    }
    const int width = QFontMetrics(font()).horizontalAdvance(all);
    m_widths.insert(all, width);
    return width;
}

QSize FitLabel::sizeHint() const {
    const FontHeights &heights = fontHeights();
    return {shownWidth(), std::min(heights.line, heights.em)};
}

QSize FitLabel::minimumSizeHint() const {
    return sizeHint();
}

void FitLabel::setFittedText(const QString &text) {
    setText(text);
    // What adjustSize() would do for a child without a layout, minus its detour through
    // the screen and the window size limits that only a top-level window needs.
    if (const QSize fitted = sizeHint(); fitted != size()) {
        resize(fitted);
    }
}

void FitLabel::changeEvent(QEvent *event) {
    if (event->type() == QEvent::FontChange) {
        m_heights.reset();
        m_widths.clear();
    }
    QLabel::changeEvent(event);
}

void FitLabel::paintEvent(QPaintEvent *event) {
    const FontHeights &heights = fontHeights();
    if (heights.line <= heights.em && text().size() <= kMaxShownChars) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const int top = (height() - heights.em) / 2;
    const int baseline = top + static_cast<int>(heights.em * kBaselineInEm + 0.5);
    const QString shown = shownText();
    const int x = (width() - shownWidth()) / 2;
    painter.drawText(x, baseline, shown);
}

}  // namespace quorlin
