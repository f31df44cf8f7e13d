#include "core/numbertext.h"

#include "core/error.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace quorlin {

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Power of ten of the first significant digit of a checked, unsigned number text.
long long decimalMagnitude(const std::string &ascii) {
    const std::size_t e = ascii.find('e');
    const std::string mantissa = ascii.substr(0, e);
    long long exponent = 0;
    if (e != std::string::npos) {
        const char *first = ascii.data() + e + 1;
        if (*first == '+') {
            ++first;
        }
        const auto [ptr, ec] = std::from_chars(first, ascii.data() + ascii.size(), exponent);
        // Far beyond any double either way; bounded, so that adding the place of the first
        // digit cannot overflow even when the exponent fits in a long long.
        constexpr long long kFar = 1LL << 40;
        if (ec == std::errc::result_out_of_range) {
            exponent = *first == '-' ? -kFar : kFar;
        }
        exponent = std::clamp(exponent, -kFar, kFar);
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t digit = mantissa.find_first_of("123456789");
    if (digit == std::string::npos) {
        return -1;  // zero
    }
    const long long place = digit < point ? static_cast<long long>(point - digit) - 1
                                          : -static_cast<long long>(digit - point);
    return place + exponent;
}

}  // namespace

std::optional<double> parseNumber(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }

    // Check the grammar by hand so that nothing the C library would also accept
    // ("0x10", "inf", locale separators) slips through; then let from_chars round.
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(end - begin));
    qsizetype i = begin;
    bool negative = false;
    if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    qsizetype mantissaDigits = 0;
    while (i < end && isDigit(text[i])) {
        ascii.push_back(text[i++].toLatin1());
        ++mantissaDigits;
    }
    if (i < end && text[i] == QLatin1Char('.')) {
        ascii.push_back(text[i++].toLatin1());
        while (i < end && isDigit(text[i])) {
            ascii.push_back(text[i++].toLatin1());
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) {
        return std::nullopt;
    }
    if (i < end && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ascii.push_back('e');
        ++i;
        if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            ascii.push_back(text[i++].toLatin1());
        }
        qsizetype exponentDigits = 0;
        while (i < end && isDigit(text[i])) {
            ascii.push_back(text[i++].toLatin1());
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return std::nullopt;
        }
    }
    if (i != end) {
        return std::nullopt;
    }

    double value = 0;
    const char *first = ascii.data();
    const char *last = first + ascii.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ptr != last) {
        return std::nullopt;
    }
    if (ec == std::errc::result_out_of_range) {
        // Too small reads as zero; too large has no double to stand for it.
        if (decimalMagnitude(ascii) < 0) {
            value = 0;
        } else {
            return std::nullopt;
        }
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

double toNumber(const QString &text) {
    if (const auto value = parseNumber(text)) {
        return *value;
    }
    throw QuorlinError::typeMismatch(text);
}

}  // namespace quorlin
