// The floor for the roll's CPU: the least a Qt Widgets window can do to show a name 20 times
// a second. It reads the list once, keeps the names in memory and sets a plain QLabel's text
// from a 50 ms timer, with no fitting, no reading of the file and no draw logic. The label
// has the name label's font and the room the name label may fill, and the button stands where
// the pick button does, so that scripts/bench-roll.sh starts and stops both rolls with the
// same click.
#include "barewindow.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <optional>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LIST\n", argv[0]);
        return 2;
    }
    const std::optional<QStringList> read = quorlin::bench::namesFrom(argv[1]);
    if (!read) {
        return 1;
    }
    const QStringList &names = *read;

    const quorlin::bench::BareWindow bare;
    bare.window->setWindowTitle(QStringLiteral("Bare roll"));
    QLabel *label = bare.label;
    QPushButton *button = bare.button;

    QTimer timer;
    timer.setInterval(50);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, label, [&names, label] {
        label->setText(names.at(QRandomGenerator::global()->bounded(names.size())));
    });
    QObject::connect(button, &QPushButton::clicked, &timer, [&timer] {
        if (timer.isActive()) {
            timer.stop();
        } else {
            timer.start();
        }
    });
    bare.window->show();
    return QApplication::exec();
}
