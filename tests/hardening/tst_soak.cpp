// A lesson's worth of rolling without the timers: an hour of roll ticks and ten thousand
// draws on a 1,000-name list must not leave open files or memory behind.
#include "core/draw.h"
#include "window/form1.h"
#include "windowtest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <optional>

using quorlin::form1;
using quorlin::RandomSource;
using quorlin::test::clickPick;
using quorlin::test::rollTick;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

constexpr int kTicksPerHour = 72000;  // one every 50 ms
constexpr int kDraws = 10000;

// Resident memory may wobble by a few pages as malloc trims and grows its arenas. Anything
// kept per pass shows far above this: the smallest heap block, 32 bytes, kept once per
// tick already comes to 2.2 MiB over the hour.
constexpr qint64 kRssBoundKiB = 512;

struct Usage {
    qint64 openFiles = 0;
    std::optional<qint64> residentKiB;
};

Usage usage() {
    Usage now;
    now.openFiles = QDir(QStringLiteral("/proc/self/fd"))
                        .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                        .size();
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:")) {
                now.residentKiB = line.mid(6).trimmed().split(' ').first().toLongLong();
            }
        }
    }
    return now;
}

QByteArray thousandNames() {
    QByteArray bytes;
    for (int i = 1; i <= 1000; ++i) {
        bytes += "同学" + QByteArray::number(i) + "\r\n";
    }
    return bytes;
}

}  // namespace

class tst_Soak : public quorlin::test::WindowTest {
    Q_OBJECT

private:
    RandomSource m_random;

    void tick(int count) {
        for (int i = 0; i < count; ++i) {
            platform().randoms = {m_random.next()};
            rollTick(window());
            if (i % 100 == 0) {
                // Paints and deferred deletions run as they would between real ticks.
                QCoreApplication::processEvents();
            }
        }
    }

    void draw(int count) {
        for (int i = 0; i < count; ++i) {
            clickPick(window());
            tick(1);
            clickPick(window());
        }
    }

private slots:
    void anHourOfRollingAndTenThousandDraws() {
        if (!QDir(QStringLiteral("/proc/self/fd")).exists()) {
            QSKIP("needs /proc to count open files and resident memory");
        }
        m_random.seed(7);
        form1 &w = loaded(thousandNames());
        w.show();
        QCOMPARE(w.nameCount(), qint16(1000));

        // Caches that fill once (fonts, glyphs, the first layouts) fill here, the miss's
        // text among them.
        clickPick(w);
        tick(2000);
        clickPick(w);
        draw(200);
        clickPick(w);
        platform().randoms = {0.0f};
        rollTick(w);
        clickPick(w);
        QCOMPARE(label2()->text(), quorlin::badLuckText());
        QCoreApplication::processEvents();
        const Usage before = usage();

        clickPick(w);
        tick(kTicksPerHour);
        clickPick(w);
        draw(kDraws);
        QCoreApplication::processEvents();
        const Usage after = usage();

        QVERIFY(platform().fatalErrors.isEmpty());
        QVERIFY(label2()->text().startsWith(QStringLiteral("同学")) ||
                label2()->text() == quorlin::badLuckText());
        qInfo("open files %lld -> %lld, resident memory %lld KiB -> %lld KiB", before.openFiles,
              after.openFiles, before.residentKiB.value_or(-1), after.residentKiB.value_or(-1));
        QCOMPARE(after.openFiles, before.openFiles);
        if (kAddressSanitizer) {
            // Its quarantine holds freed memory back on purpose; LeakSanitizer checks the
            // heap at exit instead.
            return;
        }
        QVERIFY(before.residentKiB && after.residentKiB);
        QVERIFY2(
            *after.residentKiB - *before.residentKiB <= kRssBoundKiB,
            qPrintable(
                QStringLiteral("grew by %1 KiB").arg(*after.residentKiB - *before.residentKiB)));
    }
};

QTEST_MAIN(tst_Soak)
#include "tst_soak.moc"
