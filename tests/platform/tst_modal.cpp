#include "platform/modal.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

// The real nested loop that modal windows run in: timers keep ticking inside it, other
// windows are blocked, and it ends when the window is hidden or goes away.
class tst_Modal : public QObject {
    Q_OBJECT

private slots:
    void timersTickUntilTheWindowIsHidden() {
        QWidget owner;
        owner.show();
        QWidget modal;
        int ticks = 0;
        bool modalWhileWaiting = false;
        QTimer timer;
        timer.setInterval(1);
        connect(&timer, &QTimer::timeout, &modal, [&] {
            modalWhileWaiting = QApplication::activeModalWidget() == &modal;
            if (++ticks == 5) {
                modal.hide();
            }
        });
        timer.start();
        quorlin::runModal(modal);
        QCOMPARE(ticks, 5);
        QVERIFY(modalWhileWaiting);
        QVERIFY(modal.isHidden());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void endsWhenTheWindowIsDeleted() {
        QPointer<QWidget> modal = new QWidget;
        QTimer::singleShot(0, modal, [&] { modal->deleteLater(); });
        quorlin::runModal(*modal);
        QVERIFY(modal.isNull());
    }

    void endsWhenTheWindowIsClosed() {
        QWidget modal;
        QTimer::singleShot(0, &modal, [&] { modal.close(); });
        quorlin::runModal(modal);
        QVERIFY(modal.isHidden());
    }
};

QTEST_MAIN(tst_Modal)
#include "tst_modal.moc"
