// The name label's share of a roll, away from any display server: the names a roll would show,
// in the same random order, each set and then painted, by the main window's name label or by
// the bare roll's plain label (bench/bareroll/main.cpp). scripts/bench-label.sh runs both
// side by side under the offscreen platform, where nothing but the labels and Qt's painting
// costs: no X server round trips, no other process and no list file, so that a change to the
// name label shows in figures steady enough to compare.
//
//   quorlin_bench_label quorlin|plain LIST ROLLS NAMES SEED
//
// Prints one line a roll of NAMES names: the thread's CPU time in microseconds, in all and for
// each kind of name (all Han characters; others that fit the label's room at the designed
// size; others too wide for it), and how many names of each kind the roll showed.
#include "barewindow.h"
#include "platform/qtplatform.h"
#include "window/appearance.h"
#include "window/fitlabel.h"
#include "window/form1.h"

#include <QApplication>
#include <QFontMetrics>
#include <QRandomGenerator>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>

namespace {

enum Kind { kHan, kFits, kTooWide, kKinds };

qint64 threadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<qint64>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool allHan(const QString &name) {
    for (const QChar c : name) {
        const char16_t unit = c.unicode();
        if (!((unit >= 0x4E00 && unit <= 0x9FFF) || (unit >= 0x3400 && unit <= 0x4DBF))) {
            return false;
        }
    }
    return !name.isEmpty();
}

int usage(const char *argv0) {
    std::fprintf(stderr, "usage: %s quorlin|plain LIST ROLLS NAMES SEED\n", argv0);
    return 2;
}

}  // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    if (argc != 6) {
        return usage(argv[0]);
    }
    const QByteArray program = argv[1];
    bool ok[3] = {};
    const int rolls = QByteArray(argv[3]).toInt(&ok[0]);
    const int perRoll = QByteArray(argv[4]).toInt(&ok[1]);
    const quint32 seed = QByteArray(argv[5]).toUInt(&ok[2]);
    if ((program != "quorlin" && program != "plain") || !ok[0] || !ok[1] || !ok[2] || rolls < 1 ||
        perRoll < 1) {
        return usage(argv[0]);
    }
    const std::optional<QStringList> read = quorlin::bench::namesFrom(argv[2]);
    if (!read) {
        return 1;
    }
    const QStringList &names = *read;

    // A name wider than the plain label at the designed size is one the name label must
    // shrink, break or cut.
    const int roomWidth = quorlin::bench::BareWindow::kLabelGeometry.width();
    const QFontMetrics designed(quorlin::designFont(42));

    std::unique_ptr<quorlin::QtPlatform> platform;
    std::unique_ptr<QWidget> window;
    std::function<void(const QString &)> show;
    if (program == "quorlin") {
        platform = std::make_unique<quorlin::QtPlatform>(QString::fromLocal8Bit(argv[0]));
        auto main = std::make_unique<quorlin::form1>(*platform);
        auto *label = main->findChild<quorlin::FitLabel *>(QStringLiteral("Label2"));
        if (label == nullptr) {
            std::fprintf(stderr, "the main window has no name label\n");
            return 1;
        }
        // What a roll step does to the name label, without the list's pass.
        show = [label](const QString &name) { label->setFittedText(name); };
        window = std::move(main);
    } else {
        quorlin::bench::BareWindow bare;
        show = [label = bare.label](const QString &name) { label->setText(name); };
        window = std::move(bare.window);
    }
    window->show();
    QCoreApplication::processEvents();

    QRandomGenerator random(seed);
    for (int roll = 0; roll < rolls; ++roll) {
        std::array<qint64, kKinds> spent{};
        std::array<int, kKinds> shown{};
        for (int i = 0; i < perRoll; ++i) {
            const QString &name = names.at(random.bounded(static_cast<int>(names.size())));
            const qint64 start = threadCpuNs();
            show(name);
            // The paint the new text asked for, as the event loop runs it between two steps.
            QCoreApplication::processEvents();
            const qint64 spentOnName = threadCpuNs() - start;
            // Sorted only once the name is shown: measuring it first would lay out its glyphs
            // for the plain label before the label does.
            const Kind kind = allHan(name)                                    ? kHan
                              : designed.horizontalAdvance(name) <= roomWidth ? kFits
                                                                              : kTooWide;
            spent[kind] += spentOnName;
            ++shown[kind];
        }
        std::printf("roll %d all %lld han %lld %d fits %lld %d wide %lld %d\n", roll,
                    (spent[kHan] + spent[kFits] + spent[kTooWide]) / 1000, spent[kHan] / 1000,
                    shown[kHan], spent[kFits] / 1000, shown[kFits], spent[kTooWide] / 1000,
                    shown[kTooWide]);
    }
    return 0;
}
