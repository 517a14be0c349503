// Where the mapping screens put their field boxes and how far their canvas scrolls.
#include "transfer/mapping_layout.h"

#include <QtTest>

using namespace transfer;

class TestMappingLayout : public QObject {
    Q_OBJECT
private slots:
    void widths();
    void arrowStepsAColumn();
    void steps_data();
    void steps();
    void lastBoxReachable_data();
    void lastBoxReachable();
    void arrows();
};

void TestMappingLayout::widths()
{
    QCOMPARE(gridWidthTwips(1), 2440.252);
    QVERIFY(qAbs(canvasWidthTwips(1) / kTwipsPerMm - 44.8) < 0.05);
    QCOMPARE(fieldBoxLeftTwips(0), 300.0);
    QCOMPARE(fieldBoxLeftTwips(2), 300 + 2 * 2200.252);
    QCOMPARE(canvasLeftTwips(0), 0.0);
    QCOMPARE(canvasLeftTwips(3), -3 * 567.0);   // one unit is 10 mm
}

// An arrow click steps a column: after k clicks the canvas stands within half a unit of column k's edge, and
// clicks back return to the start.
void TestMappingLayout::arrowStepsAColumn()
{
    const double unit = kScrollUnitMm * kTwipsPerMm;
    const int maximum = scrollMaximum(72, 11055);
    int value = 0;
    for (int k = 1; k <= 20; ++k) {
        value = columnStepValue(value, 1, maximum);
        QVERIFY2(qAbs(-canvasLeftTwips(value) - k * kColumnPitch) <= unit / 2,
                 qPrintable(QStringLiteral("%1 clicks: %2").arg(k).arg(value)));
    }
    for (int k = 19; k >= 0; --k) {
        value = columnStepValue(value, -1, maximum);
        QVERIFY2(qAbs(-canvasLeftTwips(value) - k * kColumnPitch) <= unit / 2,
                 qPrintable(QStringLiteral("back to %1: %2").arg(k).arg(value)));
    }
    QCOMPARE(value, 0);
    QCOMPARE(columnStepValue(0, -1, maximum), 0);
    QCOMPARE(columnStepValue(maximum, 1, maximum), maximum);
}

void TestMappingLayout::steps_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("step");
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("30") << 30 << 1;
    QTest::newRow("31") << 31 << 2;
    QTest::newRow("61") << 61 << 2;
    QTest::newRow("62") << 62 << 3;
    QTest::newRow("72") << 72 << 3;
}

void TestMappingLayout::steps()
{
    QFETCH(int, columns);
    QFETCH(int, step);
    QCOMPARE(scrollStep(columns), step);
}

// At the bar's maximum the last field box lies whole inside the viewport, and one unit less does not show the
// canvas's end: the bar reaches every column and no further than it must.
void TestMappingLayout::lastBoxReachable_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("viewport");
    for (const double viewport : {11055.0, 14325.0})
        for (const int columns : {1, 2, 5, 6, 30, 55, 56, 60, 71, 72})
            QTest::addRow("%d columns in %.0f", columns, viewport) << columns << viewport;
}

void TestMappingLayout::lastBoxReachable()
{
    QFETCH(int, columns);
    QFETCH(double, viewport);
    const int max = scrollMaximum(columns, viewport);
    QVERIFY(max >= 0);
    const double lastBoxRight = fieldBoxLeftTwips(columns - 1) + 1875;
    QVERIFY(canvasLeftTwips(max) + lastBoxRight <= viewport);
    QVERIFY(canvasLeftTwips(max) + canvasWidthTwips(columns) <= viewport);
    if (max > 0)
        QVERIFY(canvasLeftTwips(max - 1) + canvasWidthTwips(columns) > viewport);
    else
        QVERIFY(canvasWidthTwips(columns) <= viewport);
}

void TestMappingLayout::arrows()
{
    const auto first = arrowLines(0);
    QCOMPARE(first[0], QLineF(1140, 600, 1140, 360));
    QCOMPARE(first[1], QLineF(1080, 480, 1140, 360));
    QCOMPARE(first[2], QLineF(1200, 480, 1140, 360));
    const auto third = arrowLines(2);
    QCOMPARE(third[0], QLineF(1140 + 2 * kColumnPitch, 600, 1140 + 2 * kColumnPitch, 360));
}

QTEST_GUILESS_MAIN(TestMappingLayout)
#include "tst_mapping_layout.moc"
