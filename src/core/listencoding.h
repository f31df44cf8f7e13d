#pragma once

#include "core/qtcompat.h"

#include <QByteArray>
#include <QString>

namespace quorlin::namelist {

/// The code page a list that is not Unicode is read in when the caller names none: GB18030,
/// the superset of the one Chinese Windows writes.
inline constexpr char kDefaultLegacyEncoding[] = "GB18030";

/// The code page a desktop in this locale writes text in when it does not write Unicode,
/// from the locale's language and territory ("zh_TW.UTF-8", "ja_JP", ...): Big5 for
/// Traditional Chinese (Big5-HKSCS in Hong Kong), Shift_JIS for Japanese, EUC-KR for
/// Korean, and GB18030 for everything else.
QByteArray legacyEncodingForLocale(const QString &localeName);

/// How a list's bytes are written.
enum class Encoding { Utf8, Utf16LE, Utf16BE, Legacy };

/// A UTF-16 byte order mark says UTF-16 (Notepad's "Unicode" and "Unicode big endian",
/// Excel's "Unicode text"). A UTF-8 BOM, well-formed UTF-8, or UTF-8 whose only damage is a
/// sequence cut off at the very end (a copy cut short, a file still being written) is UTF-8.
/// Anything else is in the legacy code page.
Encoding encodingOf(QByteArrayView bytes);

/// Text of the list in its encoding (encodingOf), a byte order mark dropped; `legacy` names
/// the code page for lists that are not Unicode, as QStringDecoder knows it. Bytes that do
/// not decode become U+FFFD.
QString decode(const QByteArray &bytes, QByteArrayView legacy = kDefaultLegacyEncoding);

/// The byte order marks a list may open with.
inline constexpr QByteArrayView kBom("\xEF\xBB\xBF");
inline constexpr QByteArrayView kBomLE("\xFF\xFE");
inline constexpr QByteArrayView kBomBE("\xFE\xFF");

/// Where a UTF-8 sequence cut off by the very end of the bytes begins: the last lead byte
/// opens a sequence longer than what follows it, and what follows can continue it. -1 when
/// the bytes end otherwise.
qsizetype utf8CutAt(QByteArrayView bytes);

/// A piece of a list's bytes from one line start on, decoded on its own as `encoding` (no
/// byte order mark is looked for), as decode would give that part of the whole text.
QString decodePiece(QByteArrayView bytes, Encoding encoding, QByteArrayView legacy);

}  // namespace quorlin::namelist
