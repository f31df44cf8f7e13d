// The list passes measured against the floor: the same file opened, read and its lines
// counted with the plainest C++. Lists of 50, 1,000 and 32,767 names in UTF-8 (LF, as an
// editor on Linux saves them), GB18030 (CR LF, as Chinese Windows saves them) and UTF-16LE
// with its byte order mark (CR LF, Notepad's "Unicode").
//
//   floor      std::ifstream, one read into a string, std::count of '\n'
//   reference  the text-level pass: readLines (decode the whole file, split every line)
//   lookup     namelist::lineAtPosition, the pass the tick makes, without the label
//   tick       form1::onTimer1Tick: draw, number label, lookup, name label
//   stop       form1::onCommand1Click on a running roll, stopping at the last line
//
// Prints Google Benchmark's table, then each pass's ratio to the floor.

#include "core/namelist.h"
#include "platform/qtplatform.h"
#include "window/form1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using quorlin::form1;
namespace namelist = quorlin::namelist;

constexpr int kSizes[] = {50, 1000, 32767};

struct Encoding {
    const char *name;
    const char *codec;
    const char *lineEnd;
};
constexpr Encoding kEncodings[] = {
    {"utf8", "UTF-8", "\n"}, {"gb18030", "GB18030", "\r\n"}, {"utf16le", "UTF-16LE", "\r\n"}};

// Two- and three-character names, as a class list has them; a fixed sequence, so every run
// measures the same bytes.
QString nameFor(int i) {
    static const QString family =
        QStringLiteral("赵钱孙李周吴郑王冯陈褚卫蒋沈韩杨朱秦尤许何吕施张");
    static const QString given = QStringLiteral("伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平刚桂英华");
    QString name = family.at(i % family.size());
    name += given.at((i / 7) % given.size());
    if (i % 3 != 0) {
        name += given.at((i / 3 + 5) % given.size());
    }
    return name;
}

QByteArray listBytes(int names, const Encoding &encoding) {
    QStringEncoder encoder(encoding.codec);
    // Notepad's "Unicode" starts with its byte order mark.
    QByteArray bytes = QByteArrayView(encoding.codec) == "UTF-16LE" ? "\xFF\xFE" : "";
    for (int i = 0; i < names; ++i) {
        bytes += encoder(nameFor(i) + QLatin1String(encoding.lineEnd));
    }
    return bytes;
}

std::size_t floorPass(const std::string &path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

// One list on disk, in a directory of its own that becomes the current one while its
// window runs: the program finds its list by a relative name.
struct Case {
    QString dir;
    QString path;
    int names;
    std::unique_ptr<form1> window;
};

void enter(const Case &c) {
    QDir::setCurrent(c.dir);
}

void registerCase(Case &c, const std::string &suffix) {
    const std::string path = c.path.toStdString();
    benchmark::RegisterBenchmark(("floor/" + suffix).c_str(), [path](benchmark::State &state) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(floorPass(path));
        }
    })->UseRealTime();
    benchmark::RegisterBenchmark(("reference/" + suffix).c_str(), [&c](benchmark::State &state) {
        int r = 0;
        for (auto _ : state) {
            const QStringList lines = namelist::readLines(c.path);
            // A name of its own: Google Benchmark 1.9 deprecates keeping a const reference.
            QString name = lines.at(r);
            benchmark::DoNotOptimize(name);
            r = (r + 7919) % c.names;
        }
    })->UseRealTime();
    benchmark::RegisterBenchmark(("lookup/" + suffix).c_str(), [&c](benchmark::State &state) {
        int r = 0;
        for (auto _ : state) {
            benchmark::DoNotOptimize(namelist::lineAtPosition(c.path, r));
            r = (r + 7919) % c.names;
        }
    })->UseRealTime();
    benchmark::RegisterBenchmark(("tick/" + suffix).c_str(), [&c](benchmark::State &state) {
        enter(c);
        // The timer's own signal, as a tick delivers it: timeout is private to QTimer.
        auto *timer1 = c.window->findChild<QTimer *>(QStringLiteral("Timer1"));
        for (auto _ : state) {
            QMetaObject::invokeMethod(timer1, "timeout", Qt::DirectConnection);
        }
    })->UseRealTime();
    benchmark::RegisterBenchmark(("stop/" + suffix).c_str(), [&c](benchmark::State &state) {
        enter(c);
        c.window->findChild<QLabel *>(QStringLiteral("Label1"))->setText(QString::number(c.names));
        auto *timer1 = c.window->findChild<QTimer *>(QStringLiteral("Timer1"));
        auto *command1 = c.window->findChild<QPushButton *>(QStringLiteral("Command1"));
        for (auto _ : state) {
            timer1->start();
            command1->click();
        }
        timer1->stop();
    })->UseRealTime();
}

// A run that ended in an error (or, from Google Benchmark 1.8 on, was skipped), which has no
// time worth a ratio. 1.8 replaced the error flag with the skip state.
template <class Run>
bool failedRun(const Run &run) {
    if constexpr (requires { run.skipped; }) {
        return run.skipped != decltype(run.skipped){};
    } else {
        return run.error_occurred;
    }
}

// The console table as usual, and the medians (or single runs) kept for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (failedRun(run) || (aggregate && run.aggregate_name != "median") ||
                (!aggregate && run.repetitions > 1)) {
                continue;
            }
            m_micros[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    void printRatios() const {
        std::printf("\nRatio to the floor (median real time, microseconds)\n");
        std::printf("%-16s %10s %18s %18s %18s %18s\n", "list", "floor", "reference", "lookup",
                    "tick", "stop");
        for (const Encoding &encoding : kEncodings) {
            for (const int names : kSizes) {
                const std::string suffix = std::string(encoding.name) + "/" + std::to_string(names);
                const auto floor = m_micros.find("floor/" + suffix);
                if (floor == m_micros.end()) {
                    continue;
                }
                std::printf("%-16s %10.2f", suffix.c_str(), floor->second);
                for (const char *pass : {"reference", "lookup", "tick", "stop"}) {
                    const auto it = m_micros.find(std::string(pass) + "/" + suffix);
                    if (it == m_micros.end()) {
                        std::printf(" %18s", "-");
                    } else {
                        std::printf(" %9.2f (%5.2fx)", it->second, it->second / floor->second);
                    }
                }
                std::printf("\n");
            }
        }
    }

private:
    std::map<std::string, double> m_micros;
};

}  // namespace

int main(int argc, char *argv[]) {
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // The window finds "quorlin.txt" in the current directory, as the program started under
    // its own name does.
    quorlin::QtPlatform platform(QStringLiteral("quorlin"));
    QTemporaryDir root;
    const QString home = QDir::currentPath();

    std::vector<std::unique_ptr<Case>> cases;
    for (const Encoding &encoding : kEncodings) {
        for (const int names : kSizes) {
            auto c = std::make_unique<Case>();
            c->names = names;
            c->dir = root.filePath(QStringLiteral("%1-%2").arg(encoding.name).arg(names));
            QDir().mkpath(c->dir);
            c->path = c->dir + QStringLiteral("/quorlin.txt");
            QFile file(c->path);
            if (!file.open(QIODevice::WriteOnly) || file.write(listBytes(names, encoding)) < 0) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(c->path));
                return 1;
            }
            file.close();
            enter(*c);
            c->window = std::make_unique<form1>(platform);
            if (!c->window->load()) {
                return 1;
            }
            c->window->show();
            QCoreApplication::processEvents();
            registerCase(*c, std::string(encoding.name) + "/" + std::to_string(names));
            cases.push_back(std::move(c));
        }
    }
    benchmark::SetDefaultTimeUnit(benchmark::kMicrosecond);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    QDir::setCurrent(home);
    return 0;
}
