// Any text as a number: the strict conversion must agree with a plain reading of its
// grammar by std::regex and the C library's strtod, and never fail in another way.
#include "check.h"
#include "core/draw.h"
#include "core/error.h"
#include "core/numbertext.h"

#include <QString>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

namespace {

// Reference reading: the grammar as a regular expression, the value from strtod.
std::optional<double> referenceNumber(const QString &text) {
    std::string ascii;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            return std::nullopt;
        }
        ascii.push_back(static_cast<char>(c.unicode()));
    }
    static const std::regex grammar(
        R"(^[ \t]*([+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?)[ \t]*$)");
    std::smatch match;
    if (!std::regex_match(ascii, match, grammar)) {
        return std::nullopt;
    }
    const std::string number = match[1].str();
    errno = 0;
    const double value = std::strtod(number.c_str(), nullptr);
    if (std::isinf(value)) {
        return std::nullopt;
    }
    return value;
}

bool sameNumber(double a, double b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // Long texts only slow the regular expression down; the grammar shows in short ones.
    if (size > 512) {
        return 0;
    }
    std::setlocale(LC_NUMERIC, "C");
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const std::optional<double> parsed = quorlin::parseNumber(text);
    const std::optional<double> expected = referenceNumber(text);
    FUZZ_CHECK(parsed.has_value() == expected.has_value());
    if (parsed) {
        FUZZ_CHECK(sameNumber(*parsed, *expected));
    }

    // The error path and the stop's choice follow the same reading.
    try {
        const double value = quorlin::toNumber(text);
        FUZZ_CHECK(parsed && sameNumber(value, *parsed));
    } catch (const quorlin::QuorlinError &error) {
        FUZZ_CHECK(!parsed && error.kind() == quorlin::QuorlinError::Kind::TypeMismatch);
    }
    const QString rolled = QStringLiteral("7");
    FUZZ_CHECK(quorlin::stopNumberText(rolled, text) == (parsed ? text : rolled));
    return 0;
}
