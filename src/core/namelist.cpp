#include "core/namelist.h"

#include "core/error.h"
#include "core/regularfile.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace quorlin::namelist {

QString listPathFor(const QString &baseName) {
    return baseName + QLatin1String(".txt");
}

namespace {

ListText textOf(const QString &path, const QByteArray &bytes, QByteArrayView legacy) {
    // A list that is too long is refused before anything is decoded.
    if (lineInBytes(bytes, -1, legacy).count > kMaxLines) {
        throw QuorlinError::overflow(path);
    }
    ListText list{decode(bytes, legacy), {}};
    list.lines = lineSpans(list.text);
    return list;
}

}  // namespace

ListText readText(const QString &path, QByteArrayView legacy) {
    return textOf(path, readRegularFile(path, kMaxListBytes), legacy);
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

LineLookup checked(const QString &path, LineLookup lookup) {
    if (lookup.count > kMaxLines) {
        throw QuorlinError::overflow(path);
    }
    return lookup;
}

// The passes that need one line or none: the bytes are searched, never split into a list.
LineLookup lookUp(const QString &path, qsizetype index, QByteArrayView legacy) {
    return checked(path, lineInBytes(readRegularFile(path, kMaxListBytes), index, legacy));
}

// Exact comparison of the converted number with a line counter: a fraction, a negative
// number or one past the end matches nothing.
qsizetype indexFor(double number, int firstCounter) {
    const double index = number - firstCounter;
    const bool counter = index >= 0 && index <= kMaxLines && index == std::floor(index);
    return counter ? static_cast<qsizetype>(index) : -1;
}

}  // namespace

qint16 countNames(const QString &path) {
    // Counting needs no code page: no legacy character holds a line end.
    return static_cast<qint16>(lookUp(path, -1, kDefaultLegacyEncoding).count);
}

std::optional<QString> lineAtPosition(const QString &path, double number, QByteArrayView legacy) {
    return lookUp(path, indexFor(number, 0), legacy).line;
}

std::optional<QString> lineAtNumber(const QString &path, double number, QByteArrayView legacy) {
    return lookUp(path, indexFor(number, 1), legacy).line;
}

std::optional<QString> ListCache::lineAtPosition(const QString &path, double number,
                                                 QByteArrayView legacy) {
    return lookUp(path, indexFor(number, 0), legacy).line;
}

std::optional<QString> ListCache::lineAtNumber(const QString &path, double number,
                                               QByteArrayView legacy) {
    return lookUp(path, indexFor(number, 1), legacy).line;
}

LineLookup ListCache::lookUp(const QString &path, qsizetype index, QByteArrayView legacy) {
    // The clock is read before the stamp, and the stamp taken before the read: a change
    // made meanwhile stamps the file anew, and the next pass reads it again.
    const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const std::optional<FileStamp> stamp = regularFileStamp(path);
    const bool same = stamp && m_entry && m_entry->stamp == *stamp && m_entry->path == path &&
                      m_entry->legacy == legacy;
    if (!same) {
        m_entry.reset();
        const QByteArray bytes = readRegularFile(path, kMaxListBytes);
        if (!stamp || std::max(stamp->modifiedNs, stamp->changedNs) > now - m_settledNs) {
            // A stamp that may yet hide a change: this pass alone, found in the bytes.
            return checked(path, lineInBytes(bytes, index, legacy));
        }
        m_entry = Entry{path, legacy.toByteArray(), *stamp, textOf(path, bytes, legacy)};
    }
    const ListText &list = m_entry->list;
    LineLookup lookup{list.lines.size(), std::nullopt};
    if (index >= 0 && index < list.lines.size()) {
        lookup.line = list.line(index);
    }
    return lookup;
}

}  // namespace quorlin::namelist
