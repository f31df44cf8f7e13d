/*
 * Two list models for the preset window: NumberedLines shows each line of a held ListText as its
 * one-based number, two spaces and that line's span of the text, and Numbers shows 1 to count.
 * Each setter resets the model around the change so views drop their rows, and both answer only
 * column 0 in the display and edit roles.
 */
#include "core/presetlists.h"

#include <algorithm>
#include <utility>

namespace quorlin {

namespace {

// Display and edit: an editable combo box copies the edit role of a picked row into its
// text field.
bool shown(const QModelIndex &index, int role, int rows) {
    // A row at or past rows gets an empty answer instead of reading past the list.
    return index.isValid() && index.column() == 0 && index.row() < rows &&
           (role == Qt::DisplayRole || role == Qt::EditRole);
}

}  // namespace

void NumberedLines::setLines(namelist::ListText lines) {
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

int NumberedLines::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_lines.lines.size());
}

QVariant NumberedLines::data(const QModelIndex &index, int role) const {
    if (!shown(index, role, rowCount())) {
        return {};
    }
    const namelist::LineSpan &line = m_lines.lines.at(index.row());
    // Row 2 whose line is "Ann" shows as "3  Ann".
    QString text = QString::number(index.row() + 1);
    text += QLatin1String("  ");
    text += QStringView(m_lines.text).mid(line.begin, line.length);
    return text;
}

void Numbers::setCount(int count) {
    beginResetModel();
    // A negative count is held as zero, so rowCount never goes below zero.
    m_count = std::max(count, 0);
    endResetModel();
}

int Numbers::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : m_count;
}

QVariant Numbers::data(const QModelIndex &index, int role) const {
    if (!shown(index, role, m_count)) {
        return {};
    }
    return QString::number(index.row() + 1);
}

}  // namespace quorlin
