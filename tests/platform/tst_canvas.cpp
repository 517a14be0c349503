/*
 * Checks drawing through Canvas in two ways: against RecordingTarget, whose list of calls gives
 * positions in millimetres, fonts and colours, and against PainterTarget, whose pixels or PDF
 * bytes are examined afterwards. For text, inkMm measures the pixels, outlineMm works out from the
 * glyph outlines where the ink belongs, and compareRect holds the two together. The expected
 * family names rest on the substitutions that initTestCase installs before the first test. Where a
 * test paints, the target is destroyed before the image or PDF is read, so that the painting is
 * finished by then.
 */
#include "platform/canvas.h"
#include "platform/fonts.h"

#include <QFile>
#include <QPainterPath>
#include <QFontDatabase>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using canvas::Canvas;
using canvas::FixedMeasurer;
using canvas::PainterTarget;
using canvas::RecordingTarget;

namespace {

// The box of the pixels darker than mid grey, in millimetres at pxPerMm.
QRectF inkMm(const QImage &image, double pxPerMm)
{
    // The box starts inside out, so the first dark pixel sets all four sides. If none is found,
    // right stays at -1 and the result is an empty rectangle.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
    if (right < 0)
        return {};
    // The + 1 takes in the full width of the last pixel: columns 10 to 19 at 10 pixels a
    // millimetre give left 1.0 and width 1.0, not 0.9.
    return QRectF(left / pxPerMm, top / pxPerMm, (right + 1 - left) / pxPerMm, (bottom + 1 - top) / pxPerMm);
}

// Where the outlines of text put ink relative to its baseline origin, in millimetres at `points`: taken from the
// glyph outlines at a large size, so no hinting or target enters it.
QRectF outlineMm(const QString &family, double points, const QString &text)
{
    // At a pixel size of 1000 the em is 1000 units, so k turns units into millimetres at the
    // wanted size: at 10 points the em becomes about 3.53 mm. The path starts at the baseline
    // origin, so ink above the baseline has a negative top. The font is left at regular weight.
    QFont f(family);
    f.setPixelSize(1000);
    QPainterPath path;
    path.addText(QPointF(0, 0), f, text);
    const QRectF r = path.boundingRect();
    const double k = points * canvas::kMmPerPoint / 1000;
    return QRectF(r.topLeft() * k, r.size() * k);
}

// Compares the four edges, so a shift shows as well as a wrong size. A failing QVERIFY2 returns
// from this helper only and the calling test runs on, which is why the call is best kept last
// there.
void compareRect(const QRectF &actual, const QRectF &expected, double tolerance)
{
    QVERIFY2(qAbs(actual.left() - expected.left()) <= tolerance &&
                 qAbs(actual.top() - expected.top()) <= tolerance &&
                 qAbs(actual.right() - expected.right()) <= tolerance &&
                 qAbs(actual.bottom() - expected.bottom()) <= tolerance,
             qPrintable(QStringLiteral("ink (%1, %2)-(%3, %4) mm, expected (%5, %6)-(%7, %8)")
                            .arg(actual.left()).arg(actual.top()).arg(actual.right()).arg(actual.bottom())
                            .arg(expected.left()).arg(expected.top()).arg(expected.right()).arg(expected.bottom())));
}

} // namespace

class TestCanvas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fonts::installSubstitutions(); }

    void textIsPlacedByItsTopLeftCornerAndAscent()
    {
        RecordingTarget rec;
        const FixedMeasurer m(0.5, 0.8);
        Canvas c(rec, QSizeF(210, 297), m);
        c.setFontName(QStringLiteral("굴림체"));
        c.setPointSize(10.5);
        c.setBold(true);
        // Canvas::text takes the top first and the left second, so (30, 20) is recorded as the
        // point (20, 30). The baseline lies one ascent lower: 0.8 of a 10.5 point em of 3.70 mm is
        // 2.96 mm, which puts it at about 32.96 mm.
        c.text(30, 20, QStringLiteral("성 명"));
        QCOMPARE(rec.calls().size(), 1);
        const auto t = rec.calls().first();
        QCOMPARE(t.kind, RecordingTarget::Kind::Text);
        QCOMPARE(t.text, QStringLiteral("성 명"));
        QCOMPARE(t.pos, QPointF(20, 30));
        QCOMPARE(t.baseline.x(), 20.0);
        QVERIFY(qFuzzyCompare(t.baseline.y(), 30 + 0.8 * 10.5 * canvas::kMmPerPoint));
        QCOMPARE(t.font.family, QStringLiteral("NanumGothicCoding"));
        QCOMPARE(t.font.pointSize, 10.5);
        QVERIFY(t.font.bold);
        QCOMPARE(t.colour, QColor(Qt::black));
    }

    void aNewCanvasStartsInTenPointRegular()
    {
        RecordingTarget rec;
        Canvas c(rec, QSizeF(210, 297));
        c.text(1, 1, QStringLiteral("x"));
        const auto t = rec.calls().first();
        QCOMPARE(t.font, (canvas::FontKey{QStringLiteral("NanumGothicCoding"), 10, false}));
        // The canvas keeps the name it was asked for, while the recorded font carries the family
        // that name resolves to.
        QCOMPARE(c.fontName(), QStringLiteral("굴림체"));
    }

    void fontNamesResolveToInstalledFamilies_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::newRow("굴림") << QStringLiteral("굴림") << QStringLiteral("NanumGothic");
        QTest::newRow("돋움체") << QStringLiteral("돋움체") << QStringLiteral("NanumGothicCoding");
        QTest::newRow("바탕체") << QStringLiteral("바탕체") << QStringLiteral("NanumMyeongjo");
        QTest::newRow("궁서") << QStringLiteral("궁서") << QStringLiteral("NanumMyeongjo");
        QTest::newRow("OCR") << QStringLiteral("OCR-B-1") << QStringLiteral("OCR B");
    }
    void fontNamesResolveToInstalledFamilies()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        RecordingTarget rec;
        Canvas c(rec, QSizeF(100, 100));
        c.setFontName(name);
        c.text(1, 1, QStringLiteral("x"));
        QCOMPARE(rec.calls().first().font.family, family);
        // A key made directly from a name must resolve the same way as the font set on the canvas,
        // or measuring and drawing would use different families.
        QCOMPARE(c.fontKey(name, 8, false).family, family);
        QCOMPARE(c.fontName(), name);
    }

    void colourHoldsForThatTextOnly()
    {
        RecordingTarget rec;
        Canvas c(rec, QSizeF(210, 297));
        c.text(10, 10, QStringLiteral("회비"), QColor(128, 0, 0));
        c.text(15, 10, QStringLiteral("다음"));
        QCOMPARE(rec.texts().at(0).colour, QColor(128, 0, 0));
        QCOMPARE(rec.texts().at(1).colour, QColor(Qt::black));
    }

    void shapesAndSheetsAreRecorded()
    {
        // One dot of this target is 0.1 mm, so the pen of 2 dots below is recorded as 0.2 mm and
        // the pen of 3 dots as 0.3 mm.
        RecordingTarget rec(0.1);
        Canvas c(rec, QSizeF(210, 297));
        c.line(QPointF(10, 50), QPointF(200, 50), 2);
        c.fillRect(QRectF(10, 60, 0.53, 4.23));
        c.ellipse(QRectF(20, 70, 10, 5), 3, Qt::blue, Qt::yellow);
        QImage img(4, 2, QImage::Format_RGB32);
        c.picture(img, QRectF(150, 20, 40, 20));
        c.newSheet();
        c.text(5, 5, QStringLiteral("둘째 장"));
        c.clear();
        const auto &calls = rec.calls();
        // The new sheet and the clear are recorded as calls of their own, so the text on the
        // second sheet has index 5, not 4.
        QCOMPARE(calls.size(), 7);
        QCOMPARE(calls[0].kind, RecordingTarget::Kind::Line);
        QCOMPARE(calls[0].pos, QPointF(10, 50));
        QCOMPARE(calls[0].end, QPointF(200, 50));
        QVERIFY(qFuzzyCompare(calls[0].penMm, 0.2));      // pens are in dots of the target
        QCOMPARE(calls[1].kind, RecordingTarget::Kind::FillRect);
        QCOMPARE(calls[1].rect, QRectF(10, 60, 0.53, 4.23));
        QCOMPARE(calls[1].colour, QColor(Qt::black));
        QCOMPARE(calls[2].kind, RecordingTarget::Kind::Ellipse);
        QVERIFY(qFuzzyCompare(calls[2].penMm, 0.3));
        QCOMPARE(calls[2].colour, QColor(Qt::blue));
        QCOMPARE(calls[2].fill, QColor(Qt::yellow));
        QCOMPARE(calls[3].kind, RecordingTarget::Kind::Picture);
        QCOMPARE(calls[3].imageSize, QSize(4, 2));
        QCOMPARE(calls[3].rect, QRectF(150, 20, 40, 20));
        QCOMPARE(calls[4].kind, RecordingTarget::Kind::NewSheet);
        // Sheets count from 0, and a call carries the number of the sheet it was drawn on.
        QCOMPARE(calls[5].sheet, 1);
        QCOMPARE(calls[0].sheet, 0);
        QCOMPARE(calls[6].kind, RecordingTarget::Kind::Clear);
    }

    void aDotIsAScreenPixelOnThePreviewAndA300thInchOnPaper()
    {
        // A scale of 2.0 doubles the pixels but not the dot: the image has 192 pixels an inch, so
        // 50 mm become 378 pixels, while a dot stays 1/96 inch, about 0.26 mm. Pens therefore keep
        // their thickness when the preview is enlarged.
        QImage preview = PainterTarget::previewImage(QSizeF(50, 50), 96, 2.0);
        auto onPreview = PainterTarget::preview(preview, QSizeF(50, 50), 96, 2.0);
        QVERIFY(qFuzzyCompare(onPreview->dotMm(), 25.4 / 96));
        QCOMPARE(preview.width(), qRound(50 * 192 / 25.4));

        QImage sheet = PainterTarget::previewImage(QSizeF(4.2, 4.2), 600, 1.0);
        // The image has 600 pixels an inch, yet the dot is 1/300 inch: on paper it does not follow
        // the resolution of the device.
        auto onPaper = PainterTarget::paper(sheet, QSizeF(4.2, 4.2));
        QVERIFY(qFuzzyCompare(onPaper->dotMm(), 25.4 / 300));
    }

    // At 600 dpi, the ink of a text lands where its recorded baseline and the glyph outlines put it.
    void inkLandsWhereTheRecordingSays_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("onPreview");
        // Each on paper and on the preview image, which draws a text the face holds from its cmap and one the
        // shaper must see through the full layout.
        for (const bool preview : {false, true}) {
            // Both passes use the same names, so the preview pass adds a suffix to keep the row
            // tags distinct. The pointer lets the caller stream the columns into the new row.
            const auto row = [&](const char *name) {
                return &QTest::newRow(qPrintable(QString::fromUtf8(name) + (preview ? QStringLiteral(", preview") : QString())));
            };
            *row("굴림체 10") << QStringLiteral("굴림체") << 10.0 << false << QStringLiteral("H") << preview;
            *row("바탕체 12.5 bold") << QStringLiteral("바탕체") << 12.5 << true << QStringLiteral("HIH") << preview;
            *row("굴림 9 한글") << QStringLiteral("굴림") << 9.0 << false << QStringLiteral("동문회") << preview;
            // A whole line: the advances add up to the same place on paper as in the design.
            *row("굴림체 8 a line") << QStringLiteral("굴림체") << 8.0 << false
                                   << QStringLiteral("서울특별시 강남구 테헤란로 1234 동문회관") << preview;
            *row("바탕체 11 a line") << QStringLiteral("바탕체") << 11.0 << false
                                    << QStringLiteral("Hong Gildong 홍길동 010-1234-5678") << preview;
            // The ruled form's box characters between texts.
            *row("굴림체 10 a ruled line") << QStringLiteral("굴림체") << 10.0 << false
                                         << QStringLiteral("┃  12┃홍길동      ┣━━━━━━━╋") << preview;
            // Old Hangul from conjoining jamo: only the shaper composes it.
            *row("굴림 10 jamo") << QStringLiteral("굴림") << 10.0 << false << QStringLiteral("\u1112\u119E\u11AB")
                                << preview;
        }
    }
    void inkLandsWhereTheRecordingSays()
    {
        QFETCH(QString, font);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(QString, text);
        QFETCH(bool, onPreview);
        const QSizeF page(120, 25);
        // One pixel is about 0.042 mm at this resolution, so the tolerance of 0.1 mm used at the
        // end is a little over two pixels.
        const double dpi = 600, pxPerMm = dpi / 25.4;
        QImage image = PainterTarget::previewImage(page, dpi, 1.0);     // white, its resolution set
        RecordingTarget rec;
        // The same drawing calls go to the recorder and to one painting target, so the recorded
        // baseline belongs to the ink in the image. The painting target is released from its smart
        // pointer to fit in the list, which makes this loop its owner: it has to be deleted here,
        // before the image is measured.
        for (canvas::Target *t :
             {static_cast<canvas::Target *>(&rec),
              static_cast<canvas::Target *>(onPreview ? PainterTarget::preview(image, page, dpi, 1.0).release()
                                                      : PainterTarget::paper(image, page).release())}) {
            Canvas c(*t, page);
            c.setFontName(font);
            c.setPointSize(points);
            c.setBold(bold);
            c.text(7.3, 5.2, text);
            if (t != &rec)
                delete t;
        }
        const auto call = rec.calls().first();
        QRectF expected = outlineMm(call.font.family, points, text);
        // The outline is relative to a baseline origin at (0, 0); moving it by the recorded
        // baseline gives its place on the page.
        expected.translate(call.baseline);
        // The expected outline is of regular weight for the bold row too, so the tolerance must
        // also cover what bold adds to the edges.
        compareRect(inkMm(image, pxPerMm), expected, 0.1);
    }

    // A line of text is as wide on a coarse preview as on a fine printer: no hinting changes the advances.
    void widthsAreTheSameOnEveryTarget()
    {
        // Twenty equal letters make a small error in the advance add up. If each advance were off
        // by a tenth of a pixel, the line would be two pixels out, or 0.53 mm at 96 dpi, which is
        // more than the 0.3 mm allowed below.
        const QString text = QStringLiteral("HHHHHHHHHHHHHHHHHHHH");
        const QSizeF page(80, 12);
        QList<double> widths;
        for (double dpi : {96.0, 150.0, 600.0}) {
            QImage image = PainterTarget::previewImage(page, dpi, 1.0);
            {
                auto t = PainterTarget::preview(image, page, dpi, 1.0);
                Canvas c(*t, page);
                c.setFontName(QStringLiteral("굴림"));
                c.setPointSize(10);
                c.text(2, 2, text);
            }
            // Measured outside the inner block, once the canvas and its target are gone.
            widths.append(inkMm(image, dpi / 25.4).width());
        }
        RecordingTarget rec;
        Canvas c(rec, page);
        c.setFontName(QStringLiteral("굴림"));
        c.setPointSize(10);
        const double expected = outlineMm(c.font().family, 10, text).width();
        QVERIFY(c.textWidth(text) > expected);     // the advance holds the ink and its bearings
        // A pixel at 96 dpi is 0.26 mm wide, so 0.3 mm leaves the coarsest target little more than
        // the rounding of one pixel.
        for (int i = 0; i < widths.size(); ++i)
            QVERIFY2(qAbs(widths[i] - expected) <= 0.3,
                     qPrintable(QStringLiteral("target %1: %2 mm, expected %3").arg(i).arg(widths[i]).arg(expected)));
    }

    void designWidthsScaleWithTheSize()
    {
        RecordingTarget rec;
        Canvas c(rec, QSizeF(100, 100));
        c.setFontName(QStringLiteral("바탕체"));
        const QString text = QStringLiteral("동문회 회원 명부");
        const double w10 = c.textWidth(text, c.fontKey(QStringLiteral("바탕체"), 10, false));
        const double w15 = c.textWidth(text, c.fontKey(QStringLiteral("바탕체"), 15, false));
        QVERIFY(w10 > 0);
        // The tight limit holds only if widths are scaled from one design measure. Advances
        // rounded at each size would not keep the exact ratio of 15 to 10.
        QVERIFY(qAbs(w15 - 1.5 * w10) < 1e-9);

        // Measures taken in turn keep to their own text, family and weight.
        const QString other = QStringLiteral("가");
        const double otherWidth = c.textWidth(other, c.fontKey(QStringLiteral("바탕체"), 10, false));
        QVERIFY(otherWidth > 0 && otherWidth < w10);
        const double bold = c.textWidth(text, c.fontKey(QStringLiteral("바탕체"), 10, true));
        const double gothic = c.textWidth(text, c.fontKey(QStringLiteral("굴림체"), 10, false));
        // The first measures are repeated after others that differ in text, weight or family. If
        // widths are remembered between calls, a lookup that left out one of these would return
        // the wrong width here.
        QCOMPARE(c.textWidth(text, c.fontKey(QStringLiteral("바탕체"), 10, false)), w10);
        QCOMPARE(c.textWidth(other, c.fontKey(QStringLiteral("바탕체"), 10, false)), otherWidth);
        QCOMPARE(c.textWidth(text, c.fontKey(QStringLiteral("바탕체"), 10, true)), bold);
        QCOMPARE(c.textWidth(text, c.fontKey(QStringLiteral("굴림체"), 10, false)), gothic);
        // Without this difference the repeated measures could not show a mix-up of the two
        // families.
        QVERIFY(gothic != w10);
    }

    void fixedMeasurerCountsWideCharactersTwice()
    {
        const FixedMeasurer m(0.5, 0.8, 1.5);
        // Millimetres times 72 / 25.4 are points, so 10 mm make about 28.35 points, and the widths
        // below can be read as tenths of an em.
        const canvas::FontKey plain{QStringLiteral("X"), 72 / 25.4 * 10, false};   // a 10 mm em
        // The two Latin letters take half an em, 5 mm each, and 가 takes twice that, 10 mm, which
        // makes 20 mm. Bold multiplies the sum by the third argument, 1.5, giving 30 mm.
        QVERIFY(qFuzzyCompare(m.width(plain, QStringLiteral("ab가")), 20.0));
        canvas::FontKey bold = plain;
        bold.bold = true;
        QVERIFY(qFuzzyCompare(m.width(bold, QStringLiteral("ab가")), 30.0));
        QVERIFY(qFuzzyCompare(m.ascent(plain), 8.0));
    }

    void shapesAndPicturesInkTheirRectangles()
    {
        const QSizeF page(30, 30);
        // With 10 pixels a millimetre the bar covers about x 20 to 25 and y 30 to 72, and the
        // picture x 100 to 150 and y 100 to 140. The points probed below lie a few pixels or more
        // from these edges, so smoothing at an edge cannot change the result.
        QImage image = PainterTarget::previewImage(page, 254, 1.0);     // 10 px a millimetre
        QImage red(2, 2, QImage::Format_RGB32);
        red.fill(Qt::red);
        {
            auto t = PainterTarget::preview(image, page, 254, 1.0);
            Canvas c(*t, page);
            c.fillRect(QRectF(2, 3, 0.53, 4.23));
            c.picture(red, QRectF(10, 10, 5, 4));
        }
        QCOMPARE(image.pixelColor(22, 50), QColor(Qt::black));           // inside the bar
        QCOMPARE(image.pixelColor(27, 50), QColor(Qt::white));           // right of it
        QCOMPARE(image.pixelColor(22, 74), QColor(Qt::white));           // below it (3 + 4.23 mm)
        QCOMPARE(image.pixelColor(120, 120), QColor(Qt::red));           // inside the picture
        QCOMPARE(image.pixelColor(160, 120), QColor(Qt::white));         // right of it
        QCOMPARE(image.pixelColor(120, 145), QColor(Qt::white));         // below it
    }

    // A preview image the caller has just filled is not filled again by the page's own clear; once anything is
    // drawn, a clear fills it.
    void clearOfABlankImageLeavesIt_data()
    {
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<QColor>("afterClear");
        QTest::newRow("nothing drawn") << QString() << QColor(Qt::red);
        QTest::newRow("a text") << QStringLiteral("text") << QColor(Qt::white);
        QTest::newRow("a line") << QStringLiteral("line") << QColor(Qt::white);
        QTest::newRow("a bar") << QStringLiteral("bar") << QColor(Qt::white);
    }
    void clearOfABlankImageLeavesIt()
    {
        QFETCH(QString, drawn);
        QFETCH(QColor, afterClear);
        const QSizeF page(20, 20);
        QImage image = PainterTarget::previewImage(page, 96, 1.0);
        image.fill(Qt::red);   // what the caller says is blank: a clear that ran would show as white
        auto t = PainterTarget::preview(image, page, 96, 1.0);
        // This is the caller's word and is not checked against the pixels: the image is red here,
        // and the clear still has to leave it alone.
        t->markBlank();
        Canvas c(*t, page);
        // The shapes start 15 mm from the corner, about pixel 57, so none of them touches pixel
        // (4, 4). What is read there comes from the clear or from the red fill.
        if (drawn == u"text")
            c.text(15, 15, QStringLiteral("가"));
        else if (drawn == u"line")
            c.line(QPointF(15, 15), QPointF(18, 18), 1);
        else if (drawn == u"bar")
            c.fillRect(QRectF(15, 15, 2, 2));
        c.clear();
        c.clear();   // a second clear of a cleared page changes nothing
        t.reset();
        QCOMPARE(image.pixelColor(4, 4), afterClear);
    }

    void newSheetOnThePreviewStartsAFreshPage()
    {
        const QSizeF page(20, 20);
        QImage image = PainterTarget::previewImage(page, 96, 1.0);
        auto t = PainterTarget::preview(image, page, 96, 1.0);
        Canvas c(*t, page);
        c.fillRect(QRectF(0, 0, 20, 20));
        c.newSheet();
        c.fillRect(QRectF(0, 0, 5, 5));
        t.reset();
        // The first sheet was black all over. The second has ink only in its first 5 mm, about 19
        // pixels, so pixel 50 is white only if the new sheet wiped the old one, and pixel 4 is
        // black only if drawing went on afterwards.
        QCOMPARE(image.pixelColor(4, 4), QColor(Qt::black));
        QCOMPARE(image.pixelColor(50, 50), QColor(Qt::white));
    }

    // "OCR B" holds six faces (Regular, Outline, Sharp, Inverted, Inverted Sharp, Oblique): text that is not bold
    // takes Regular, even when a font asks for another face; bold is left to the family.
    void plainTextTakesTheRegularFace()
    {
        const QString ocr = fonts::family(QStringLiteral("OCR-B-1"));
        if (!QFontDatabase::styles(ocr).contains(QStringLiteral("Outline")))
            QSKIP("fonts-ocr-b is not installed");
        // The head table of a font file holds a checksum adjustment for the whole font, so its
        // bytes tell two faces apart even when family and size are the same.
        const auto head = [](const QFont &f) { return QRawFont::fromFont(f).fontTable("head"); };
        const QByteArray regular = head(QFontDatabase::font(ocr, QStringLiteral("Regular"), 12));
        QVERIFY(!regular.isEmpty());
        for (const QString &other : {QStringLiteral("Outline"), QStringLiteral("Sharp"), QStringLiteral("Inverted")}) {
            QFont f = QFontDatabase::font(ocr, other, 12);
            // Makes sure the font really starts on another face; otherwise the comparison after
            // choosePlainFace would prove nothing.
            QVERIFY(head(f) != regular);
            fonts::choosePlainFace(f);
            QCOMPARE(head(f), regular);
        }
        QFont bold(fonts::family(QStringLiteral("굴림")));
        bold.setBold(true);
        fonts::choosePlainFace(bold);
        // A style name set on the font would count before its weight in matching, so a bold font
        // must come back without one.
        QVERIFY(bold.styleName().isEmpty());
    }

    // The OCR line's text in a PDF is set in the Regular face's glyphs, never the outline or inverted ones.
    void ocrTextPrintsInTheRegularFace()
    {
        // Without the font another family would be embedded, and the search for its name below
        // would fail for no fault of the drawing.
        if (!fonts::isInstalled(QStringLiteral("OCR-B-1")))
            QSKIP("fonts-ocr-b is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ocr.pdf"));
        {
            QPdfWriter writer(path);
            canvas::setupPdfPage(writer, QSizeF(210, 99));
            auto t = PainterTarget::paper(writer, QSizeF(210, 99));
            Canvas c(*t, QSizeF(210, 99));
            c.setFontName(QStringLiteral("OCR-B-1"));
            c.setPointSize(12);
            c.text(80, 20, QStringLiteral("<1234567+"));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        // The check looks for the embedded font's PostScript name as plain bytes, so it relies on
        // the PDF holding that name uncompressed.
        QVERIFY(pdf.contains("OCRB-Regular"));
        for (const char *other : {"OCRBF-Outline", "OCRBS-Sharp", "OCRBX-Inverted", "OCRBE-InvertedSharp"})
            QVERIFY2(!pdf.contains(other), other);
    }

    void pdfPageEqualsThePaper_data()
    {
        QTest::addColumn<QSizeF>("paper");
        QTest::newRow("A4") << QSizeF(210, 297);
        QTest::newRow("envelope, landscape") << QSizeF(250, 110);
        // 381 by 279.4 mm is 15 by 11 inches, or exactly 1080 by 792 points, so this page needs no
        // rounding.
        QTest::newRow("continuous") << QSizeF(381, 279.4);
    }
    void pdfPageEqualsThePaper()
    {
        QFETCH(QSizeF, paper);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.pdf"));
        {
            QPdfWriter writer(path);
            canvas::setupPdfPage(writer, paper);
            auto t = PainterTarget::paper(writer, paper);
            QVERIFY(t->isActive());
            // The whole paper is the painter's: its origin is the paper's corner. A PDF page is a whole number
            // of points, so it is the paper to half a point.
            const double halfPointPx = 0.5 / 72 * 1200 + 1;
            // The writer is expected to work at 1200 dots an inch, where half a point is 8.33
            // pixels; the 1 added to it allows for rounding to whole pixels. A margin left on the
            // page would make the width and height fall far short of this.
            QVERIFY(qAbs(writer.width() - paper.width() / 25.4 * 1200) <= halfPointPx);
            QVERIFY(qAbs(writer.height() - paper.height() / 25.4 * 1200) <= halfPointPx);
            Canvas c(*t, paper);
            c.text(10, 10, QStringLiteral("첫 장"));
            c.newSheet();
            c.text(10, 10, QStringLiteral("둘째 장"));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Latin-1 turns each byte into one character, so the binary parts of the PDF cannot upset
        // the search.
        const QString pdf = QString::fromLatin1(f.readAll());
        // Captures the width and height of a page in points. The box must start at 0 0 to match,
        // so a page with a shifted origin is not counted.
        static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
        auto it = box.globalMatch(pdf);
        int pages = 0;
        while (it.hasNext()) {
            const auto m = it.next();
            // A4 is 595.28 points wide, so a page of 595 whole points passes with 0.28 to spare on
            // the limit's safe side of 0.5.
            QVERIFY(qAbs(m.captured(1).toDouble() - paper.width() / 25.4 * 72) <= 0.5);
            QVERIFY(qAbs(m.captured(2).toDouble() - paper.height() / 25.4 * 72) <= 0.5);
            ++pages;
        }
        // The one call of newSheet must give a second page. The count also catches a pattern that
        // matched nothing, since the loop would then have checked no size at all.
        QCOMPARE(pages, 2);
    }
};

// Fonts and painting need a GUI application, so the variant without one would not do here.
QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
