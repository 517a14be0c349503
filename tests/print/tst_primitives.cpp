/*
 * Draws text, lines and bars through Primitives on a Canvas and compares what reaches the target.
 * Most tests use a RecordingTarget, which keeps each call with its position, font, colour and pen;
 * the bottom guard is also checked on the pixels of a preview image. Text calls take y before x,
 * lines and bars take x first, and the recording has x first for both. Font size and weight stay
 * on the canvas from one call to the next, while a text colour does not. Where widths or baselines
 * matter a FixedMeasurer replaces the real font measures, so the expected numbers follow from
 * arithmetic.
 */
#include "print/primitives.h"

#include "platform/fonts.h"

#include <QtTest>

using canvas::Canvas;
using canvas::FixedMeasurer;
using canvas::RecordingTarget;
using print::BottomGuard;
using print::Primitives;

namespace {
// The top of the last 700 twips of an A4 page: 297 mm is 16839 whole twips.
const double kA4GuardMm = (16839 - 700) / 56.7;

// An A4 page drawn to a recording.
struct A4Page {
    // Unless told otherwise the page has the guard of a standard 297 mm page.
    explicit A4Page(BottomGuard guard = BottomGuard::standardPage(297),
                    const canvas::Measurer &measurer = canvas::DesignMeasurer::instance())
        : canvas(rec, QSizeF(210, 297), measurer), p(canvas, guard)
    {
    }
    // The order of the members matters: the canvas is built on the recording and the primitives on
    // the canvas, and C++ initialises members as declared. The tests also unpack them by this
    // order as rec, c and p.
    RecordingTarget rec;
    Canvas canvas;
    Primitives p;
};
} // namespace

class TestPrimitives : public QObject {
    Q_OBJECT
private slots:
    // Must run before the tests, as the first one expects 바탕체 to be recorded as NanumMyeongjo.
    void initTestCase() { fonts::installSubstitutions(); }

    void textGoesYFirstInTheCurrentFont()
    {
        const FixedMeasurer m(0.5, 0.8);
        A4Page page(BottomGuard::standardPage(297), m);
        auto &[rec, c, p] = page;
        c.setFontName(QStringLiteral("바탕체"));
        // A named variable and not a literal, because psPrnFontSize may write a corrected size
        // back to it.
        int size = 12;
        p.psPrnFontSize(size);
        p.psPrnBold(true);
        p.psPrnText(30, 20, QStringLiteral("주소록"));
        p.psPrnBold(false);
        p.psPrnText(34, 20, QStringLiteral("다음 줄"));
        const auto t = rec.texts();
        QCOMPARE(t.size(), 2);
        QCOMPARE(t[0].pos, QPointF(20, 30));
        // The given y is the top of the text; the baseline lies 0.8 of the font height lower,
        // about 3.39 mm at 12 points.
        QVERIFY(qFuzzyCompare(t[0].baseline.y(), 30 + 0.8 * 12 * canvas::kMmPerPoint));
        QCOMPARE(t[0].font.family, QStringLiteral("NanumMyeongjo"));
        QCOMPARE(t[0].font.pointSize, 12.0);
        QVERIFY(t[0].font.bold);
        QVERIFY(!t[1].font.bold);
        QCOMPARE(t[1].font.pointSize, 12.0);     // the size stays until changed
    }

    void sizeBelowOneBecomesTenForTheCallerToo_data()
    {
        QTest::addColumn<double>("given");
        QTest::addColumn<double>("used");
        QTest::newRow("empty box") << 0.0 << 10.0;
        QTest::newRow("negative") << -3.0 << 10.0;
        QTest::newRow("one") << 1.0 << 1.0;
        QTest::newRow("twelve") << 12.0 << 12.0;
    }
    void sizeBelowOneBecomesTenForTheCallerToo()
    {
        QFETCH(double, given);
        QFETCH(double, used);
        A4Page page(BottomGuard::none());
        auto &[rec, c, p] = page;
        // The whole and the fractional overload are both tried, and each must correct the caller's
        // variable as well as the canvas.
        int whole = int(given);
        p.psPrnFontSize(whole);
        QCOMPARE(whole, int(used));
        QCOMPARE(c.pointSize(), used);
        double fractional = given;
        p.psPrnFontSize(fractional);
        QCOMPARE(fractional, used);
    }

    void halfPointSizesBelowOneBecomeTen()
    {
        // The limit is 1, not 0, so 0.5 also becomes 10. From 1 upwards fractions are kept, as 7.5
        // shows.
        A4Page page(BottomGuard::none());
        auto &[rec, c, p] = page;
        double size = 0.5;
        p.psPrnFontSize(size);
        QCOMPARE(size, 10.0);
        size = 7.5;
        p.psPrnFontSize(size);
        QCOMPARE(c.pointSize(), 7.5);
    }

    // Text in the last 700 twips of a standard page is dropped on preview and paper alike; an own-size page
    // (continuous paper, envelopes, labels) keeps it.
    void bottomGuard_data()
    {
        QTest::addColumn<bool>("standardPage");
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("drawn");
        // The guard starts at 16139 twips, about 284.64 mm. A text exactly there is already
        // dropped, and one 0.01 mm higher is drawn.
        QTest::newRow("A4, at the guard") << true << kA4GuardMm << false;
        QTest::newRow("A4, below the guard") << true << kA4GuardMm + 5 << false;
        QTest::newRow("A4, just above") << true << kA4GuardMm - 0.01 << true;
        QTest::newRow("A4, top") << true << 0.0 << true;
        QTest::newRow("own size, at the guard") << false << kA4GuardMm << true;
        QTest::newRow("own size, near the end") << false << 290.0 << true;
    }
    void bottomGuard()
    {
        QFETCH(bool, standardPage);
        QFETCH(double, y);
        QFETCH(bool, drawn);
        const QSizeF a4(210, 297);
        const BottomGuard guard = standardPage ? BottomGuard::standardPage(297) : BottomGuard::none();

        A4Page page(guard);
        auto &[rec, c, p] = page;
        p.psPrnText(y, 20, QStringLiteral("HHH"));
        // Coloured text obeys the guard like plain text, so the recording holds both or neither.
        p.psPrnColorText(y, 50, QStringLiteral("HHH"), 4);
        QCOMPARE(rec.texts().size(), drawn ? 2 : 0);

        // The preview image shows the same.
        QImage image = canvas::PainterTarget::previewImage(a4, 96, 1.0);
        {
            // The inner block ends the preview target and its canvas before the image's pixels are
            // read.
            auto target = canvas::PainterTarget::preview(image, a4, 96, 1.0);
            Canvas onPreview(*target, a4);
            Primitives pp(onPreview, guard);
            pp.psPrnText(y, 20, QStringLiteral("HHH"));
        }
        // One dark pixel is enough to call the page inked; a grey value under 128 keeps faint edge
        // smoothing from counting.
        bool inked = false;
        for (int py = 0; py < image.height() && !inked; ++py)
            for (int px = 0; px < image.width() && !inked; ++px)
                inked = qGray(image.pixel(px, py)) < 128;
        QCOMPARE(inked, drawn);
    }

    void linesAndBarsHaveNoGuard()
    {
        A4Page page;
        auto &[rec, c, p] = page;
        // At 290 mm both lie below the guard, where a text would be dropped, and both are still
        // drawn.
        p.psPrnLine(10, 290, 200, 290, 2);
        p.psPrnBar(10, 290, 10.5, 294, 2.5);
        QCOMPARE(rec.calls().size(), 2);
    }

    void colourIsForThatTextOnly_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("0 black") << 0 << QColor(0, 0, 0);
        QTest::newRow("1 navy") << 1 << QColor(0, 0, 128);
        QTest::newRow("4 dark red") << 4 << QColor(128, 0, 0);
        QTest::newRow("7 silver") << 7 << QColor(192, 192, 192);
        QTest::newRow("8 grey") << 8 << QColor(128, 128, 128);
        QTest::newRow("12 red") << 12 << QColor(255, 0, 0);
        QTest::newRow("14 yellow") << 14 << QColor(255, 255, 0);
        QTest::newRow("15 white") << 15 << QColor(255, 255, 255);
        // Colour numbers run from 0 to 15; one on either side falls back to black.
        QTest::newRow("16 outside") << 16 << QColor(0, 0, 0);
        QTest::newRow("-1 outside") << -1 << QColor(0, 0, 0);
    }
    void colourIsForThatTextOnly()
    {
        QFETCH(int, colour);
        QFETCH(QColor, expected);
        A4Page page;
        auto &[rec, c, p] = page;
        p.psPrnColorText(10, 10, QStringLiteral("축 결혼"), colour);
        // A plain text after the coloured one shows that the colour does not carry over.
        p.psPrnText(20, 10, QStringLiteral("홍길동"));
        const auto t = rec.texts();
        QCOMPARE(t.size(), 2);
        QCOMPARE(t[0].text, QStringLiteral("축 결혼"));
        QCOMPARE(t[0].pos, QPointF(10, 10));
        QCOMPARE(t[0].colour, expected);
        QCOMPARE(t[1].colour, QColor(Qt::black));
    }

    void lineWidthRoundsHalvesToEven_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("dots");
        QTest::newRow("2") << 2.0 << 2;
        // A half goes to the even neighbour: 2.5 gives 2 dots but 3.5 gives 4, and 0.5 gives a pen
        // of width 0. Ordinary rounding would give 3, 4 and 1.
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("1.4") << 1.4 << 1;
        QTest::newRow("0.5") << 0.5 << 0;
    }
    void lineWidthRoundsHalvesToEven()
    {
        QFETCH(double, width);
        QFETCH(int, dots);
        A4Page page;
        auto &[rec, c, p] = page;
        p.psPrnLine(10, 28, 200, 28.5, width);
        const auto line = rec.calls().first();
        QCOMPARE(line.kind, RecordingTarget::Kind::Line);
        QCOMPARE(line.pos, QPointF(10, 28));       // x first
        QCOMPARE(line.end, QPointF(200, 28.5));
        // A dot is 1/300 inch, so 4 dots are about 0.339 mm. The small tolerance covers
        // floating-point error.
        QVERIFY(qAbs(line.penMm - dots * 25.4 / 300) < 1e-12);
        QCOMPARE(line.colour, QColor(Qt::black));
    }

    void barIsTheSameWhateverTheRest()
    {
        A4Page page;
        auto &[rec, c, p] = page;
        // Only the first two arguments count. The two calls differ in the end point and the width,
        // yet both must give the same 0.53 by 4.23 mm rectangle.
        p.psPrnBar(10, 20, 10.5, 24, 2.5);
        p.psPrnBar(10, 20, 0, 0, 0);
        const auto &calls = rec.calls();
        QCOMPARE(calls.size(), 2);
        for (const auto &bar : calls) {
            QCOMPARE(bar.kind, RecordingTarget::Kind::FillRect);
            QCOMPARE(bar.rect, QRectF(10, 20, 0.53, 4.23));     // x first
            QCOMPARE(bar.colour, QColor(Qt::black));
        }
    }

    // Ten characters 7 cm wide at 12 points: 5.83 mm a point.
    void fitText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("widthCm");
        QTest::addColumn<int>("fit");
        const QString ten = QStringLiteral("ABCDEFGHIJ");
        // The size drops by whole points until the text fits: 11 points need 64.2 mm, 10 need 58.3
        // mm and go into 60.
        QTest::newRow("7 cm into 6") << ten << 12 << 6 << 10;
        QTest::newRow("fits at once") << ten << 12 << 7 << 12;
        QTest::newRow("blanks trimmed") << QStringLiteral("   ABCDEFGHIJ  ") << 12 << 6 << 10;
        // Size 1 comes back as 5, although the text at 1 point would fit.
        QTest::newRow("size 1") << ten << 1 << 6 << 5;
        // Shrinking ends at 5 points even if the text is still too wide: 29.2 mm against 10 mm
        // here.
        QTest::newRow("nothing fits") << ten << 12 << 1 << 5;
        // The floor of 5 does not raise a small size that fits: 2 points need 11.7 mm of 20 and
        // stay 2.
        QTest::newRow("size 2 fits") << ten << 2 << 2 << 2;
        // Twenty characters at 6 points are exactly 70 mm wide, and equal counts as fitting.
        QTest::newRow("exactly the width") << QStringLiteral("ABCDEFGHIJABCDEFGHIJ") << 6 << 7 << 6;
    }
    void fitText()
    {
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(int, widthCm);
        QFETCH(int, fit);
        // Bold would measure three times as wide: the fit measures not bold whatever the target's weight.
        const FixedMeasurer m(70.0 / (10 * 12 * canvas::kMmPerPoint), 0.8, 3);
        A4Page page(BottomGuard::standardPage(297), m);
        auto &[rec, c, p] = page;
        // Bold is switched on first so that the last check can show the fit leaves the weight as
        // it found it.
        p.psPrnBold(true);
        QCOMPARE(p.psPrnFitText(text, size, widthCm), fit);
        QVERIFY(rec.calls().isEmpty());        // draws nothing
        QVERIFY(c.bold());
    }
};

// Painting text into an image needs Qt's GUI application object, which the guiless main would not
// create.
QTEST_MAIN(TestPrimitives)
#include "tst_primitives.moc"
