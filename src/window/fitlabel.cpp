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

QSize FitLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    const int height = std::min(metrics.height(), emHeight());
    return {metrics.horizontalAdvance(text()), height};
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
    if (metrics.height() <= emHeight()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const int em = emHeight();
    const int top = (height() - em) / 2;
    const int baseline = top + static_cast<int>(em * kBaselineInEm + 0.5);
    const int x = (width() - metrics.horizontalAdvance(text())) / 2;
    painter.drawText(x, baseline, text());
}

}  // namespace quorlin
