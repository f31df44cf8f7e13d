#pragma once

#include "core/qtcompat.h"

namespace quorlin::bytescan {

/// Which code does the work: the fastest this CPU has, or the plain loop every CPU runs. The
/// plain one stays reachable so that tests can hold the two against each other on a machine
/// that would always take the fast one.
enum class Path { Fastest, Plain };

/// Whether Path::Fastest takes a vector walk on this CPU; without one it is the plain loop.
bool hasVectorPath();

/// Whether the bytes are well-formed UTF-8 as Qt's decoder judges it: no overlong forms,
/// no surrogates, nothing past U+10FFFF and no sequence cut short, noncharacters allowed.
/// The same answer as QByteArrayView::isValidUtf8, at the speed of a plain byte count.
bool isValidUtf8(QByteArrayView bytes, Path path = Path::Fastest);

/// Where the line ends (CR LF, a bare CR, a bare LF) fall in a run of bytes.
struct LineEnds {
    /// How many line ends there are; a CR LF is one.
    qsizetype count = 0;
    /// Offset of the first byte of the wanted line, or -1 when fewer than `index` ends precede it.
    qsizetype begin = -1;
    /// Offset of the first byte of the wanted line's end, or the size when it has none.
    qsizetype end = -1;
};

/// Counts the line ends and finds line `index` (zero-based). Reads bytes only: the caller
/// has made sure the encoding never hides a CR or LF byte inside a character. Must find the
/// ends namelist::lineSpans finds (lineends.h); tst_bytescan holds the vector walk against
/// the plain loop.
LineEnds scanLineEnds(QByteArrayView bytes, qsizetype index, Path path = Path::Fastest);

/// scanLineEnds for UTF-16 text of either byte order: the ends are the code units CR and
/// LF, and every offset is in bytes. An odd last byte belongs to the last line. Must agree
/// with namelist::lineSpans too, and tst_bytescan compares its two walks in the same way.
LineEnds scanLineEnds16(QByteArrayView bytes, bool bigEndian, qsizetype index,
                        Path path = Path::Fastest);

}  // namespace quorlin::bytescan
