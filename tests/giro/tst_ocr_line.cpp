/*
 * Checks the fixed-length line that giro::ocrLine builds from a giro number, a payment number and
 * an amount, and the input it refuses. Each _data slot fills a table, and Qt Test runs the slot of
 * the same name once per row. Accepted rows compare the whole line; refused rows expect an empty
 * string. Both slots also ask ocrReferenceFits, whose answer depends on the payment number and the
 * amount alone.
 */
#include "giro/ocr_line.h"

#include <QtTest>

namespace {
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }
} // namespace

class TestOcrLine : public QObject {
    Q_OBJECT
private slots:
    void line_data()
    {
        QTest::addColumn<QString>("giro");
        QTest::addColumn<QString>("number");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("line");
        const QString close = QStringLiteral("< <11<");
        // Padding stands before the plus sign of its field. 2058 takes 4 of 20 places, so 16
        // blanks come first, then the plus, the number and one added digit, 6. The amount 15000
        // takes 5 of 10 places and gets the added digit 2.
        QTest::newRow("2058 and 15000")
            << "1234567" << "2058" << qint64(15000)
            << "<1234567+" + blanks(16) + "+20586+" + blanks(5) + "+150002" + close;
        QTest::newRow("no payment number")
            << "1234567" << "" << qint64(15000) << "<1234567+" + blanks(20) + "+0+" + blanks(5) + "+150002" + close;
        QTest::newRow("no amount")
            << "1234567" << "2058" << qint64(0) << "<1234567+" + blanks(16) + "+20586+" + blanks(9) + "+00" + close;
        QTest::newRow("a short giro number is filled with blanks")
            << "12345" << "2058" << qint64(15000)
            << "<12345  +" + blanks(16) + "+20586+" + blanks(5) + "+150002" + close;
        QTest::newRow("only the digits of the payment number")
            << "1234567" << "A-20 58" << qint64(15000)
            << "<1234567+" + blanks(16) + "+20586+" + blanks(5) + "+150002" + close;
        QTest::newRow("both fields full")
            << "1234567" << "12345678901234567890" << qint64(9999999999)
            << "<1234567+" + blanks(0) + "+123456789012345678906+" + blanks(0) + "+99999999990" + close;
    }
    void line()
    {
        QFETCH(QString, giro);
        QFETCH(QString, number);
        QFETCH(qint64, amount);
        QFETCH(QString, line);
        const QString built = giro::ocrLine(giro, number, amount);
        QCOMPARE(built, line);
        QCOMPARE(built.size(), giro::kOcrLineLength);
        QVERIFY(giro::ocrReferenceFits(number, amount));
    }

    void refused_data()
    {
        QTest::addColumn<QString>("giro");
        QTest::addColumn<QString>("number");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<bool>("referenceFits");
        QTest::newRow("21 digits") << "1234567" << "123456789012345678901" << qint64(1) << false;
        QTest::newRow("11-digit amount") << "1234567" << "1" << qint64(10000000000) << false;
        QTest::newRow("a negative amount") << "1234567" << "1" << qint64(-1) << false;
        // The giro number is not passed to ocrReferenceFits, so it still answers true while the
        // line comes back empty for the eighth character.
        QTest::newRow("an 8-character giro number") << "12345678" << "1" << qint64(1) << true;
    }
    void refused()
    {
        QFETCH(QString, giro);
        QFETCH(QString, number);
        QFETCH(qint64, amount);
        QVERIFY(giro::ocrLine(giro, number, amount).isEmpty());
        QTEST(giro::ocrReferenceFits(number, amount), "referenceFits");
    }
};

QTEST_GUILESS_MAIN(TestOcrLine)
#include "tst_ocr_line.moc"
