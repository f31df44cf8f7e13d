#include "core/namelist.h"

#include "core/bytescan.h"
#include "core/error.h"
#include "core/regularfile.h"

#include <QStringDecoder>

#include <cmath>

namespace quorlin::namelist {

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

namespace {

constexpr QByteArrayView kBom("\xEF\xBB\xBF");

// The piece of the list's bytes from one line start on, decoded on its own. ConvertInitialBom
// keeps a U+FEFF that opens a line other than the first, as decoding the whole text does.
QString decodePiece(QByteArrayView bytes, bool utf8) {
    constexpr auto kFlags =
        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
    if (utf8) {
        QStringDecoder decoder(QStringConverter::Utf8, kFlags);
        return decoder(bytes);
    }
    QStringDecoder decoder("GB18030", kFlags);
    return decoder(bytes);
}

bool hasLineEnd(const QString &text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// What splitLines(decode(bytes)) says, the slow way: for the one case the fast way cannot
// vouch for.
LineLookup lineInText(QByteArrayView bytes, qsizetype index) {
    const QStringList lines = splitLines(decode(bytes.toByteArray()));
    LineLookup result{lines.size(), std::nullopt};
    if (index >= 0 && index < lines.size()) {
        result.line = lines.at(index);
    }
    return result;
}

}  // namespace

LineLookup lineInBytes(QByteArrayView bytes, qsizetype index) {
    const bool bom = bytes.startsWith(kBom);
    const QByteArrayView text = bom ? bytes.sliced(kBom.size()) : bytes;
    const bytescan::LineEnds ends = bytescan::scanLineEnds(text, index);

    // The bytes after the last line end make one more line.
    qsizetype tailBegin = text.size();
    while (tailBegin > 0 && text[tailBegin - 1] != '\r' && text[tailBegin - 1] != '\n') {
        --tailBegin;
    }
    LineLookup result{ends.count + (tailBegin < text.size() ? 1 : 0), std::nullopt};
    if (index < 0 || index >= result.count) {
        return result;
    }
    // Only a line to decode needs the encoding, which takes a look at every byte: a pass
    // that counts the lines does without it.
    const bool utf8 = bom || bytescan::isValidUtf8(bytes);
    // The line is decoded with the first byte of its end, which is then dropped: a sequence
    // cut short by a line end comes out as it does in the whole text, where the end follows.
    // The last line gets a line end of its own, as decode gives the end of the file one.
    const QString line =
        index == ends.count ? decodePiece(text.sliced(tailBegin).toByteArray() + '\n', utf8)
                            : decodePiece(text.sliced(ends.begin, ends.end - ends.begin + 1), utf8);
    const QChar last = line.isEmpty() ? QChar() : line.back();
    result.line = line.chopped(line.isEmpty() ? 0 : 1);
    if ((last != QLatin1Char('\r') && last != QLatin1Char('\n')) || hasLineEnd(*result.line)) {
        // A decoder that ever merged a line end into a character would make the byte count
        // wrong too: leave the answer to the text.
        return lineInText(bytes, index);
    }
    return result;
}

QStringList readLines(const QString &path) {
    const QByteArray bytes = readRegularFile(path, kMaxListBytes);
    // A list that is too long is refused before anything is decoded.
    if (lineInBytes(bytes, -1).count > kMaxLines) {
        throw QuorlinError::overflow(path);
    }
    return splitLines(decode(bytes));
}

namespace {

// The passes that need one line or none: the bytes are searched, never split into a list.
LineLookup lookUp(const QString &path, qsizetype index) {
    LineLookup lookup = lineInBytes(readRegularFile(path, kMaxListBytes), index);
    if (lookup.count > kMaxLines) {
        throw QuorlinError::overflow(path);
    }
    return lookup;
}

// Exact comparison of the converted number with a line counter: a fraction, a negative
// number or one past the end matches nothing.
std::optional<QString> lineWithCounter(const QString &path, double number, int firstCounter) {
    const double index = number - firstCounter;
    const bool counter = index >= 0 && index <= kMaxLines && index == std::floor(index);
    return lookUp(path, counter ? static_cast<qsizetype>(index) : -1).line;
}

}  // namespace

qint16 countNames(const QString &path) {
    return static_cast<qint16>(lookUp(path, -1).count);
}

std::optional<QString> lineAtPosition(const QString &path, double number) {
    return lineWithCounter(path, number, 0);
}

std::optional<QString> lineAtNumber(const QString &path, double number) {
    return lineWithCounter(path, number, 1);
}

}  // namespace quorlin::namelist
