#pragma once

#include "core/namelist.h"

#include <QAbstractListModel>

namespace quorlin {

/// The preset window's list of names: each line of the list once, shown as its one-based
/// number, two spaces and the line. The list's text is held whole and a row's text is made
/// when the row is drawn, so a long list costs its text and a place per line, nothing more.
class NumberedLines final : public QAbstractListModel {
    Q_OBJECT

public:
    explicit NumberedLines(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    void setLines(namelist::ListText lines);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    namelist::ListText m_lines;
};

/// The numbers 1 .. count as text, made when asked: the slots' drop-down lists, which all
/// hold the same numbers and so share one model.
class Numbers final : public QAbstractListModel {
    Q_OBJECT

public:
    explicit Numbers(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    void setCount(int count);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    int m_count = 0;
};

}  // namespace quorlin
