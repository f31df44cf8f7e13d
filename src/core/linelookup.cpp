#include "core/linelookup.h"

#include "core/bytescan.h"
#include "core/lineends.h"
#include "core/linespans.h"
#include "core/listencoding.h"

#include <algorithm>

namespace quorlin::namelist {

namespace {

bool hasLineEnd(const QString &text) {
    return std::any_of(text.begin(), text.end(), isLineBreak<QChar>);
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
        if (high == 0 && isLineBreak(low)) {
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
    while (tailBegin > 0 && !isLineBreak(text[tailBegin - 1])) {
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
    if (!isLineBreak(last) || hasLineEnd(*result.line)) {
        // A decoder that ever merged a line end into a character would make the byte count
        // wrong too: leave the answer to the text.
        return lineInText(bytes, index, legacy);
    }
    return result;
}

}  // namespace quorlin::namelist
