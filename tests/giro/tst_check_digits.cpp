// The check digits of the giro forms: Luhn for payment numbers (a character that is not a digit counts 0) and the
// weights 7, 3, 1 for amounts.
#include "giro/check_digits.h"

#include <QtTest>

class TestCheckDigits : public QObject {
    Q_OBJECT
private slots:
    void luhn_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("digit");
        QTest::newRow("textbook") << "7992739871" << 3;
        QTest::newRow("code 7315, May 2024") << "7315202405" << 2;
        QTest::newRow("a letter counts 0") << "A12202405" << 2;
        QTest::newRow("short") << "2058" << 6;
    }
    void luhn()
    {
        QFETCH(QString, number);
        QFETCH(int, digit);
        QCOMPARE(giro::luhnCheckDigit(number), digit);
    }

    void weights731_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("digit");
        QTest::newRow("15000") << "15000" << 2;
        QTest::newRow("30000") << "30000" << 1;
        QTest::newRow("0") << "0" << 0;
    }
    void weights731()
    {
        QFETCH(QString, amount);
        QFETCH(int, digit);
        QCOMPARE(giro::weights731CheckDigit(amount), digit);
    }
};

QTEST_GUILESS_MAIN(TestCheckDigits)
#include "tst_check_digits.moc"
