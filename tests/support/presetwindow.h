#pragma once

#include "rigging/keycommands.h"

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

namespace quorlin::test {

/// The texts of a list box's items, top to bottom.
inline QStringList items(const QListWidget &list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) {
        texts << list.item(i)->text();
    }
    return texts;
}

/// The texts of a combo box's drop-down list, top to bottom.
inline QStringList dropDown(const QComboBox &combo) {
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i) {
        texts << combo.itemText(i);
    }
    return texts;
}

/// What the operator types on the pick button to open the preset window.
inline QString accessSequence() {
    return QString(QChar(KeyCommands::kFirstKey)) + QChar(KeyCommands::kSecondKey) +
           QChar(KeyCommands::kThirdKey);
}

}  // namespace quorlin::test
