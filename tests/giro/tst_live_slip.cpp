/*
 * An amount goes through RowPen as one text per character, and the tests read those texts back
 * from DrawnSlip in drawing order. The place and font come from the pen, while the spacing depends
 * on its numeric size and on the gap text given with the amount.
 */
#include "giro/live_slip.h"

#include <QtTest>

using giro::RowPen;
using giro::DrawnSlip;

class TestLiveSlip : public QObject {
    Q_OBJECT
private slots:
    // A spaced amount takes ten cells, right-aligned; the cells lie 2 mm apart below size 10, else the gap apart.
    void spacedAmount_data()
    {
        QTest::addColumn<double>("sizeValue");
        QTest::addColumn<QString>("gap");
        QTest::addColumn<double>("pitch");
        QTest::newRow("size 9 ignores the gap") << 9.0 << "4.5" << 2.0;
        QTest::newRow("size 10 takes the gap") << 10.0 << "4.5" << 4.5;
        QTest::newRow("no number in 크기 is under 10") << 0.0 << "4.5" << 2.0;
        QTest::newRow("a gap without a number is 0") << 12.0 << "abc" << 0.0;
    }
    void spacedAmount()
    {
        QFETCH(double, sizeValue);
        QFETCH(QString, gap);
        QFETCH(double, pitch);
        DrawnSlip out;
        // The fourth argument stays 11 in every row, so the pitch can follow only sizeValue.
        RowPen pen(out, 30, 40, 11, QStringLiteral("굴림체"), sizeValue);
        pen.spacedAmount(QStringLiteral("12,500"), gap);
        QCOMPARE(out.texts.size(), 10);
        for (int j = 0; j < 10; ++j) {
            QCOMPARE(out.texts.at(j).x, 30 + j * pitch);
            QCOMPARE(out.texts.at(j).y, 40.0);
            QCOMPARE(out.texts.at(j).font, QStringLiteral("굴림체"));
        }
        QCOMPARE(out.texts.at(3).text, QStringLiteral(" "));
        // "12,500" has six characters, so cells 0 to 3 are blank, the 1 lands in cell 4 and the
        // comma in cell 6.
        QCOMPARE(out.texts.at(4).text, QStringLiteral("1"));
        QCOMPARE(out.texts.at(6).text, QStringLiteral(","));
        QCOMPARE(out.texts.at(9).text, QStringLiteral("0"));
    }

    // A text wider than ten cells keeps every character.
    void wideAmountKeepsItsCharacters()
    {
        DrawnSlip out;
        RowPen pen(out, 0, 0, 10, QStringLiteral("굴림체"), 12);
        pen.spacedAmount(QStringLiteral("3,456,789,012"), QStringLiteral("3"));
        QCOMPARE(out.texts.size(), 13);
        // Thirteen characters at a gap of 3 put the last one at 12 * 3 = 36 mm.
        QCOMPARE(out.texts.last().x, 36.0);
    }
};

QTEST_APPLESS_MAIN(TestLiveSlip)
#include "tst_live_slip.moc"
