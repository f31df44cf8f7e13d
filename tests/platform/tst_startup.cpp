/*
 * Table-driven checks of the startup and browser helpers: deriving a base name from argv[0],
 * choosing a forced Qt platform plugin from Wayland, X11 and requested-plugin values, deciding
 * whether the pointer is seen only over the program's own windows, and completing a typed web
 * address. Each _data function builds rows that its partner fetches and compares against a single
 * call. Every input is passed as an argument, so the tests need no display.
 */
#include "platform/startup.h"

#include "platform/browser.h"

#include <QTest>

class tst_Startup : public QObject {
    Q_OBJECT

private slots:
    void baseName_data() {
        QTest::addColumn<QString>("argv0");
        QTest::addColumn<bool>("windows");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bare name") << "quorlin" << false << "quorlin";
        QTest::newRow("path") << "/usr/bin/quorlin" << false << "quorlin";
        QTest::newRow("relative link") << "./class3a" << false << "class3a";
        // Off Windows only the directory part is dropped, so a dot or a .exe ending stays in the
        // name.
        QTest::newRow("dot in a Unix name kept") << "/opt/class.3a" << false << "class.3a";
        QTest::newRow(".exe kept off Windows") << "/x/q.exe" << false << "q.exe";
        // With windows set, both backslash and slash separate directories, and a final .exe is
        // stripped in any letter case: C:\\Apps\\Quorlin1s.exe gives Quorlin1s.
        QTest::newRow("Windows path") << "C:\\Apps\\Quorlin1s.exe" << true << "Quorlin1s";
        QTest::newRow("Windows upper-case EXE") << "C:/A/QUORLIN.EXE" << true << "QUORLIN";
        QTest::newRow("Windows without extension") << "Quorlin" << true << "Quorlin";
    }
    void baseName() {
        QFETCH(QString, argv0);
        QFETCH(bool, windows);
        QFETCH(QString, expected);
        QCOMPARE(quorlin::baseNameFromArgv0(argv0, windows), expected);
    }

    void platformPlugin_data() {
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("qpa");
        QTest::addColumn<QByteArray>("forced");
        // Each row gives the Wayland value, the X11 display, the requested plugin and the expected
        // forced plugin; an empty expectation means nothing is forced, matching
        // value_or(QByteArray()) below.
        QTest::newRow("Wayland with XWayland")
            << QByteArray("wayland-0") << QByteArray(":0") << QByteArray() << QByteArray("xcb");
        QTest::newRow("Wayland without X11")
            << QByteArray("wayland-0") << QByteArray() << QByteArray() << QByteArray();
        // A non-empty requested plugin means nothing is forced, even when X11 is available.
        QTest::newRow("user's choice wins")
            << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("wayland") << QByteArray();
        QTest::newRow("plain X11")
            << QByteArray() << QByteArray(":0") << QByteArray() << QByteArray();
    }
    void platformPlugin() {
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, qpa);
        QFETCH(QByteArray, forced);
        QCOMPARE(quorlin::forcedPlatformPlugin(wayland, display, qpa).value_or(QByteArray()),
                 forced);
    }

    void pointerOnlyOverOwnWindows_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<bool>("onlyOwn");
        // Only the xcb plugin running inside a Wayland session is expected to give true.
        QTest::newRow("X11 in a Wayland session") << "xcb" << QByteArray("wayland-0") << true;
        QTest::newRow("X11 session") << "xcb" << QByteArray() << false;
        QTest::newRow("Wayland itself") << "wayland" << QByteArray("wayland-0") << false;
        QTest::newRow("offscreen") << "offscreen" << QByteArray("wayland-0") << false;
    }
    void pointerOnlyOverOwnWindows() {
        QFETCH(QString, platform);
        QFETCH(QByteArray, wayland);
        QFETCH(bool, onlyOwn);
        QCOMPARE(quorlin::pointerSeenOnlyOverOwnWindows(platform, wayland), onlyOwn);
    }

    void completeAddress_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("url");
        QTest::newRow("bare host and 16 spaces")
            << "quorlin.example.org" + QString(16, ' ') << "http://quorlin.example.org";
        QTest::newRow("scheme kept") << "https://a.example/x"
                                     << "https://a.example/x";
        QTest::newRow("leading blanks") << "  a.example"
                                        << "http://a.example";
    }
    void completeAddress() {
        QFETCH(QString, address);
        QFETCH(QString, url);
        QCOMPARE(quorlin::completeAddress(address).toString(), url);
    }
};

QTEST_GUILESS_MAIN(tst_Startup)
#include "tst_startup.moc"
