#include "common/char_shift.h"

#include <QtTest>

class TestCharShift : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("letters and digits") << QStringLiteral("abcXYZ0189");
        QTest::newRow("account id") << QStringLiteral("kim.hong_77@mail.co.kr");
        QTest::newRow("Hangul") << QStringLiteral("홍길동가나다");
        QTest::newRow("extended syllables") << QStringLiteral("똠뷁");
    }
    void roundTrip()
    {
        QFETCH(QString, text);
        const QString hashed = Hash(text);
        QCOMPARE(hashed.size(), text.size());
        if (!text.isEmpty())
            QVERIFY(hashed != text);
        QCOMPARE(Recover(hashed), text);
    }

    void shiftsAsciiWithinOneByte()
    {
        // Each letter and digit moves by the same small amount and stays a one-byte character.
        QCOMPARE(Hash(QStringLiteral("az09")), QStringLiteral("d}3<"));
        QCOMPARE(Recover(QStringLiteral("d}3<")), QStringLiteral("az09"));
        QCOMPARE(Hash(QString()), QString());
        QCOMPARE(Recover(QString()), QString());
    }

    void valuesOutsideTheCodePageBecomeQuestionMarks()
    {
        // "~" + 3 is a lone lead byte; it must not swallow the character after it.
        QCOMPARE(Hash(QStringLiteral("~a")), QStringLiteral("?d"));
        QCOMPARE(Hash(QStringLiteral("😀")), Hash(QStringLiteral("?")));
    }
};

QTEST_GUILESS_MAIN(TestCharShift)
#include "tst_char_shift.moc"
