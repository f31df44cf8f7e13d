#include "platform/browser.h"
#include "platform/error.h"
#include "platform/startup.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using quorlin::QuorlinError;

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
        QTest::newRow("dot in a Unix name kept") << "/opt/class.3a" << false << "class.3a";
        QTest::newRow(".exe kept off Windows") << "/x/q.exe" << false << "q.exe";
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
        QTest::newRow("Wayland with XWayland")
            << QByteArray("wayland-0") << QByteArray(":0") << QByteArray() << QByteArray("xcb");
        QTest::newRow("Wayland without X11")
            << QByteArray("wayland-0") << QByteArray() << QByteArray() << QByteArray();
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

    void reportNamesTheKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("words");
        QTest::newRow("not found") << int(QuorlinError::Kind::FileNotFound) << "not found";
        QTest::newRow("open") << int(QuorlinError::Kind::FileOpen) << "could not be opened";
        QTest::newRow("overflow") << int(QuorlinError::Kind::Overflow) << "too long";
        QTest::newRow("too large") << int(QuorlinError::Kind::TooLarge) << "too large";
        QTest::newRow("type mismatch") << int(QuorlinError::Kind::TypeMismatch) << "Type mismatch";
        QTest::newRow("automation") << int(QuorlinError::Kind::Automation) << "browser";
    }
    void reportNamesTheKind() {
        QFETCH(int, kind);
        QFETCH(QString, words);
        const QuorlinError error(QuorlinError::Kind(kind), "/tmp/x.txt", "detail");
        QVERIFY2(error.reportText().contains(words), qPrintable(error.reportText()));
        QCOMPARE(QString::fromUtf8(error.what()), error.reportText());
    }

    // The report of a missing list is the teacher's guide to making one: it must name
    // where the program looked, as an absolute path, and what to save where.
    void missingListReport_data() {
        QTest::addColumn<QString>("folder");  // under a fresh current directory
        QTest::addColumn<QString>("name");
        QTest::newRow("list in the current directory") << ""
                                                       << "quorlin.txt";
        QTest::newRow("folder with a space and Chinese") << "三年级 二班"
                                                         << "class3a.txt";
    }
    void missingListReport() {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(tmp.path()));
        // The current directory as the system reports it, which resolves any link in the
        // temporary directory's path.
        const QString current = QDir::currentPath();
        const QString given = folder.isEmpty() ? name : folder + "/" + name;
        const QString report = QuorlinError::fileNotFound(given).reportText();
        QDir::setCurrent(previous);

        const QString dir = folder.isEmpty() ? current : current + "/" + folder;
        QVERIFY2(report.contains(QDir::toNativeSeparators(dir + "/" + name)), qPrintable(report));
        QVERIFY2(report.contains("save it as \"" + name + "\""), qPrintable(report));
        QVERIFY2(report.contains("in the folder \"" + QDir::toNativeSeparators(dir) + "\""),
                 qPrintable(report));
        QVERIFY2(report.contains("one name per line"), qPrintable(report));
    }
};

QTEST_GUILESS_MAIN(tst_Startup)
#include "tst_startup.moc"
