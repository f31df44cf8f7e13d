/*
 * Tests KeyCommands, which turns typed characters into an access sequence that opens the preset
 * window and into digit slot numbers. The sequence test feeds characters one at a time to
 * sequenceStep and counts each completion, calling presetWindowReturned after each one. Rows write
 * 1, 2 and 3 for the access keys and spell translates them, so the tests hold whatever letters the
 * keys are.
 */
#include "core/keycommands.h"

#include <QTest>

using quorlin::KeyCommands;

class tst_KeyCommands : public QObject {
    Q_OBJECT

private:
    // Spells a sequence with the real access keys: 1, 2 and 3 stand for them.
    static QString spell(const QString &pattern) {
        QString typed;
        for (const QChar c : pattern) {
            if (c == '1') {
                typed += QChar(KeyCommands::kFirstKey);
            } else if (c == '2') {
                typed += QChar(KeyCommands::kSecondKey);
            } else if (c == '3') {
                typed += QChar(KeyCommands::kThirdKey);
            } else {
                typed += c;
            }
        }
        return typed;
    }

private slots:
    // spell and the upper-case rows rely on the keys being distinct lowercase ASCII letters.
    void accessKeysAreThreeLowercaseLetters() {
        const char16_t keys[] = {KeyCommands::kFirstKey, KeyCommands::kSecondKey,
                                 KeyCommands::kThirdKey};
        for (const char16_t key : keys) {
            QVERIFY(key >= u'a' && key <= u'z');
        }
        QVERIFY(keys[0] != keys[1] && keys[1] != keys[2] && keys[0] != keys[2]);
    }

    void sequence_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("opens");
        QTest::newRow("K1 K2 K3") << spell("123") << 1;
        // A repeated first key keeps the sequence going, while a repeated second key breaks it.
        QTest::newRow("K1 K1 K2 K3") << spell("1123") << 1;
        QTest::newRow("K1 K2 K2 K3") << spell("1223") << 0;
        QTest::newRow("K1 K3") << spell("13") << 0;
        QTest::newRow("K1 K2 digit K3") << spell("12") + "1" + spell("3") << 0;
        QTest::newRow("K1 K2 space K3") << spell("12 3") << 0;
        QTest::newRow("upper case") << spell("123").toUpper() << 0;
        QTest::newRow("upper-case K2") << spell("1") + spell("2").toUpper() + spell("3") << 0;
        // A completed sequence resets progress, so a trailing third key does not reopen the
        // window; 123123 opens it twice.
        QTest::newRow("K3 alone after the window was shown") << spell("1233") << 1;
        QTest::newRow("whole sequence twice") << spell("123123") << 2;
        QTest::newRow("K2 before K1") << spell("2123") << 1;
        QTest::newRow("other key resets") << spell("1x23") << 0;
    }
    void sequence() {
        QFETCH(QString, typed);
        QFETCH(int, opens);
        KeyCommands keys;
        int opened = 0;
        for (const QChar c : typed) {
            if (keys.sequenceStep(c.unicode())) {
                ++opened;
                keys.presetWindowReturned();
            }
        }
        QCOMPARE(opened, opens);
    }

    void digitSlot_data() {
        QTest::addColumn<QChar>("key");
        QTest::addColumn<int>("slot");
        QTest::newRow("0") << QChar('0') << 0;
        QTest::newRow("1") << QChar('1') << 1;
        QTest::newRow("9") << QChar('9') << 9;
        QTest::newRow("letter") << QChar('a') << -1;
        // Only ASCII 0 to 9 map to slots; a full-width digit gives -1.
        QTest::newRow("full-width 3") << QChar(0xFF13) << -1;
        QTest::newRow("space") << QChar(' ') << -1;
    }
    void digitSlot() {
        QFETCH(QChar, key);
        QFETCH(int, slot);
        QCOMPARE(KeyCommands::digitSlot(key.unicode()), slot);
    }
};

QTEST_GUILESS_MAIN(tst_KeyCommands)
#include "tst_keycommands.moc"
