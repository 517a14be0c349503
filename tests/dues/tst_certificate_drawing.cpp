// The certificate page on the recording target: the places of the fixed texts, cells, lines and seal in
// millimetres from the twips layout; the print font for the fixed texts and each cell's own font; bold only in
// the cells the layout makes bold; the light-yellow boxes on the preview only; empty cells and a hidden seal not
// drawn.
#include "dues/certificate_drawing.h"

#include "platform/fonts.h"

#include <QtTest>

using namespace dues;
using Kind = canvas::RecordingTarget::Kind;

namespace {

// One drawing on a target that records calls instead of painting. The canvas is declared last
// because it is built from the target and the measurer, and members are initialised in the order
// of declaration.
struct Drawn {
    canvas::RecordingTarget target;
    canvas::FixedMeasurer measurer;
    canvas::Canvas canvas{target, {kCertificateWidthMm, kCertificateHeightMm}, measurer};

    // Picks the calls of one kind and keeps them in the order they were drawn, so an index such as
    // lines[17] means the eighteenth line drawn.
    QList<canvas::RecordingTarget::Call> of(Kind kind) const
    {
        QList<canvas::RecordingTarget::Call> calls;
        for (const auto &c : target.calls())
            if (c.kind == kind)
                calls << c;
        return calls;
    }
    // Finds the first text drawn that matches exactly, blanks included: the address has to be
    // asked for as "서울 " with its trailing blank. The result is null when there is none.
    const canvas::RecordingTarget::Call *text(const QString &t) const
    {
        for (const auto &c : target.calls())
            if (c.kind == Kind::Text && c.text == t)
                return &c;
        return nullptr;
    }
};

// A page with its cells filled. The twelve payments have different dates and amounts, 2023-01-05
// with 1000 up to 2023-12-05 with 12000, so a search by text leads to one particular cell. The
// chairman's name has four letters so that it fills its three parts.
CertificatePage filledPage()
{
    CertificateInputs in;
    CertificateMember m;
    m.code = QStringLiteral("C-1");
    m.name = QStringLiteral("홍길동");
    m.position = QStringLiteral("직책");
    m.deliveryPlace = QStringLiteral("1");
    m.home1 = QStringLiteral("서울");
    in.member = m;
    for (int i = 1; i <= 12; ++i)
        in.payments.append({QStringLiteral("2023-%1-05").arg(i, 2, 10, QLatin1Char('0')), qint64(i) * 1000});
    in.issueDate = QDate(2024, 3, 4);
    in.chairman = QStringLiteral("가나다라");
    return msDataLoad(in);
}

// Allows a difference below a hundredth of a millimetre on either axis, since the expected places
// come from a division or are written with two decimals.
bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 0.01 && std::abs(a.y() - b.y()) < 0.01;
}

} // namespace

class TestCertificateDrawing : public QObject {
    Q_OBJECT

private slots:
    void places_data()
    {
        // The expected places are in twips and the test divides them by 56.7, the twips in a
        // millimetre: the title at 3210, 1590 is expected at about 56.61, 28.04 mm.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPointF>("twips");
        QTest::newRow("title") << "Corvella 기부금 납입증명서" << QPointF(3210, 1590);
        QTest::newRow("as of") << "(2024년 03월 04일 현재)" << QPointF(7800, 4710);
        QTest::newRow("body") << "한국Corvella운동본부" << QPointF(4650, 13320);
        QTest::newRow("code") << "C-1" << QPointF(4140, 2460);
        QTest::newRow("name") << "홍길동" << QPointF(4140, 2970);
        QTest::newRow("address") << "서울 " << QPointF(4140, 3960);
        QTest::newRow("first date") << "2023-01-05" << QPointF(1590, 5730);
        // Payments run in two columns, left then right, so the fourth is on the right of the
        // second row and the eleventh on the left of the sixth.
        QTest::newRow("fourth date") << "2023-04-05" << QPointF(6120, 6120);
        // The amounts do not all share the height of their dates: this one is 30 twips below its
        // date at 6120, while the eleventh, at 7710, is 15 above the last row's date at 7725.
        QTest::newRow("fourth amount, lower") << "          4,000" << QPointF(8370, 6150);
        QTest::newRow("eleventh amount, higher") << "         11,000" << QPointF(3840, 7710);
        QTest::newRow("last date") << "2023-12-05" << QPointF(6120, 7725);
        QTest::newRow("year") << "2024" << QPointF(4530, 11880);
        QTest::newRow("chairman first part") << "가나" << QPointF(4650, 13860);
        QTest::newRow("chairman last part") << "라" << QPointF(8580, 13860);
    }
    void places()
    {
        QFETCH(QString, text);
        QFETCH(QPointF, twips);
        Drawn d;
        PrintRoutine(d.canvas, filledPage(), QImage(), QStringLiteral("굴림"), false);
        const auto *call = d.text(text);
        // The search may return null, so this check has to come before the position is read.
        QVERIFY2(call, qPrintable(text));
        QVERIFY2(near(call->pos, twips / 56.7), qPrintable(QStringLiteral("%1,%2").arg(call->pos.x()).arg(call->pos.y())));
    }

    // Fixed texts take the print font and their own weight; data cells their own font, bold only in 28 and 32-34.
    void fontsAndWeights()
    {
        Drawn d;
        const CertificatePage page = filledPage();
        // The print font differs from the 굴림 of the data cells, so a cell that wrongly took the
        // print font, or a fixed text that did not, would be noticed.
        PrintRoutine(d.canvas, page, QImage(), QStringLiteral("바탕"), false);
        const QString printFamily = fonts::family(QStringLiteral("바탕"));
        QCOMPARE(d.text(QStringLiteral("Corvella 기부금 납입증명서"))->font,
                 (canvas::FontKey{printFamily, 21.75, false}));
        QCOMPARE(d.text(QStringLiteral("납  부  총  액"))->font, (canvas::FontKey{printFamily, 14.25, true}));
        QCOMPARE(d.text(QStringLiteral("한국Corvella운동본부"))->font, (canvas::FontKey{printFamily, 20.25, true}));

        const QString gulim = fonts::family(QStringLiteral("굴림"));
        const QString gulimChe = fonts::family(QStringLiteral("굴림체"));
        QCOMPARE(d.text(QStringLiteral("홍길동"))->font, (canvas::FontKey{gulim, 14.25, false}));
        QCOMPARE(d.text(QStringLiteral("서울 "))->font, (canvas::FontKey{gulim, 11.25, false}));
        QCOMPARE(d.text(QStringLiteral("2023-01-05"))->font, (canvas::FontKey{gulim, 14.25, false}));
        QCOMPARE(d.text(QStringLiteral("2024"))->font.bold, false);
        QCOMPARE(d.text(page.cells[kTotalCell])->font, (canvas::FontKey{gulim, 14.25, true}));
        QCOMPARE(d.text(QStringLiteral("가나"))->font, (canvas::FontKey{gulimChe, 20.25, true}));
        QCOMPARE(d.text(QStringLiteral("라"))->font.bold, true);

        int boldCells = 0;
        const auto texts = d.of(Kind::Text);
        // The fixed texts are drawn before the cells, so the texts from index kCertificateTexts
        // onwards are the cells. Bold fixed texts, such as the one for the total, are thereby left
        // out of the count.
        for (int i = kCertificateTexts; i < texts.size(); ++i)
            boldCells += texts[i].font.bold ? 1 : 0;
        QCOMPARE(boldCells, 4);   // the total and the three parts of the name
    }

    void linesAreGrey()
    {
        Drawn d;
        PrintRoutine(d.canvas, filledPage(), QImage(), QStringLiteral("굴림"), false);
        const auto lines = d.of(Kind::Line);
        QCOMPARE(lines.size(), kCertificateLines);
        QVERIFY(near(lines[0].pos, QPointF(3090, 2040) / 56.7));
        QVERIFY(near(lines[17].end, QPointF(10380, 8660) / 56.7));
        for (const auto &l : lines) {
            // The pen is two dots of the target wide, so its width in millimetres follows the
            // resolution of the target.
            QCOMPARE(l.colour, kLineGrey);
            QCOMPARE(l.penMm, 2 * d.target.dotMm());
        }
    }

    void yellowBoxesOnThePreviewOnly_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::newRow("preview") << true;
        QTest::newRow("paper") << false;
    }
    void yellowBoxesOnThePreviewOnly()
    {
        QFETCH(bool, preview);
        Drawn d;
        PrintRoutine(d.canvas, filledPage(), QImage(), QStringLiteral("굴림"), preview);
        const auto boxes = d.of(Kind::FillRect);
        QCOMPARE(boxes.size(), preview ? 32 : 0);
        if (!preview)
            return;
        for (const auto &b : boxes)
            QCOMPARE(b.colour, kCellYellow);
        // The first box starts at 4140, 2460, the same place as the text of the code cell; the
        // last one checked below lies at the height of the year, 11880.
        QCOMPARE(boxes[0].rect, QRectF(4140 / 56.7, 2460 / 56.7, 6090 / 56.7, 285 / 56.7));
        QCOMPARE(boxes[31].rect.topLeft(), QPointF(7140 / 56.7, 11880 / 56.7));
        // The boxes lie under every text.
        QCOMPARE(d.target.calls().first().kind, Kind::FillRect);
    }

    void seal_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown") << true;
        QTest::newRow("hidden") << false;
    }
    void seal()
    {
        QFETCH(bool, shown);
        Drawn d;
        CertificatePage page = filledPage();
        page.sealShown = shown;
        // At 15 twips to a pixel, 124 by 122 pixels are 1860 by 1830 twips, or about 32.80 by
        // 32.28 mm, the size expected below.
        QImage seal(124, 122, QImage::Format_ARGB32);
        seal.fill(Qt::red);
        PrintRoutine(d.canvas, page, seal, QStringLiteral("굴림"), false);
        const auto pictures = d.of(Kind::Picture);
        // The image is handed over in both cases, so it is sealShown that decides whether the
        // picture is drawn.
        QCOMPARE(pictures.size(), shown ? 1 : 0);
        if (!shown)
            return;
        QVERIFY(near(pictures[0].rect.topLeft(), {142.33, 225.93}));
        QVERIFY(std::abs(pictures[0].rect.width() - 32.8) < 0.01);
        QVERIFY(std::abs(pictures[0].rect.height() - 32.28) < 0.01);
        QCOMPARE(d.target.calls().first().kind, Kind::Picture);   // under the texts and lines
    }

    // An empty page: the fixed texts (with the as-of date) and lines, no empty cell.
    void emptyPage()
    {
        Drawn d;
        CertificateInputs in;
        in.issueDate = QDate(2005, 4, 25);
        PrintRoutine(d.canvas, msDataLoad(in), QImage(), QStringLiteral("굴림"), false);
        // The count equals the number of fixed texts, so an empty cell is left out altogether and
        // not drawn as an empty text.
        QCOMPARE(d.of(Kind::Text).size(), kCertificateTexts);
        QVERIFY(d.text(QStringLiteral("(2005년 04월 25일 현재)")));
    }
};

// Starts a graphical application where the drawing tests need one for fonts and images, unlike a
// guiless main.
QTEST_MAIN(TestCertificateDrawing)
#include "tst_certificate_drawing.moc"
