/*
 * Checks the conversion between twips and pixels at 15 twips to a pixel, for single numbers,
 * points, sizes and rectangles. One form rounds to the nearest pixel and the other cuts the
 * fraction off, so the tables give both results side by side. Whole pixels must survive the way to
 * twips and back in either form.
 */
#include "common/twips.h"

#include <QtTest>

// The one pixel/twips converter: the rounded and the truncated forms must keep apart exactly where a screen's
// places depend on which one it uses.
class TestTwips : public QObject {
    Q_OBJECT
private slots:
    void toPixels_data()
    {
        QTest::addColumn<double>("tw");
        QTest::addColumn<int>("rounded");
        QTest::addColumn<int>("truncated");
        QTest::newRow("zero") << 0.0 << 0 << 0;
        QTest::newRow("under half") << 7.0 << 0 << 0;
        QTest::newRow("half rounds up") << 7.5 << 1 << 0;
        QTest::newRow("over half") << 8.0 << 1 << 0;
        QTest::newRow("one pixel less a twip") << 14.0 << 1 << 0;
        QTest::newRow("whole") << 4455.0 << 297 << 297;
        // 2800 / 15 is 186.67, so the two forms differ by a pixel.
        QTest::newRow("two thirds") << 2800.0 << 187 << 186;
        QTest::newRow("one third") << 2285.0 << 152 << 152;
        // -14 / 15 is -0.93: rounding gives -1, while truncation goes toward zero and not down.
        QTest::newRow("negative") << -14.0 << -1 << 0;
        QTest::newRow("negative whole") << -300.0 << -20 << -20;
    }
    void toPixels()
    {
        QFETCH(double, tw);
        QFETCH(int, rounded);
        QFETCH(int, truncated);
        QCOMPARE(twips::px(tw), rounded);
        QCOMPARE(twips::pxTruncated(tw), truncated);
    }

    void pointsAndSizesRound()
    {
        QCOMPARE(twips::px(QPoint(22, 23)), QPoint(1, 2));
        QCOMPARE(twips::px(QPoint(-8, 2800)), QPoint(-1, 187));
        QCOMPARE(twips::px(QSize(10335, 7410)), QSize(689, 494));
        QCOMPARE(twips::px(QSize(37, 38)), QSize(2, 3));
        // pxF keeps the fraction: 7.5 / 15 stays 0.5.
        QCOMPARE(twips::pxF(QPointF(7.5, 30)), QPointF(0.5, 2));
    }

    void rectTruncatedCutsEveryEdge()
    {
        // Rounding would give 1, 2, 2, 3 here.
        QCOMPARE(twips::rectTruncated(QRect(22, 23, 37, 38)), QRect(1, 1, 2, 2));
        QCOMPARE(twips::rectTruncated(QRect(5040, 3420, 1395, 255)), QRect(336, 228, 93, 17));
        // Width and height are cut on their own: 434 / 15 gives 28, whereas cutting the bottom
        // edge, 6978 / 15 = 465, and subtracting 436 would give 29.
        QCOMPARE(twips::rectTruncated(QRect(8310, 6544, 1574, 434)), QRect(554, 436, 104, 28));
    }

    void backToTwips_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::newRow("zero") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("screen") << 1366;
        QTest::newRow("negative") << -7;
    }
    void backToTwips()
    {
        QFETCH(int, pixels);
        QCOMPARE(twips::of(pixels), pixels * 15.0);
        QCOMPARE(twips::px(twips::of(pixels)), pixels);
        // Truncating is exact here because the twips are a whole multiple of 15.
        QCOMPARE(twips::pxTruncated(twips::of(pixels)), pixels);
        QCOMPARE(twips::of(QPoint(pixels, 2 * pixels)), QPoint(15 * pixels, 30 * pixels));
        QCOMPARE(twips::px(twips::of(QPoint(pixels, -pixels))), QPoint(pixels, -pixels));
    }
};

QTEST_APPLESS_MAIN(TestTwips)
#include "tst_twips.moc"
