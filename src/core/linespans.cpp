/*
 * lineSpans walks the text once and ends an entry at each CR or LF, taking CR LF as one end.
 * splitLines copies those places out.
 */
#include "core/linespans.h"

#include "core/lineends.h"

namespace quorlin::namelist {

QList<LineSpan> lineSpans(QStringView text) {
    QList<LineSpan> lines;
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (isLineBreak(c)) {
            lines.append({start, i - start});
            // "a\r\nb" gives {0,1} and {3,1}, while "a\r\r" gives {0,1} and {2,0}.
            if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n')) {
                ++i;
            }
            start = i + 1;
        }
    }
    // Text after the last end forms one more entry; "a\n" gives one entry and empty text gives
    // none.
    if (start < size) {
        lines.append({start, size - start});
    }
    return lines;
}

QStringList splitLines(const QString &text) {
    const QList<LineSpan> spans = lineSpans(text);
    QStringList lines;
    lines.reserve(spans.size());
    for (const LineSpan &span : spans) {
        lines.append(text.mid(span.begin, span.length));
    }
    return lines;
}

}  // namespace quorlin::namelist
