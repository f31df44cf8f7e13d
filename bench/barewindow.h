#pragma once

// The roll's floor as a window: a plain label in the name label's font, over the room the
// name label may fill, and a button where the pick button stands. bench/bareroll rolls names
// in it; bench/labelroll sets them one after another beside the name label.
#include "window/appearance.h"

#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QWidget>

#include <memory>

namespace quorlin::bench {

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
