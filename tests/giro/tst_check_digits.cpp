/*
 * Checks the two check digit functions against known pairs: each _data slot fills a table, and the
 * slot of the same name runs once per row, with QTEST comparing the result to the "digit" column.
 */
#include "giro/check_digits.h"

#include <QtTest>

class TestCheckDigits : public QObject {
    Q_OBJECT
private slots:
    void luhn_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("digit");
        QTest::newRow("the textbook number") << "7992739871" << 3;
        QTest::newRow("code, year and month") << "7315202405" << 2;
        QTest::newRow("a letter counts 0") << "A12202405" << 2;
        QTest::newRow("a letter in the doubled place") << "12A4" << 7;
        // The last digit is doubled: 8 gives 16, whose digits add to 7; 7+5+0+2 is 14, and 6 more
        // reach 20.
        QTest::newRow("slip payment number") << "2058" << 6;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("total ending in 0") << "0" << 0;
        QTest::newRow("a product of two digits") << "9" << 1;
    }
    void luhn()
    {
        QFETCH(QString, number);
        QTEST(giro::luhnDigit(number), "digit");
    }

    void weighted731_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("digit");
        QTest::newRow("15000") << "15000" << 2;
        QTest::newRow("30000") << "30000" << 1;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("empty") << "" << 0;
        // The weights 7, 3, 1 run from the last digit: 7+3+1+7 is 18, and 2 more reach 20.
        QTest::newRow("the weights repeat") << "1111" << 2;
    }
    void weighted731()
    {
        QFETCH(QString, amount);
        QTEST(giro::weightedDigit731(amount), "digit");
    }
};

QTEST_GUILESS_MAIN(TestCheckDigits)
#include "tst_check_digits.moc"
