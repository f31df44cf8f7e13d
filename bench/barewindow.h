#pragma once

// The roll's floor: its names, read once into memory, and its window, a plain label in the
// name label's font over the room the name label may fill, and a button where the pick
// button stands. bench/bareroll rolls names in it; bench/labelroll sets them one after
// another beside the name label.
#include "window/appearance.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <optional>

namespace quorlin::bench {

/// The names of the UTF-8 list at path, one a line, empty lines left out; nothing, with the
/// reason on standard error, where the file cannot be read or holds no name.
inline std::optional<QStringList> namesFrom(const char *path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot open %s\n", path);
        return std::nullopt;
    }
    QStringList names =
        QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (names.isEmpty()) {
        std::fprintf(stderr, "%s holds no names\n", path);
        return std::nullopt;
    }
    return names;
}

struct BareWindow {
    /// The label's room: as wide as the name label's, from the window's left margin.
    static constexpr QRect kLabelGeometry{8, 0, 448, 72};

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLabel *label = new QLabel(window.get());
    QPushButton *button = new QPushButton(QStringLiteral("点"), window.get());

    BareWindow() {
        window->setFixedSize(494, 72);
        label->setTextFormat(Qt::PlainText);
        label->setFont(designFont(42));
        label->setGeometry(kLabelGeometry);
        button->setGeometry(464, 40, 25, 24);
    }
};

}  // namespace quorlin::bench
