#include "core/namelist.h"

#include "core/bytescan.h"
#include "core/error.h"
#include "core/regularfile.h"

#include <QLocale>
#include <QStringDecoder>

#include <cmath>

namespace quorlin::namelist {

QString listPathFor(const QString &baseName) {
    return baseName + QLatin1String(".txt");
}

namespace {

constexpr QByteArrayView kBom("\xEF\xBB\xBF");
constexpr QByteArrayView kBomLE("\xFF\xFE");
constexpr QByteArrayView kBomBE("\xFE\xFF");

// Where a UTF-8 sequence cut off by the very end of the bytes begins: the last lead byte
// opens a sequence longer than what follows it, and what follows can continue it. -1 when
// the bytes end otherwise.
qsizetype utf8CutAt(QByteArrayView bytes) {
    qsizetype lead = bytes.size() - 1;
    while (lead >= 0 && lead > bytes.size() - 4 && (bytes[lead] & 0xC0) == 0x80) {
        --lead;
    }
    if (lead < 0) {
        return -1;
    }
    const auto first = static_cast<unsigned char>(bytes[lead]);
    const qsizetype length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    const qsizetype missing = length - (bytes.size() - lead);
    if (missing <= 0) {
        return -1;
    }
    // A prefix is sound when some ending makes it a whole character. One of these three
    // bytes ends every sound prefix: the second byte of E0 wants A0 or more, of ED less than
    // A0, of F0 90 or more, of F4 less than 90.
    const QByteArray tail = bytes.sliced(lead).toByteArray();
    for (const char fill : {'\x80', '\x90', '\xA0'}) {
        if ((tail + QByteArray(missing, fill)).isValidUtf8()) {
            return lead;
        }
    }
    return -1;
}

// UTF-8 up to `cut`, and one replacement mark for the sequence cut off there (Qt's decoder
// would give one mark per byte of it); all of it when `cut` is -1.
QString decodeUtf8(QByteArrayView bytes, qsizetype cut, QStringConverter::Flags flags) {
    QStringDecoder decoder(QStringConverter::Utf8, flags);
    if (cut < 0) {
        return decoder(bytes);
    }
    QString text = decoder(bytes.first(cut));
    text.append(QChar::ReplacementCharacter);
    return text;
}

// UTF-16 of either byte order. An odd last byte is half a unit and shows as one mark: Qt's
// decoder gives one after other units but nothing for that byte alone.
QString decodeUtf16(QByteArrayView bytes, Encoding encoding, QStringConverter::Flags flags) {
    QStringDecoder decoder(
        encoding == Encoding::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
        flags);
    QString text = decoder(bytes.first(bytes.size() & ~qsizetype(1)));
    if (bytes.size() % 2 != 0) {
        text.append(QChar::ReplacementCharacter);
    }
    return text;
}

QString decodeLegacy(QByteArrayView bytes, QByteArrayView legacy, QStringConverter::Flags flags) {
    QStringDecoder decoder(legacy.toByteArray().constData(), flags);
    if (!decoder.isValid()) {
        // A code page this Qt cannot decode is read as the default rather than not at all.
        decoder = QStringDecoder(kDefaultLegacyEncoding, flags);
    }
    QString text = decoder(bytes);
    // Some code pages (Shift_JIS among them) mark bytes they cannot decode with SUB rather
    // than U+FFFD; damage looks the same in every list.
    text.replace(QChar(0x1A), QChar::ReplacementCharacter);
    return text;
}

}  // namespace

QByteArray legacyEncodingForLocale(const QString &localeName) {
    const QLocale locale(localeName);
    switch (locale.language()) {
        case QLocale::Chinese:
            if (locale.territory() == QLocale::HongKong) {
                return QByteArrayLiteral("Big5-HKSCS");
            }
            if (locale.script() == QLocale::TraditionalHanScript) {
                return QByteArrayLiteral("Big5");
            }
            break;
        case QLocale::Japanese:
            return QByteArrayLiteral("Shift_JIS");
        case QLocale::Korean:
            return QByteArrayLiteral("EUC-KR");
        default:
            break;
    }
    return QByteArray(kDefaultLegacyEncoding);
}

Encoding encodingOf(QByteArrayView bytes) {
    if (bytes.startsWith(kBom)) {
        // A BOM says what the writer meant; bad bytes after it are damage, not another code
        // page.
        return Encoding::Utf8;
    }
    if (bytes.startsWith(kBomLE)) {
        return Encoding::Utf16LE;
    }
    if (bytes.startsWith(kBomBE)) {
        return Encoding::Utf16BE;
    }
    if (bytescan::isValidUtf8(bytes)) {
        return Encoding::Utf8;
    }
    if (const qsizetype cut = utf8CutAt(bytes);
        cut >= 0 && bytescan::isValidUtf8(bytes.first(cut))) {
        return Encoding::Utf8;
    }
    return Encoding::Legacy;
}

QString decode(const QByteArray &bytes, QByteArrayView legacy) {
    constexpr auto kStateless = QStringConverter::Flag::Stateless;
    const Encoding encoding = encodingOf(bytes);
    switch (encoding) {
        case Encoding::Utf8:
            return decodeUtf8(bytes, utf8CutAt(bytes), kStateless);
        case Encoding::Utf16LE:
        case Encoding::Utf16BE: {
            // The mark is dropped by hand, so that a second one, which opens a line, is kept
            // as the one-line reading keeps it.
            return decodeUtf16(QByteArrayView(bytes).sliced(2), encoding,
                               kStateless | QStringConverter::Flag::ConvertInitialBom);
        }
        case Encoding::Legacy:
            break;
    }
    // A multi-byte decoder drops a sequence cut off by the end of its input without a trace.
    // A line end after the last byte, which no sequence can hold, makes such a tail damage
    // like any other, and comes off again.
    QString text = decodeLegacy(bytes + '\n', legacy, kStateless);
    text.chop(1);
    return text;
}

QList<LineSpan> lineSpans(QStringView text) {
    QList<LineSpan> lines;
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append({start, i - start});
            if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n')) {
                ++i;
            }
            start = i + 1;
        }
    }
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

namespace {

// The piece of the list's bytes from one line start on, decoded on its own. ConvertInitialBom
// keeps a U+FEFF that opens a line other than the first, as decoding the whole text does.
QString decodePiece(QByteArrayView bytes, Encoding encoding, QByteArrayView legacy) {
    constexpr auto kFlags =
        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
    switch (encoding) {
        case Encoding::Utf8:
            return decodeUtf8(bytes, -1, kFlags);
        case Encoding::Utf16LE:
        case Encoding::Utf16BE:
            return decodeUtf16(bytes, encoding, kFlags);
        case Encoding::Legacy:
            break;
    }
    return decodeLegacy(bytes, legacy, kFlags);
}

bool hasLineEnd(const QString &text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// What splitLines(decode(bytes)) says, the slow way: for the one case the fast way cannot
// vouch for.
LineLookup lineInText(QByteArrayView bytes, qsizetype index, QByteArrayView legacy) {
    const QStringList lines = splitLines(decode(bytes.toByteArray(), legacy));
    LineLookup result{lines.size(), std::nullopt};
    if (index >= 0 && index < lines.size()) {
        result.line = lines.at(index);
    }
    return result;
}

// lineInBytes for UTF-16, where a line end is a code unit: no character can hold one, so
// the line is decoded without it.
LineLookup lineInUtf16(QByteArrayView bytes, qsizetype index, Encoding encoding) {
    const QByteArrayView text = bytes.sliced(2);
    const bool bigEndian = encoding == Encoding::Utf16BE;
    const bytescan::LineEnds ends = bytescan::scanLineEnds16(text, bigEndian, index);
    // The units after the last line end, and an odd last byte, make one more line.
    qsizetype tailBegin = text.size() & ~qsizetype(1);
    while (tailBegin > 0) {
        const char high = text[tailBegin - (bigEndian ? 2 : 1)];
        const char low = text[tailBegin - (bigEndian ? 1 : 2)];
        if (high == 0 && (low == '\r' || low == '\n')) {
            break;
        }
        tailBegin -= 2;
    }
    LineLookup result{ends.count + (tailBegin < text.size() ? 1 : 0), std::nullopt};
    if (index < 0 || index >= result.count) {
        return result;
    }
    result.line = index == ends.count
                      ? decodePiece(text.sliced(tailBegin), encoding, {})
                      : decodePiece(text.sliced(ends.begin, ends.end - ends.begin), encoding, {});
    return result;
}

}  // namespace

LineLookup lineInBytes(QByteArrayView bytes, qsizetype index, QByteArrayView legacy) {
    if (bytes.startsWith(kBomLE) || bytes.startsWith(kBomBE)) {
        return lineInUtf16(bytes, index, encodingOf(bytes));
    }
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
    const Encoding encoding = encodingOf(bytes);
    // The line is decoded with the first byte of its end, which is then dropped: a sequence
    // cut short by a line end comes out as it does in the whole text, where the end follows.
    // The last line gets a line end of its own, as decode gives the end of the file one.
    // A UTF-8 sequence cut off by the end of the file stays off the decoder, which would
    // give a mark for every byte of it, and comes back as one mark.
    const qsizetype cut = index == ends.count && encoding == Encoding::Utf8 ? utf8CutAt(text) : -1;
    const QString line =
        index == ends.count
            ? decodePiece(
                  text.sliced(tailBegin, (cut >= 0 ? cut : text.size()) - tailBegin).toByteArray() +
                      '\n',
                  encoding, legacy)
            : decodePiece(text.sliced(ends.begin, ends.end - ends.begin + 1), encoding, legacy);
    const QChar last = line.isEmpty() ? QChar() : line.back();
    result.line = line.chopped(line.isEmpty() ? 0 : 1);
    if (cut >= 0) {
        result.line->append(QChar::ReplacementCharacter);
    }
    if ((last != QLatin1Char('\r') && last != QLatin1Char('\n')) || hasLineEnd(*result.line)) {
        // A decoder that ever merged a line end into a character would make the byte count
        // wrong too: leave the answer to the text.
        return lineInText(bytes, index, legacy);
    }
    return result;
}

ListText readText(const QString &path, QByteArrayView legacy) {
    const QByteArray bytes = readRegularFile(path, kMaxListBytes);
    // A list that is too long is refused before anything is decoded.
    if (lineInBytes(bytes, -1, legacy).count > kMaxLines) {
        throw QuorlinError::overflow(path);
    }
    ListText list{decode(bytes, legacy), {}};
    list.lines = lineSpans(list.text);
    return list;
}

QStringList readLines(const QString &path, QByteArrayView legacy) {
    const ListText list = readText(path, legacy);
    QStringList lines;
    lines.reserve(list.lines.size());
    for (qsizetype i = 0; i < list.lines.size(); ++i) {
        lines.append(list.line(i));
    }
    return lines;
}

namespace {

// The passes that need one line or none: the bytes are searched, never split into a list.
LineLookup lookUp(const QString &path, qsizetype index, QByteArrayView legacy) {
    LineLookup lookup = lineInBytes(readRegularFile(path, kMaxListBytes), index, legacy);
    if (lookup.count > kMaxLines) {
        throw QuorlinError::overflow(path);
    }
    return lookup;
}

// Exact comparison of the converted number with a line counter: a fraction, a negative
// number or one past the end matches nothing.
std::optional<QString> lineWithCounter(const QString &path, double number, int firstCounter,
                                       QByteArrayView legacy) {
    const double index = number - firstCounter;
    const bool counter = index >= 0 && index <= kMaxLines && index == std::floor(index);
    return lookUp(path, counter ? static_cast<qsizetype>(index) : -1, legacy).line;
}

}  // namespace

qint16 countNames(const QString &path) {
    // Counting needs no code page: no legacy character holds a line end.
    return static_cast<qint16>(lookUp(path, -1, kDefaultLegacyEncoding).count);
}

std::optional<QString> lineAtPosition(const QString &path, double number, QByteArrayView legacy) {
    return lineWithCounter(path, number, 0, legacy);
}

std::optional<QString> lineAtNumber(const QString &path, double number, QByteArrayView legacy) {
    return lineWithCounter(path, number, 1, legacy);
}

}  // namespace quorlin::namelist
