#include "core/namelist.h"

#include "core/error.h"
#include "core/regularfile.h"

#include <cmath>

namespace quorlin::namelist {

QString listPathFor(const QString &baseName) {
    return baseName + QLatin1String(".txt");
}

ListText readText(const QString &path, QByteArrayView legacy) {
    const QByteArray bytes = readRegularFile(path, kMaxListBytes);
    // A list that is too long is refused before anything is decoded.
    if (lineInBytes(bytes, -1, legacy).count > kMaxLines) {
        throw QuorlinError::overflow(path);
    }
    ListText list{decode(bytes, legacy), {}};
    list.lines = lineSpans(list.text);
    return list;
}

QStringList readLines(const QString &path, QByteArrayView legacy) {
    const ListText list = readText(path, legacy);
    QStringList lines;
    lines.reserve(list.lines.size());
    for (qsizetype i = 0; i < list.lines.size(); ++i) {
        lines.append(list.line(i));
    }
    return lines;
}

namespace {

// The passes that need one line or none: the bytes are searched, never split into a list.
LineLookup lookUp(const QString &path, qsizetype index, QByteArrayView legacy) {
    LineLookup lookup = lineInBytes(readRegularFile(path, kMaxListBytes), index, legacy);
    if (lookup.count > kMaxLines) {
        throw QuorlinError::overflow(path);
    }
    return lookup;
}

// Exact comparison of the converted number with a line counter: a fraction, a negative
// number or one past the end matches nothing.
std::optional<QString> lineWithCounter(const QString &path, double number, int firstCounter,
                                       QByteArrayView legacy) {
    const double index = number - firstCounter;
    const bool counter = index >= 0 && index <= kMaxLines && index == std::floor(index);
    return lookUp(path, counter ? static_cast<qsizetype>(index) : -1, legacy).line;
}

}  // namespace

qint16 countNames(const QString &path) {
    // Counting needs no code page: no legacy character holds a line end.
    return static_cast<qint16>(lookUp(path, -1, kDefaultLegacyEncoding).count);
}

std::optional<QString> lineAtPosition(const QString &path, double number, QByteArrayView legacy) {
    return lineWithCounter(path, number, 0, legacy);
}

std::optional<QString> lineAtNumber(const QString &path, double number, QByteArrayView legacy) {
    return lineWithCounter(path, number, 1, legacy);
}

}  // namespace quorlin::namelist
