#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace quorlin::namelist {

/// Line counters are 16-bit: the 32,768th line overflows.
inline constexpr int kMaxLines = 32767;

/// The largest list file any pass reads: 32,767 names of 500 bytes each fit, and a pass
/// over it still ends well within a roll tick. Anything larger is not a list of names.
inline constexpr qint64 kMaxListBytes = 16 * 1024 * 1024;

/// The list file's name for a program started as baseName.
QString listPathFor(const QString &baseName);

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

/// Entries of a text: CR LF, a bare CR and a bare LF each end a line; a final terminator
/// adds no entry; empty lines in the middle are entries.
QStringList splitLines(const QString &text);

/// Where one entry of a text stands: splitLines' entries without copying them out.
struct LineSpan {
    qsizetype begin = 0;
    qsizetype length = 0;

    friend bool operator==(const LineSpan &, const LineSpan &) = default;
};

/// The entries of a text by the rules of splitLines, as places in it.
QList<LineSpan> lineSpans(QStringView text);

/// A whole list read once: its text, and where each of its lines stands in it.
struct ListText {
    QString text;
    QList<LineSpan> lines;

    /// Line i, copied out of the text.
    QString line(qsizetype i) const { return text.mid(lines.at(i).begin, lines.at(i).length); }
};

/// How many lines a list holds, and the one line a pass asks for.
struct LineLookup {
    qsizetype count = 0;
    std::optional<QString> line;

    friend bool operator==(const LineLookup &, const LineLookup &) = default;
};

/// splitLines(decode(bytes)) reduced to what a pass needs: `count` is its size, `line` its
/// entry at `index` when 0 <= index < count and empty otherwise. The same answer, found in
/// the bytes: the encoding is decided on the whole of them as decode does, the line ends are
/// found among the bytes, and only the wanted line is decoded. No file is touched.
LineLookup lineInBytes(QByteArrayView bytes, qsizetype index,
                       QByteArrayView legacy = kDefaultLegacyEncoding);

/// One complete pass: opens the list, reads it to the end, closes it and returns its lines.
/// The list must be a regular file, so a FIFO or device in its place never blocks.
/// Throws QuorlinError: FileNotFound, FileOpen, TooLarge past kMaxListBytes, or Overflow
/// past kMaxLines lines.
QStringList readLines(const QString &path, QByteArrayView legacy = kDefaultLegacyEncoding);

/// readLines without a string per line: for a view that shows the lines as it draws them.
/// Refuses what readLines refuses.
ListText readText(const QString &path, QByteArrayView legacy = kDefaultLegacyEncoding);

/// Start-up's counting pass.
qint16 countNames(const QString &path);

/// The roll tick's pass: the line at zero-based position `number`, if one matches exactly.
std::optional<QString> lineAtPosition(const QString &path, double number,
                                      QByteArrayView legacy = kDefaultLegacyEncoding);

/// The stop's pass: the line with one-based number `number`, if one matches exactly.
std::optional<QString> lineAtNumber(const QString &path, double number,
                                    QByteArrayView legacy = kDefaultLegacyEncoding);

}  // namespace quorlin::namelist
