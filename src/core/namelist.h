#pragma once

#include "core/linelookup.h"
#include "core/linespans.h"
#include "core/listencoding.h"
#include "core/qtcompat.h"
#include "core/regularfile.h"

#include <QByteArray>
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

/// The roll's passes over one list, twenty a second: each answers as lineAtPosition and
/// lineAtNumber do over the file as it is now, and refuses what they refuse, but reads and
/// decodes the file again only when its stamp (regularfile.h) says it may have changed. A
/// list without a stamp is read on every pass.
class ListCache {
public:
    /// A file whose stamp is younger than this when it is read is read again at the next
    /// pass: a file system that keeps its times to the second, or to two (FAT), can change
    /// a file twice within one time, and only a stamp that has settled since tells every
    /// later change.
    static constexpr qint64 kSettledNs = 3'000'000'000;

    /// settledNs: kSettledNs, or less on a file system known to keep finer times.
    explicit ListCache(qint64 settledNs = kSettledNs) : m_settledNs(settledNs) {}

    std::optional<QString> lineAtPosition(const QString &path, double number,
                                          QByteArrayView legacy = kDefaultLegacyEncoding);
    std::optional<QString> lineAtNumber(const QString &path, double number,
                                        QByteArrayView legacy = kDefaultLegacyEncoding);

private:
    // The list as last read, and what says it still holds.
    struct Entry {
        QString path;
        QByteArray legacy;
        FileStamp stamp;
        ListText list;
    };

    LineLookup lookUp(const QString &path, qsizetype index, QByteArrayView legacy);

    qint64 m_settledNs;
    std::optional<Entry> m_entry;
};

}  // namespace quorlin::namelist
