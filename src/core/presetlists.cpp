#include "core/presetlists.h"

#include <algorithm>
#include <utility>

namespace quorlin {

namespace {

// Display and edit: an editable combo box copies the edit role of a picked row into its
// text field.
bool shown(const QModelIndex &index, int role, int rows) {
    return index.isValid() && index.column() == 0 && index.row() < rows &&
           (role == Qt::DisplayRole || role == Qt::EditRole);
}

}  // namespace

void NumberedLines::setLines(QStringList lines) {
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

int NumberedLines::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QVariant NumberedLines::data(const QModelIndex &index, int role) const {
    if (!shown(index, role, rowCount())) {
        return {};
    }
    return QString::number(index.row() + 1) + QLatin1String("  ") + m_lines.at(index.row());
}

void Numbers::setCount(int count) {
    beginResetModel();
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
