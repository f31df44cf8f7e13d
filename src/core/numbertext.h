#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace quorlin {

/// Strict numeric conversion of a number text. The whole text must read as a number:
///   blanks* [+|-] (digits [. digits*] | . digits) [(e|E) [+|-] digits] blanks*
/// where blanks are spaces and tabs and digits are ASCII 0-9. No radix prefixes, no
/// "inf" or "nan", no thousands separators, no other decimal separator, no full-width
/// digits. A value beyond the range of a double is not a number either.
std::optional<double> parseNumber(QStringView text);

/// parseNumber, raising the type-mismatch error when the text is not a number.
double toNumber(const QString &text);

}  // namespace quorlin
