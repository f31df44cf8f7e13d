/*
 * Works out how a name fits the label, draws it, and keeps each result so that names shown again
 * skip shaping. Every query, from the size hints to painting, goes through shownFor. It answers
 * from the last text first, then from a hash of short texts, and only then measures. With a room
 * it measures through namefit::fitName and the shaper's glyphs for each line; without one, or when
 * no fit holds, it uses namefit::growingFit from the label's position. setRoom, setPlainShaping
 * and a font change drop every kept result, since each changes what measuring yields.
 */
#include "window/fitlabel.h"

#include <QEvent>
#include <QPainter>

namespace quorlin {

namespace {

// Names are short and a class is a few dozen of them; a text longer than this, or a list
// with more different names than this, is measured afresh as it comes.
constexpr qsizetype kMaxRememberedChars = 64;
constexpr qsizetype kMaxRememberedLayouts = 512;

}  // namespace

FitLabel::FitLabel(QWidget *parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // The shaper measures in the label's font from the start; changeEvent keeps it in step after
    // that.
    m_shaper.setFont(font());
}

const FitLabel::Shown &FitLabel::shownFor(const QString &text) const {
    // Checked before the length limit: a 65-character name misses the hash but is still answered
    // here when asked again.
    if (m_lastText == text) {
        return m_lastShown;
    }
    if (text.size() <= kMaxRememberedChars) {
        if (const auto known = m_shown.constFind(text); known != m_shown.cend()) {
            return *known;
        }
    }
    const qreal designed = font().pointSizeF();
    std::optional<namefit::NameFit> fit;
    // With no room set, fit stays empty and the growing fit below is taken.
    if (m_room) {
        m_shaper.startName(text);
        fit = namefit::fitName(m_shaper, text, {designed, *m_room, m_designedPos});
    }
    Shown shown;
    if (fit) {
        for (const namefit::FitLine &line : fit->lines) {
            // One set of glyphs for each fitted line, at the fit's point size, so draw can find a
            // line's glyphs by its index.
            shown.glyphs.append(m_shaper.glyphs(line.text, line.from, line.to, fit->pointSize));
        }
        shown.fit = *std::move(fit);
    } else {
        // No room, or none that holds a character.
        shown.fit = namefit::growingFit(m_shaper, text, designed, pos());
    }
    return remember(text, std::move(shown));
}

const FitLabel::Shown &FitLabel::remember(const QString &text, Shown shown) const {
    if (text.size() <= kMaxRememberedChars) {
        // The full hash is cleared whole rather than trimmed: the 513th different name leaves one
        // entry, itself.
        if (m_shown.size() >= kMaxRememberedLayouts) {
            m_shown.clear();
        }
        m_shown.insert(text, shown);
    }
    m_lastText = text;
    m_lastShown = std::move(shown);
    return m_lastShown;
}

void FitLabel::forget() {
    m_shown.clear();
    // m_lastShown is left as it is, but with no last text it is never matched again.
    m_lastText.reset();
}

QSize FitLabel::sizeHint() const {
    return shownFor(text()).fit.geometry.size();
}

QSize FitLabel::minimumSizeHint() const {
    return sizeHint();
}

QFont FitLabel::shownFont() const {
    return m_shaper.fontAt(shownFor(text()).fit.pointSize);
}

QString FitLabel::shownText() const {
    return shownLines().join(QLatin1Char('\n'));
}

QStringList FitLabel::shownLines() const {
    QStringList lines;
    for (const namefit::FitLine &line : shownFor(text()).fit.lines) {
        lines.append(line.shown());
    }
    return lines;
}

namefit::FitKind FitLabel::fitKind() const {
    return shownFor(text()).fit.kind;
}

void FitLabel::setRoom(const QRect &room) {
    m_room = room;
    // The position at this moment becomes where a name that fits stands, so the label must already
    // be in place.
    m_designedPos = pos();
    forget();
    setFittedText(text());
}

void FitLabel::setFittedText(const QString &text) {
    setText(text);
    QRect geometry = shownFor(text).fit.geometry;
    // Without a room, the fit's rectangle is moved to where the label stands, so the label grows
    // to the right from there.
    if (!m_room) {
        geometry.moveTopLeft(pos());
    }
    // What adjustSize() would do for a child without a layout, minus its detour through
    // the screen and the window size limits that only a top-level window needs.
    if (geometry != this->geometry()) {
        setGeometry(geometry);
    }
}

void FitLabel::setPlainShaping(bool plain) {
    m_shaper.setPlain(plain);
    forget();
    setFittedText(text());
}

void FitLabel::changeEvent(QEvent *event) {
    if (event->type() == QEvent::FontChange) {
        m_shaper.setFont(font());
        forget();
    }
    QLabel::changeEvent(event);
}

void FitLabel::paintEvent(QPaintEvent *event) {
    const Shown &shown = shownFor(text());
    // A plain fit whose first line has no glyphs is left to QLabel to paint.
    if (shown.fit.plain && (shown.glyphs.isEmpty() || shown.glyphs.first().runs.isEmpty())) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    draw(shown, painter, QPoint(0, 0));
}

void FitLabel::drawShown(QPainter &painter, QPoint origin) const {
    draw(shownFor(text()), painter, origin);
}

void FitLabel::draw(const Shown &shown, QPainter &painter, QPoint origin) const {
    painter.setPen(palette().color(QPalette::WindowText));
    const namefit::NameFit &fit = shown.fit;
    // The glyphs measuring placed, where it measured them: nothing is shaped again.
    for (qsizetype i = 0; i < fit.lines.size(); ++i) {
        const namefit::FitLine &line = fit.lines.at(i);
        const NameShaper::Glyphs *glyphs = i < shown.glyphs.size() ? &shown.glyphs.at(i) : nullptr;
        // A line without shaped glyphs is drawn as text, at the fit's size and on its baseline.
        if (glyphs == nullptr || glyphs->runs.isEmpty()) {
            painter.setFont(m_shaper.fontAt(fit.pointSize));
            painter.drawText(origin + QPoint(fit.textX, line.baseline), line.shown());
            continue;
        }
        for (const QGlyphRun &run : glyphs->runs) {
            // Each run is placed at the baseline less the ascent the shaping gave for the line.
            painter.drawGlyphRun(
                QPointF(origin) + QPointF(fit.textX, line.baseline - glyphs->ascent), run);
        }
    }
}

}  // namespace quorlin
