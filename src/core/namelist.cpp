#include "core/namelist.h"

#include "platform/error.h"
#include "platform/regularfile.h"

#include <QStringDecoder>

#include <cmath>

namespace quorlin::namelist {

namespace {

// Lines of the raw bytes, counted as splitLines counts them.
qsizetype lineCount(QByteArrayView bytes) {
    qsizetype count = 0;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (bytes[i] == '\n' || bytes[i] == '\r') {
            ++count;
            if (bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n') {
                ++i;
            }
        }
    }
    const bool unterminated = size > 0 && bytes.back() != '\n' && bytes.back() != '\r';
    return count + (unterminated ? 1 : 0);
}

}  // namespace

QString listPathFor(const QString &baseName) {
    return baseName + QLatin1String(".txt");
}

QString decode(const QByteArray &bytes) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    if (!utf8.hasError() || bom) {
        // A BOM says what the writer meant; bad bytes after it are damage, not GB18030.
        return text;
    }
    // The GB18030 decoder drops a sequence cut off by the end of its input without a
    // trace. A line end after the last byte, which no GB18030 sequence can hold, makes such
    // a tail damage like any other, and comes off again.
    QStringDecoder gb18030("GB18030", QStringConverter::Flag::Stateless);
    QString gbText = gb18030(bytes + '\n');
    gbText.chop(1);
    return gbText;
}

QStringList splitLines(const QString &text) {
    QStringList lines;
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n')) {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < size) {
        lines.append(text.mid(start));
    }
    return lines;
}

QStringList readLines(const QString &path) {
    const QByteArray bytes = readRegularFile(path, kMaxListBytes);
    // Line ends are the same bytes in both encodings and never part of a character, so
    // a list that is too long is refused before anything is decoded.
    if (bytes.count('\n') + bytes.count('\r') > kMaxLines && lineCount(bytes) > kMaxLines) {
        throw QuorlinError::overflow(path);
    }
    return splitLines(decode(bytes));
}

qint16 countNames(const QString &path) {
    return static_cast<qint16>(readLines(path).size());
}

namespace {

// Exact comparison of the converted number with a line counter: a fraction, a negative
// number or one past the end matches nothing.
std::optional<QString> lineWithCounter(const QString &path, double number, int firstCounter) {
    const QStringList lines = readLines(path);
    const double index = number - firstCounter;
    if (!(index >= 0) || index >= static_cast<double>(lines.size()) || index != std::floor(index)) {
        return std::nullopt;
    }
    return lines.at(static_cast<qsizetype>(index));
}

}  // namespace

std::optional<QString> lineAtPosition(const QString &path, double number) {
    return lineWithCounter(path, number, 0);
}

std::optional<QString> lineAtNumber(const QString &path, double number) {
    return lineWithCounter(path, number, 1);
}

}  // namespace quorlin::namelist
