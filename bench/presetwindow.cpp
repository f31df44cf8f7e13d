// Opening the preset window on the real program, on a real X server, while the roll runs:
// how long from the access sequence to the window's first frame, how much resident memory
// the window adds, and how long the roll stands still meanwhile. One process measures one
// case, so that no case inherits another's caches, fonts or heap:
//
//   quorlin_bench_preset preset N   the access sequence "qln" typed on the pick button,
//                                   with a list of N names (1 .. 32767)
//   quorlin_bench_preset dialog     the title dialog from its menu command, with 50 names:
//                                   a window that holds no list, for comparison
//
// Prints one JSON line. scripts/bench-preset.sh runs the cases side by side and sums up.
// It drives the program only through the main window's public handlers, the platform and
// the windows' titles and controls' object names, so that it measures any implementation
// of the preset window alike.

#include "core/namelist.h"
#include "platform/qtplatform.h"
#include "window/appearance.h"
#include "window/form1.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kStepMs = 50;       // Timer1's interval
constexpr int kRollMs = 1000;     // rolling before the window is opened
constexpr int kBeforeMs = 500;    // ticks this long before the opening count towards the gap
constexpr int kWatchMs = 500;     // rolling behind the open window before it is hidden
constexpr int kDialogNames = 50;  // the list behind the dialog case
constexpr int kMaxNames = 32767;  // the most names the main window counts
constexpr int kGiveUpMs = 60000;

const QString kPresetTitle = QStringLiteral("作弊");
const QString kDialogTitle = QStringLiteral("请键入新标题");

[[noreturn]] void giveUp(const char *why) {
    std::fprintf(stderr, "quorlin_bench_preset: %s\n", why);
    std::fflush(nullptr);
    // Straight out: this may run inside the modal window's nested event loop.
    std::_Exit(EXIT_FAILURE);
}

// A class list as teachers keep them: common family names, two or three characters in all.
// The sequence is fixed (minstd_rand's output is defined by the standard), so every run and
// every build of the program measures the same bytes.
QByteArray classList(int names) {
    static const QString family = QStringLiteral(
        "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶"
        "程苏魏吕丁任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎贺"
        "顾毛郝龚邵万钱严覃武戴莫孔向汤");
    static const QString given = QStringLiteral(
        "伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超霞平刚桂华玉萍红建文辉力斌宇浩凯鹏飞晨欣怡子轩"
        "梓涵一诺雨萱思彤佳琪妍婷博睿俊嘉瑞雪琳颖倩海峰波亮宁鑫志慧晓梅兰燕春阳光天昊然");
    std::minstd_rand random(20240901);
    const auto pick = [&random](const QString &from) {
        return from.at(
            static_cast<qsizetype>(random() % static_cast<std::uint_fast32_t>(from.size())));
    };
    QByteArray bytes;
    for (int i = 0; i < names; ++i) {
        QString name = pick(family);
        name += pick(given);
        if (random() % 3 != 0) {
            name += pick(given);
        }
        bytes += name.toUtf8();
        // Lists saved by Notepad on a classroom PC end their lines so.
        bytes += "\r\n";
    }
    return bytes;
}

qint64 residentKib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stoll(line.substr(6));
        }
    }
    giveUp("no VmRSS in /proc/self/status");
}

// Runs the event loop for a while, as the program's own loop would: the roll only steps
// while a loop runs.
void runEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// A press and a release as the keyboard delivers them to the focused button: the main window
// reads the typed text of the press. Sent, not posted, as the window system's events are
// dispatched: the third key runs the modal window's nested loop before sendEvent returns.
void typeOn(QWidget &target, const QString &text) {
    for (const QChar c : text) {
        const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&target, &release);
    }
}

// Watches the whole application for the first frame of the top-level window with the given
// title. The window is created, filled and shown inside a call that does not return until it
// is hidden again, so the watch has to be in place before that call is made.
class FirstFrame : public QObject {
public:
    FirstFrame(QString title, std::function<void(QWidget &)> onShown)
        : m_title(std::move(title)), m_onShown(std::move(onShown)) {}

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (m_seen || event->type() != QEvent::Paint || !watched->isWidgetType()) {
            return false;
        }
        auto *widget = static_cast<QWidget *>(watched);
        // A paint of a window the server has not exposed yet would reach no screen.
        if (!widget->isWindow() || widget->windowTitle() != m_title ||
            widget->windowHandle() == nullptr || !widget->windowHandle()->isExposed()) {
            return false;
        }
        m_seen = true;
        // The window paints first, then its controls (the list among them, which may lay
        // out its items only now), and the frame goes to the window system, all before
        // control is back in the event loop. A queued call runs just after that.
        QTimer::singleShot(0, this, [this, window = QPointer<QWidget>(widget)] {
            if (window) {
                m_onShown(*window);
            }
        });
        return false;
    }

private:
    QString m_title;
    std::function<void(QWidget &)> m_onShown;
    bool m_seen = false;
};

struct Options {
    bool preset = false;
    int names = 0;
};

Options parse(const QStringList &args) {
    Options options;
    bool ok = false;
    if (args.size() == 3 && args.at(1) == QLatin1String("preset")) {
        options.preset = true;
        options.names = args.at(2).toInt(&ok);
        ok = ok && options.names >= 1 && options.names <= kMaxNames;
    } else if (args.size() == 2 && args.at(1) == QLatin1String("dialog")) {
        options.names = kDialogNames;
        ok = true;
    }
    if (!ok) {
        std::fprintf(stderr, "usage: quorlin_bench_preset preset N (1 .. %d) | dialog\n",
                     kMaxNames);
        std::exit(2);
    }
    return options;
}

}  // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const Options options = parse(QCoreApplication::arguments());

    // The program finds its list by its own name, in the current directory.
    quorlin::QtPlatform platform(argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString());
    QTemporaryDir dir;
    if (!dir.isValid() || !QDir::setCurrent(dir.path())) {
        giveUp("cannot make a scratch directory");
    }
    QFile list(quorlin::namelist::listPathFor(platform.executableBaseName()));
    if (!list.open(QIODevice::WriteOnly) || list.write(classList(options.names)) < 0) {
        giveUp("cannot write the list");
    }
    list.close();

    quorlin::form1 window(platform);
    if (!window.load()) {
        return EXIT_FAILURE;
    }
    quorlin::centreOnScreen(window);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowExposed(&window, 10000)) {
        giveUp("the main window was never exposed");
    }
    auto *timer1 = window.findChild<QTimer *>(QStringLiteral("Timer1"));
    auto *pick = window.findChild<QPushButton *>(QStringLiteral("Command1"));
    if (timer1 == nullptr || pick == nullptr) {
        giveUp("the main window has no Timer1 or no Command1");
    }

    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> ticks;
    // Room for far more ticks than the run has, so that the record itself allocates nothing
    // while the memory is measured.
    ticks.reserve(4096);
    QObject::connect(timer1, &QTimer::timeout, &app,
                     [&ticks, &clock] { ticks.push_back(clock.nsecsElapsed()); });

    pick->click();
    runEventsFor(kRollMs);
    if (!timer1->isActive() || ticks.empty()) {
        giveUp("the roll did not start");
    }

    const QString title = options.preset ? kPresetTitle : kDialogTitle;
    const QString hideButton =
        options.preset ? QStringLiteral("Command1") : QStringLiteral("CancelButton");
    qint64 shownAt = -1;
    qint64 hiddenAt = -1;
    qint64 rssShown = 0;
    FirstFrame firstFrame(title, [&](QWidget &shown) {
        shownAt = clock.nsecsElapsed();
        rssShown = residentKib();
        QTimer::singleShot(kWatchMs, Qt::PreciseTimer, &shown, [&, opened = &shown] {
            auto *button = opened->findChild<QAbstractButton *>(hideButton);
            if (button == nullptr) {
                giveUp("the open window has no button to hide it");
            }
            hiddenAt = clock.nsecsElapsed();
            button->click();
        });
    });
    app.installEventFilter(&firstFrame);
    // A window that never shows, or never hides, would hold the nested loop for ever.
    QTimer::singleShot(kGiveUpMs, &app,
                       [] { giveUp("the window did not open and close in time"); });

    const qint64 rssBefore = residentKib();
    const qint64 openedAt = clock.nsecsElapsed();
    if (options.preset) {
        typeOn(*pick, QStringLiteral("qln"));
    } else {
        // The menu's item, as the user's choice triggers it.
        window.findChild<QAction *>(QStringLiteral("changetitle"))->trigger();
    }
    app.removeEventFilter(&firstFrame);
    if (shownAt < 0 || hiddenAt < 0) {
        giveUp("the window closed before it was seen");
    }

    // The longest the roll stood still around the opening. The stretch from the last tick to
    // the hide counts too: a roll that never stepped again would otherwise show no gap.
    const qint64 from = openedAt - qint64{kBeforeMs} * 1000000;
    qint64 previous = -1;
    qint64 maxGap = 0;
    for (const qint64 tick : ticks) {
        if (tick < from || tick > hiddenAt) {
            continue;
        }
        if (previous >= 0) {
            maxGap = std::max(maxGap, tick - previous);
        }
        previous = tick;
    }
    if (previous < 0) {
        giveUp("no tick while the window was open");
    }
    maxGap = std::max(maxGap, hiddenAt - previous);

    const double gapMs = static_cast<double>(maxGap) / 1e6;
    const qint64 missed = std::max<qint64>(0, static_cast<qint64>(gapMs / kStepMs) - 1);
    std::printf(
        "{\"case\":\"%s\",\"names\":%d,\"open_ms\":%.2f,\"rss_added_kib\":%lld,"
        "\"max_tick_gap_ms\":%.2f,\"missed_steps\":%lld}\n",
        options.preset ? "preset" : "dialog", options.names,
        static_cast<double>(shownAt - openedAt) / 1e6, static_cast<long long>(rssShown - rssBefore),
        gapMs, static_cast<long long>(missed));
    return EXIT_SUCCESS;
}
