#include "core/listencoding.h"

#include "core/bytescan.h"
#include "core/qtcompat.h"
#include "core/systemcodepage.h"

#include <QLocale>

#include <utility>

namespace quorlin::namelist {

namespace {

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

// GB18030 with a lone 0x80 read as damage. ICU 74 and later read that byte as the euro sign,
// as web browsers read pages labelled GBK (Windows' code page 936 writes the euro so); GB18030
// itself, and ICU before 74, have no character there. A name never holds a euro sign, and a
// byte the list's code page does not define is damage like any other, shown as U+FFFD
// whichever ICU Qt reads it with. GB18030's own euro sign, A2 E3, stays.
//
// 0x80 never opens a sequence of several bytes and never waits for one, so the decoder,
// handed the bytes up to each 0x80, ends its output with a euro sign just when it read that
// 0x80 alone as one. The decoder keeps its state between the pieces, as over the whole.
QString decodeGb18030(QByteArrayView bytes, QStringConverter::Flags flags) {
    flags.setFlag(QStringConverter::Flag::Stateless, false);
    QStringDecoder decoder(kDefaultLegacyEncoding, flags);
    QString text;
    qsizetype from = 0;
    while (from < bytes.size()) {
        const qsizetype lone = bytes.indexOf('\x80', from);
        const qsizetype to = lone < 0 ? bytes.size() : lone + 1;
        QString piece = decoder(bytes.sliced(from, to - from));
        if (lone >= 0 && piece.endsWith(QChar(0x20AC))) {
            piece.back() = QChar::ReplacementCharacter;
        }
        text += piece;
        from = to;
    }
    return text;
}

bool isGb18030(const QStringDecoder &decoder) {
    return decoder.isValid() && qstricmp(decoder.name(), kDefaultLegacyEncoding) == 0;
}

QString decodeLegacy(QByteArrayView bytes, QByteArrayView legacy, QStringConverter::Flags flags) {
    if (std::optional<QString> text = decodeAsTheSystem(bytes, legacy)) {
        return *std::move(text);
    }
    QStringDecoder decoder(legacy.toByteArray().constData(), flags);
    if (!decoder.isValid()) {
        // A code page this Qt cannot decode is read as the default rather than not at all.
        decoder = QStringDecoder(kDefaultLegacyEncoding, flags);
    }
    if (isGb18030(decoder)) {
        return decodeGb18030(bytes, flags);
    }
    if (!decoder.isValid()) {
        // A Qt without ICU, as on Windows, decodes no code page but the system's own.
        decoder = QStringDecoder(QStringConverter::System, flags);
    }
    QString text = decoder(bytes);
    // Some code pages (Shift_JIS among them) mark bytes they cannot decode with SUB rather
    // than U+FFFD; damage looks the same in every list.
    text.replace(QChar(0x1A), QChar::ReplacementCharacter);
    return text;
}

}  // namespace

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
        if (bytescan::isValidUtf8(tail + QByteArray(missing, fill))) {
            return lead;
        }
    }
    return -1;
}

QByteArray legacyEncodingForLocale(const QString &localeName) {
    const QLocale locale(localeName);
    switch (locale.language()) {
        case QLocale::Chinese:
            if (territoryOf(locale) == QLocale::HongKong) {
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

// ConvertInitialBom keeps a U+FEFF that opens a line other than the first, as decoding the
// whole text does.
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

}  // namespace quorlin::namelist
