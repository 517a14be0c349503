// The message box's rules: the counter, the 2000-byte cut, the cut on leaving the box, the merge button's cycle
// and the current entry after a deletion from the saved list.
#include "common/byte_text.h"
#include "sms/message_editing.h"

#include <QtTest>

using namespace smsedit;

// Sizes here are bytes as LenH counts them, a syllable as 2 and a Latin letter as 1, so 90 bytes
// are 45 syllables.
class TestMessageEditing : public QObject {
    Q_OBJECT
private slots:
    void counter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shortCounter");
        QTest::addColumn<bool>("isLongText");
        QTest::newRow("empty") << QString() << QStringLiteral("0/90") << false;
        QTest::newRow("45 syllables") << QString(45, QChar(u'가')) << QStringLiteral("90/90") << false;
        QTest::newRow("46 syllables") << QString(46, QChar(u'가')) << QStringLiteral("92/90") << true;
        // One byte past 90 already makes a text long; 90 itself is still short, as the row of 45
        // syllables shows.
        QTest::newRow("91 bytes") << QString(45, QChar(u'가')) + QLatin1Char('a') << QStringLiteral("91/90") << true;
    }
    void counter()
    {
        QFETCH(QString, text);
        QFETCH(QString, shortCounter);
        QFETCH(bool, isLongText);
        QCOMPARE(counterText(LenH(text), false), shortCounter);
        // The second argument picks the limit shown after the slash; the count before it is the
        // same either way.
        QCOMPARE(counterText(LenH(text), true), QString::number(LenH(text)) + QStringLiteral("/2000"));
        QCOMPARE(isLong(text), isLongText);
    }

    // Each text goes through both cuts. The first keeps at most 2000 bytes; the second, on leaving
    // the box, concerns the 90-byte border and leaves the texts over 2000 as they are.
    void cuts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("longCutBytes");
        QTest::addColumn<int>("leavingBytes");
        QTest::newRow("1001 syllables") << QString(1001, QChar(u'가')) << 2000 << 2002;
        // 1 + 1000 * 2 is 2001 bytes. Byte 2000 is the first half of the last syllable, so the
        // whole syllable goes and 1999 remain.
        QTest::newRow("letter and 1000 syllables") << QLatin1Char('a') + QString(1000, QChar(u'가')) << 1999 << 2001;
        QTest::newRow("45 syllables and a letter") << QString(45, QChar(u'가')) + QLatin1Char('a') << 91 << 91;
        // Also 91 bytes, but here byte 90 is the first half of the last syllable, so leaving the
        // box drops it and 89 remain. With the letter at the end, as in the row above, the text
        // stays at 91.
        QTest::newRow("a letter and 45 syllables") << QLatin1Char('a') + QString(45, QChar(u'가')) << 91 << 89;
        QTest::newRow("92 bytes") << QString(46, QChar(u'가')) << 92 << 92;
    }
    void cuts()
    {
        QFETCH(QString, text);
        QFETCH(int, longCutBytes);
        QFETCH(int, leavingBytes);
        QCOMPARE(LenH(cutToLongLimit(text)), longCutBytes);
        // A cut may only shorten from the end, so the result must be a prefix of the text.
        QVERIFY(text.startsWith(cutToLongLimit(text)));
        QCOMPARE(LenH(leavingCut(text)), leavingBytes);
        QVERIFY(text.startsWith(leavingCut(text)));
    }

    void mergeCycle()
    {
        QString text;
        const QStringList steps{QStringLiteral("{성명란}"), QStringLiteral("{성명란}{직책}"),
                                QStringLiteral("{성명란}{애칭}"), QStringLiteral("{직책}"), QStringLiteral("{성명란}")};
        // Each result is fed back in, as repeated clicks would do; the fifth click is back at the
        // first form.
        for (const QString &expected : steps) {
            text = nextMergeText(text);
            QCOMPARE(text, expected);
        }
        // A click changes each occurrence of the field, not just the first.
        QCOMPARE(nextMergeText(QStringLiteral("안녕 {성명란}님, {성명란}님")),
                 QStringLiteral("안녕 {성명란}{직책}님, {성명란}{직책}님"));
        QCOMPARE(nextMergeText(QStringLiteral("안녕 ")), QStringLiteral("안녕 {성명란}"));
        // Room for the field is needed: 1992 bytes take it, 1993 do not.
        const QString room = QString(1992, QLatin1Char('a'));
        // The field takes 8 bytes, two braces and three syllables, so 1992 + 8 is exactly 2000.
        QCOMPARE(nextMergeText(room), room + QStringLiteral("{성명란}"));
        const QString full = QString(1993, QLatin1Char('a'));
        QCOMPARE(nextMergeText(full), full);
    }

    // The index is that of the deleted entry, the count that of the entries left. The entry that
    // moves into the gap becomes current; past the end it is the first one, and -1 means none.
    void afterDelete_data()
    {
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("remaining");
        QTest::addColumn<int>("current");
        // Index 2 no longer exists among two entries, so the choice goes back to 0.
        QTest::newRow("the last of three") << 2 << 2 << 0;
        QTest::newRow("the first of three") << 0 << 2 << 0;
        QTest::newRow("the middle") << 1 << 2 << 1;
        QTest::newRow("the only one") << 0 << 0 << -1;
        QTest::newRow("none current") << -1 << 3 << -1;
    }
    void afterDelete()
    {
        QFETCH(int, deleted);
        QFETCH(int, remaining);
        QFETCH(int, current);
        QCOMPARE(currentAfterDelete(deleted, remaining), current);
    }

    void texts()
    {
        QCOMPARE(longPriceNotice(49), QStringLiteral("90byte를 초과하는 장문문자(LMS)서비스 요금은 건당 49원입니다."));
        QCOMPARE(overLimitText(), QStringLiteral("장문문자의 경우 2000byte를 초과할 수 없습니다."));
    }
};

QTEST_GUILESS_MAIN(TestMessageEditing)
#include "tst_message_editing.moc"
