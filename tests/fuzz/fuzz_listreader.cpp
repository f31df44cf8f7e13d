// Any bytes at all as the name list: decoding and line splitting must neither fail nor
// lose or invent a line, text that decodes cleanly must come back byte for byte, and the
// passes' one-line reading of the raw bytes must give exactly what splitting the whole
// decoded text gives.
#include "check.h"
#include "core/bytescan.h"
#include "core/namelist.h"
#include "core/qtcompat.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>

namespace {

// The code pages a list that is not Unicode may be read in; the first byte picks one.
constexpr const char *kLegacy[] = {"GB18030", "Big5", "Big5-HKSCS", "Shift_JIS", "EUC-KR"};

// Lines as the raw bytes hold them: CR, LF and CR LF each end one; trailing bytes after
// the last end make one more. No legacy code page uses 0x0D or 0x0A inside a character;
// UTF-16 is read in units of two bytes, an odd last byte counting as a unit.
qsizetype rawLineCount(QByteArrayView bytes, int unitBytes, bool bigEndian) {
    qsizetype count = 0;
    qsizetype i = 0;
    const qsizetype size = (bytes.size() + unitBytes - 1) / unitBytes;
    const auto at = [&](qsizetype u) -> char16_t {
        if (unitBytes == 1) {
            return static_cast<unsigned char>(bytes[u]);
        }
        if (2 * u + 1 >= bytes.size()) {
            return 0xFFFF;
        }
        const auto first = static_cast<unsigned char>(bytes[2 * u]);
        const auto second = static_cast<unsigned char>(bytes[2 * u + 1]);
        return static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    bool pending = false;
    while (i < size) {
        const char16_t c = at(i);
        if (c == '\r' || c == '\n') {
            ++count;
            pending = false;
            if (c == '\r' && i + 1 < size && at(i + 1) == '\n') {
                ++i;
            }
        } else {
            pending = true;
        }
        ++i;
    }
    return count + (pending ? 1 : 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const char *legacy = kLegacy[size > 0 ? data[0] % std::size(kLegacy) : 0];
    const QString text = quorlin::namelist::decode(bytes, legacy);
    const QStringList lines = quorlin::namelist::splitLines(text);

    for (const QString &line : lines) {
        FUZZ_CHECK(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));
    }
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    const QByteArrayView afterBom = QByteArrayView(bytes).sliced(bom ? 3 : utf16 ? 2 : 0);
    FUZZ_CHECK(lines.size() == rawLineCount(afterBom, utf16 ? 2 : 1, bytes.startsWith("\xFE")));

    // Lines the roll and the stop can ask for, and the two just outside; every line of a
    // short list, a spread of a long one, whose lookups would otherwise cost n squared.
    const auto agrees = [&](qsizetype index) {
        const quorlin::namelist::LineLookup lookup =
            quorlin::namelist::lineInBytes(bytes, index, legacy);
        FUZZ_CHECK(lookup.count == lines.size());
        FUZZ_CHECK(lookup.line == (index >= 0 && index < lines.size()
                                       ? std::optional<QString>(lines.at(index))
                                       : std::nullopt));
    };
    const qsizetype step = lines.size() <= 64 ? 1 : lines.size() / 16;
    for (qsizetype index = -1; index <= lines.size(); index += step) {
        agrees(index);
    }
    agrees(lines.size() - 1);
    agrees(lines.size());

    // The vector scans and the plain loops that CPUs without AVX2 run give the same answers.
    namespace bytescan = quorlin::bytescan;
    FUZZ_CHECK(bytescan::isValidUtf8(bytes) == bytescan::isValidUtf8(bytes, bytescan::Path::Plain));
    for (const qsizetype index : {qsizetype(-1), qsizetype(0), qsizetype(1), lines.size() / 2,
                                  lines.size() - 1, lines.size()}) {
        const bytescan::LineEnds fast = bytescan::scanLineEnds(bytes, index);
        const bytescan::LineEnds plain =
            bytescan::scanLineEnds(bytes, index, bytescan::Path::Plain);
        FUZZ_CHECK(fast.count == plain.count && fast.begin == plain.begin && fast.end == plain.end);
        for (const bool bigEndian : {false, true}) {
            const bytescan::LineEnds fast16 = bytescan::scanLineEnds16(bytes, bigEndian, index);
            const bytescan::LineEnds plain16 =
                bytescan::scanLineEnds16(bytes, bigEndian, index, bytescan::Path::Plain);
            FUZZ_CHECK(fast16.count == plain16.count && fast16.begin == plain16.begin &&
                       fast16.end == plain16.end);
        }
    }

    // A clean decoding loses nothing: encoding the text again gives the same bytes.
    if (utf16) {
        if (bytes.size() % 2 == 0) {
            QStringEncoder back(
                bytes.startsWith("\xFE") ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                QStringConverter::Flag::Stateless);
            FUZZ_CHECK(QByteArray(back.encode(text)) == afterBom);
        }
        return 0;
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString asUtf8 = utf8.decode(bytes);  // decoding is lazy: it runs on conversion
    if (!utf8.hasError()) {
        QStringEncoder back(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QByteArray again = back.encode(text);
        FUZZ_CHECK(text == asUtf8 && again == afterBom);
    } else if (!bom && std::strcmp(legacy, "GB18030") == 0 &&
               quorlin::namelist::encodingOf(bytes) == quorlin::namelist::Encoding::Legacy) {
        // Only GB18030 maps every character it decodes back to its own bytes; Big5 and
        // Shift_JIS hold some characters twice.
        QStringDecoder decoder(legacy, QStringConverter::Flag::Stateless);
        const QString asLegacy = decoder.decode(bytes);
        if (!decoder.hasError() && !asLegacy.contains(QChar(0x1A))) {
            QStringEncoder back(legacy, QStringConverter::Flag::Stateless);
            const QByteArray again = back.encode(text);
            FUZZ_CHECK(text == asLegacy && again == bytes);
        }
    }
    return 0;
}
