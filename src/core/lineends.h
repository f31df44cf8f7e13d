#pragma once

namespace quorlin::namelist {

/// The one rule for where a list's lines end: CR LF, a bare CR and a bare LF each end a
/// line. lineSpans (linespans.h) applies it to decoded text and is the reference; every
/// faster scanner finds the same ends in the bytes and names lineSpans where it is declared:
/// bytescan::scanLineEnds and scanLineEnds16 (bytescan.h), with their vector block walks,
/// and lineInBytes (linelookup.h). tst_bytescan holds the block walks against the plain
/// loops, and tst_namelist and the list reader's fuzz target hold lineInBytes against
/// splitLines(decode(bytes)).

/// Whether a character or code unit is one that can end a line.
template <class Unit>
constexpr bool isLineBreak(Unit c) {
    return c == Unit(u'\r') || c == Unit(u'\n');
}

/// Whether c ends a line, given whether the unit before it was a CR: every CR does; an LF
/// does unless it completes a CR LF.
template <class Unit>
constexpr bool endsLine(Unit c, bool afterCr) {
    return c == Unit(u'\r') || (c == Unit(u'\n') && !afterCr);
}

}  // namespace quorlin::namelist
