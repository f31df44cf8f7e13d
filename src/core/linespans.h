#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace quorlin::namelist {

/// Entries of a text, its lines ended as lineends.h says; a final line end adds no entry;
/// empty lines in the middle are entries.
QStringList splitLines(const QString &text);

/// Where one entry of a text stands: splitLines' entries without copying them out.
struct LineSpan {
    qsizetype begin = 0;
    qsizetype length = 0;

    friend bool operator==(const LineSpan &, const LineSpan &) = default;
};

/// The entries of a text by the rules of splitLines, as places in it: the reference every
/// scanner of line ends agrees with (lineends.h).
QList<LineSpan> lineSpans(QStringView text);

/// A whole list read once: its text, and where each of its lines stands in it.
struct ListText {
    QString text;
    QList<LineSpan> lines;

    /// Line i, copied out of the text.
    QString line(qsizetype i) const { return text.mid(lines.at(i).begin, lines.at(i).length); }
};

}  // namespace quorlin::namelist
