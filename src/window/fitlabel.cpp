#include "window/fitlabel.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

namespace quorlin {

namespace {

// Where an ideographic em box puts the baseline: CJK glyphs stand within it.
constexpr double kBaselineInEm = 0.88;

}  // namespace

FitLabel::FitLabel(QWidget *parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

int FitLabel::emHeight() const {
    return std::max(QFontInfo(font()).pixelSize(), QFontMetrics(font()).capHeight());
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

QSize FitLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    const int height = std::min(metrics.height(), emHeight());
    return {metrics.horizontalAdvance(shownText()), height};
}

QSize FitLabel::minimumSizeHint() const {
    return sizeHint();
}

void FitLabel::setFittedText(const QString &text) {
    // A roll shows the same name again and again; measuring it means shaping the text, and
    // an unchanged text in an unchanged font at its fitted size needs neither.
    if (m_fitted && text == this->text() && font() == m_fittedFont && size() == m_fittedSize) {
        return;
    }
    setText(text);
    adjustSize();
    m_fitted = true;
    m_fittedFont = font();
    m_fittedSize = size();
}

void FitLabel::paintEvent(QPaintEvent *event) {
    const QFontMetrics metrics(font());
    if (metrics.height() <= emHeight() && text().size() <= kMaxShownChars) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const int em = emHeight();
    const int top = (height() - em) / 2;
    const int baseline = top + static_cast<int>(em * kBaselineInEm + 0.5);
    const QString shown = shownText();
    const int x = (width() - metrics.horizontalAdvance(shown)) / 2;
    painter.drawText(x, baseline, shown);
}

}  // namespace quorlin
