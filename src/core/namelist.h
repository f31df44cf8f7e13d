#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorlin::namelist {

/// Line counters are 16-bit: the 32,768th line overflows.
inline constexpr int kMaxLines = 32767;

/// The largest list file any pass reads: 32,767 names of 500 bytes each fit, and a pass
/// over it still ends well within a roll tick. Anything larger is not a list of names.
inline constexpr qint64 kMaxListBytes = 16 * 1024 * 1024;

/// The list file's name for a program started as baseName.
QString listPathFor(const QString &baseName);

/// Text of the list. A file that decodes cleanly as UTF-8 (a BOM is dropped) is UTF-8;
/// anything else is GB18030, the superset of the code page that Chinese Windows writes.
/// Bytes that do not decode become U+FFFD.
QString decode(const QByteArray &bytes);

/// Entries of a text: CR LF, a bare CR and a bare LF each end a line; a final terminator
/// adds no entry; empty lines in the middle are entries.
QStringList splitLines(const QString &text);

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
LineLookup lineInBytes(QByteArrayView bytes, qsizetype index);

/// One complete pass: opens the list, reads it to the end, closes it and returns its lines.
/// The list must be a regular file, so a FIFO or device in its place never blocks.
/// Throws QuorlinError: FileNotFound, FileOpen, TooLarge past kMaxListBytes, or Overflow
/// past kMaxLines lines.
QStringList readLines(const QString &path);

/// Start-up's counting pass.
qint16 countNames(const QString &path);

/// The roll tick's pass: the line at zero-based position `number`, if one matches exactly.
std::optional<QString> lineAtPosition(const QString &path, double number);

/// The stop's pass: the line with one-based number `number`, if one matches exactly.
std::optional<QString> lineAtNumber(const QString &path, double number);

}  // namespace quorlin::namelist
