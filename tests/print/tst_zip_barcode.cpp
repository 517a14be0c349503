// The postal zip barcode: symbol order and check digit, the slot geometry and what is drawn through the bar
// primitive, and the texts that draw nothing.
#include "print/zip_barcode.h"

#include "platform/canvas.h"
#include "print/primitives.h"

#include <QtTest>

using canvas::RecordingTarget;
using SymbolList = QList<int>;

// Checks the barcode in three stages: digits to symbols, symbols to the left edges of the bars,
// and edges to filled rectangles on a recording target. A code has seven symbols, the six digits
// from last to first and then a check digit. Each symbol takes six slots, four of them filled,
// which gives 42 slots and 28 bars.
class TestZipBarcode : public QObject {
    Q_OBJECT
private slots:
    void symbols_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<SymbolList>("symbols");
        // The check digit brings the digit sum up to a multiple of 10: 27 needs 3.
        QTest::newRow("135792: sum 27, check 3") << "135792" << SymbolList{2, 9, 7, 5, 3, 1, 3};
        // A sum already at a multiple of 10 gives 0, not 10, which would be no digit.
        QTest::newRow("550000: sum 10, check 0") << "550000" << SymbolList{0, 0, 0, 0, 5, 5, 0};
        QTest::newRow("000000: check 0") << "000000" << SymbolList{0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("999999: sum 54, check 6") << "999999" << SymbolList{9, 9, 9, 9, 9, 9, 6};
    }
    void symbols()
    {
        QFETCH(QString, digits);
        QFETCH(SymbolList, symbols);
        const auto got = print::zipBarcodeSymbols(digits);
        QVERIFY(got.has_value());
        QCOMPARE(SymbolList(got->begin(), got->end()), symbols);
    }

    void barsOf135792()
    {
        // Symbols 2 9 7 5 3 1 3 from the table, as slot numbers of the whole code (0-based).
        const QList<int> filled{1,  3,  4,  5,  6,  7,  9,  11, 13, 14, 15, 17, 18, 20,
                               22, 23, 24, 27, 28, 29, 32, 33, 34, 35, 36, 39, 40, 41};
        const double x = 30.25;
        const QList<double> bars = print::zipBarcodeBars(x, QStringLiteral("135792"));
        QCOMPARE(bars.size(), 28);
        // Slot n starts at x + n * 1.67, so the last bar, in slot 41, starts 68.47 after x. The
        // small tolerance allows for floating-point rounding.
        for (int i = 0; i < bars.size(); ++i)
            QVERIFY2(qAbs(bars[i] - (x + filled[i] * 1.67)) < 1e-9, qPrintable(QString::number(i)));
        QVERIFY(qAbs(bars.last() - (x + 68.47)) < 1e-9);
    }

    void drawsBarsThroughThePrimitive()
    {
        RecordingTarget rec;
        canvas::FixedMeasurer measurer;
        canvas::Canvas c(rec, QSizeF(210, 297), measurer);
        print::Primitives p(c, print::BottomGuard::standardPage(297));
        print::psZipBarcode(p, 20, 100, QStringLiteral("550000"));
        const auto &calls = rec.calls();
        // One call for each bar and no more, so neither a frame nor the digits as text are drawn.
        QCOMPARE(calls.size(), 28);
        // Symbol 0 is 1 1 1 0 0 1: bars in slots 1, 2, 3 and 6 of each of the first four symbols.
        const QList<int> firstSymbolSlots{0, 1, 2, 5};
        // The bars of the first symbol start at 20, 21.67, 23.34 and 28.35.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(calls[i].kind, RecordingTarget::Kind::FillRect);
            QVERIFY(qAbs(calls[i].rect.left() - (20 + firstSymbolSlots[i] * 1.67)) < 1e-9);
            QCOMPARE(calls[i].rect.top(), 100.0);
            QCOMPARE(calls[i].rect.size(), QSizeF(0.53, 4.23));
        }
        // Symbol 5 (fifth from the left) is 1 0 1 0 1 1: slots 25, 27, 29, 30 of the code.
        const QList<int> fifthSymbolSlots{24, 26, 28, 29};
        // Four symbols of four bars come before this one, so its calls start at index 16; its
        // first bar is at 20 + 24 * 1.67 = 60.08.
        for (int i = 0; i < 4; ++i)
            QVERIFY(qAbs(calls[16 + i].rect.left() - (20 + fifthSymbolSlots[i] * 1.67)) < 1e-9);
        QVERIFY(qAbs(calls.last().rect.left() - (20 + 68.47)) < 1e-9);
    }

    void nothingButSixDigits_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::newRow("empty") << "";
        QTest::newRow("five") << "13579";
        QTest::newRow("seven") << "1357924";
        QTest::newRow("with the dash") << "135-792";
        QTest::newRow("a letter") << "13579a";
        QTest::newRow("a blank") << "13579 ";
        // QChar::isDigit() accepts this character too, so the test for digits has to be limited to
        // 0 to 9 in ASCII.
        QTest::newRow("full-width digit") << "13579２";
    }
    void nothingButSixDigits()
    {
        QFETCH(QString, digits);
        RecordingTarget rec;
        canvas::FixedMeasurer measurer;
        canvas::Canvas c(rec, QSizeF(210, 297), measurer);
        print::Primitives p(c, print::BottomGuard::standardPage(297));
        print::psZipBarcode(p, 20, 100, digits);
        QVERIFY(rec.calls().isEmpty());
        // The symbol function must refuse the same texts by returning no value, not just leave the
        // page empty.
        QVERIFY(!print::zipBarcodeSymbols(digits));
    }
};

QTEST_MAIN(TestZipBarcode)
#include "tst_zip_barcode.moc"
