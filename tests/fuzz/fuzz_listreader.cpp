// Any bytes at all as the name list: decoding and line splitting must neither fail nor
// lose or invent a line, text that decodes cleanly must come back byte for byte, and the
// passes' one-line reading of the raw bytes must give exactly what splitting the whole
// decoded text gives.
#include "check.h"
#include "core/bytescan.h"
#include "core/namelist.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

// Lines as the raw bytes hold them: CR, LF and CR LF each end one; trailing bytes after
// the last end make one more. Neither encoding uses 0x0D or 0x0A inside a character.
qsizetype rawLineCount(QByteArrayView bytes) {
    qsizetype count = 0;
    qsizetype i = 0;
    const qsizetype size = bytes.size();
    bool pending = false;
    while (i < size) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            ++count;
            pending = false;
            if (c == '\r' && i + 1 < size && bytes[i + 1] == '\n') {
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
    const QString text = quorlin::namelist::decode(bytes);
    const QStringList lines = quorlin::namelist::splitLines(text);

    for (const QString &line : lines) {
        FUZZ_CHECK(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));
    }
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    FUZZ_CHECK(lines.size() == rawLineCount(QByteArrayView(bytes).sliced(bom ? 3 : 0)));

    // Lines the roll and the stop can ask for, and the two just outside; every line of a
    // short list, a spread of a long one, whose lookups would otherwise cost n squared.
    const auto agrees = [&](qsizetype index) {
        const quorlin::namelist::LineLookup lookup = quorlin::namelist::lineInBytes(bytes, index);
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
    }

    // A clean decoding loses nothing: encoding the text again gives the same bytes.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString asUtf8 = utf8.decode(bytes);  // decoding is lazy: it runs on conversion
    if (!utf8.hasError()) {
        QStringEncoder back(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QByteArray again = back.encode(text);
        FUZZ_CHECK(text == asUtf8 && again == QByteArrayView(bytes).sliced(bom ? 3 : 0));
    } else if (!bom) {
        QStringDecoder gb18030("GB18030", QStringConverter::Flag::Stateless);
        const QString asGb18030 = gb18030.decode(bytes);
        if (!gb18030.hasError()) {
            QStringEncoder back("GB18030", QStringConverter::Flag::Stateless);
            const QByteArray again = back.encode(text);
            FUZZ_CHECK(text == asGb18030 && again == bytes);
        }
    }
    return 0;
}
