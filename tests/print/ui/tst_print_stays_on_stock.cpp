// Print that lands on the stock: every A4 label sheet, the continuous labels and postcards and the envelope kinds,
// with their default settings, the postal barcode and the route codes on, and members with the longest addresses
// of the stand-in's address book and a company name of the 50 bytes 회사명 holds, printed through the preview's print
// button into a PDF. The PDF's own text boxes (pdftotext -bbox) and the bars the same page records lie inside their
// label (the size the sheet's name gives) less the gap between labels at its right and bottom, or inside the
// envelope's paper, with positions counted from the PDF's origin (4.23 mm in from the left and top).
#include "print/ui/frm_bom_prn.h"

#include "common/app_state.h"
#include "addresses/delivery_code_fill.h"
#include "data/print_table.h"
#include "platform/canvas.h"
#include "platform/codec.h"
#include "platform/db/database.h"
#include "print/card_envelopes.h"
#include "print/continuous_renderers.h"
#include "print/continuous_sheet.h"
#include "print/envelope_parts.h"
#include "print/envelope_renderers.h"
#include "print/envelope_settings.h"
#include "print/label_a4.h"
#include "print/label_a4_renderer.h"
#include "print/medium_envelope.h"
#include "print/printer_offset.h"
#include "support/dialog_answers.h"
#include "support/member_generator.h"
#include "support/pdf_pages.h"
#include "support/standin_data.h"
#include "support/temp_program.h"
#include "support/ui/preview_pdf.h"

#include <QProcess>
#include <QtTest>

namespace {

constexpr double kSlackMm = 0.05;   // what a PDF's text box rounds to

bool within(const QRectF &box, const QRectF &room)
{
    return box.left() >= room.left() - kSlackMm && box.right() <= room.right() + kSlackMm &&
           box.top() >= room.top() - kSlackMm && box.bottom() <= room.bottom() + kSlackMm;
}

// The first cell that holds the word's top-left corner, none when no cell does.
std::optional<QRectF> cellOf(const QRectF &word, const QList<QRectF> &cells)
{
    for (const QRectF &c : cells)
        if (c.contains(word.topLeft() + QPointF(kSlackMm, kSlackMm)))
            return c;
    return std::nullopt;
}

QString describe(const PdfWord &w, const QRectF &room)
{
    return QStringLiteral("\"%1\" at %2..%3 x %4..%5 mm, room %6..%7 x %8..%9 mm")
        .arg(w.text)
        .arg(w.mm.left(), 0, 'f', 2).arg(w.mm.right(), 0, 'f', 2).arg(w.mm.top(), 0, 'f', 2)
        .arg(w.mm.bottom(), 0, 'f', 2)
        .arg(room.left(), 0, 'f', 2).arg(room.right(), 0, 'f', 2).arg(room.top(), 0, 'f', 2)
        .arg(room.bottom(), 0, 'f', 2);
}

const QPointF kOrigin(print::kPdfOriginMm, print::kPdfOriginMm);

// A label of `size` from its corner (on the canvas): the room a text or a bar has, the gap to the next label, right
// and below, left out.
QRectF labelRoom(QPointF corner, QSizeF size)
{
    return QRectF(corner, size - QSizeF(print::kLabelGapMm, print::kLabelGapMm));
}

// The longest first line of the stand-in's address book, in either of its forms.
QString longestAddress()
{
    QString longest;
    for (const standin::Address &a : standin::Data::load().addresses)
        for (const QString &form : {a.roadForm(), a.lotForm()})
            if (form.size() > longest.size())
                longest = form;
    return longest;
}

// Long, realistic addresses and names for every member of the print table, so that the fitting is put to work; one
// member in two gets its mail at the company, which prints the company line.
void lengthen(AppState &state)
{
    const QString company = QStringLiteral("한국전자통신연구원 정보보호연구본부 암호공학연구실");
    QVERIFY(codec::toAnsi(company).size() == 50);
    const QString table = data::quotedPrintTable(state);
    state.gdbTemp->execute(QStringLiteral("Update %1 Set 주소11 = ?, 주소21 = ?, "
                                          "주소12 = '(삼평동, 판교테크노밸리 제2캠퍼스) 연구개발본부 제3연구소', "
                                          "주소22 = '(서초동, 강남역 1번 출구 앞) 한빛소프트웨어 주식회사 기획실', "
                                          "회사명 = ?, 성명 = '남궁민수', 인쇄추가 = '1', "
                                          "배달장소 = case when codeman % 2 = 0 then '0' else '1' end")
                               .arg(table),
                           {longestAddress(), longestAddress(), company});
}

// The run of `kind` with the zip barcode and route codes on: a code for every zip of the print table, as the
// chooser's fill leaves them.
print::PrintRun markedRun(const AppState &state, int kind)
{
    print::PrintRun run;
    run.kind = kind;
    run.options.zipBarcode = true;
    run.options.routeCodes = true;
    run.routeCodesMarked = true;
    db::Recordset rs = state.gdbTemp->query(
        QStringLiteral("Select 우편번호1, 우편번호2 From %1").arg(data::quotedPrintTable(state)));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        for (int i = 0; i < 2; ++i)
            if (const QString zip = rs.value(i).toString(); !zip.isEmpty())
                run.jbApi.insert(addresses::jbApiKey(zip), QStringLiteral("x|%1(관악) 12 3").arg(zip.left(3)));
    return run;
}

struct Printed {
    QList<PdfWord> words;              // on the paper, from its corner
    QList<QRectF> bars;                // on the canvas, from the origin
    QStringList routeCodes;            // the route codes drawn
    QSizeF paper;
};

// Page 1 through the print button into a PDF, and the same page recorded as the button draws it.
Printed printFirstPage(TempProgram &p, print::PrintRun run, const QString &name)
{
    print::FrmBomPrn window(p.state, run);
    const QString path = p.home() + name;
    const PrintedPdf printed = printShownPage(window, path);
    keepPdfToLook(path, name);
    Printed out{pdfWords(path), {}, {}, printed.pages.value(0)};
    canvas::RecordingTarget target;
    const print::CanvasSize side = window.canvasSize();
    canvas::Canvas canvas(target, QSizeF(side.width, side.height), canvas::DesignMeasurer::instance());
    window.drawPaperPage(canvas, 1);
    for (const auto &call : target.calls()) {
        if (call.kind == canvas::RecordingTarget::Kind::FillRect)
            out.bars << call.rect;
        else if (call.kind == canvas::RecordingTarget::Kind::Text && call.text.contains(QStringLiteral("(관악)")))
            out.routeCodes << call.text;
    }
    return out;
}

// Every word of the PDF and every bar in the room of the cell it starts in.
void checkInside(const Printed &printed, const QList<QRectF> &cells)
{
    QList<QRectF> onPaper;
    for (const QRectF &c : cells)
        onPaper << c.translated(kOrigin);
    for (const PdfWord &w : printed.words) {
        const std::optional<QRectF> cell = cellOf(w.mm, onPaper);
        QVERIFY2(cell, qPrintable(describe(w, QRectF())));
        QVERIFY2(within(w.mm, *cell), qPrintable(describe(w, *cell)));
    }
    for (const QRectF &bar : printed.bars) {
        const PdfWord w{QStringLiteral("bar"), bar};
        const std::optional<QRectF> cell = cellOf(bar, cells);
        QVERIFY2(cell, qPrintable(describe(w, QRectF())));
        QVERIFY2(within(bar, *cell), qPrintable(describe(w, *cell)));
    }
}

// A program with the renderers of the kinds looked at and a print table of 45 members with long lines.
std::unique_ptr<TempProgram> makeProgram()
{
    auto p = std::make_unique<TempProgram>();
    print::registerLabelA4Renderer(p->state);
    print::registerContinuousRenderers(p->state);
    print::registerEnvelopeRenderers(p->state);
    print::registerCardEnvelopeRenderers(p->state);
    print::registerMediumEnvelopeRenderer(p->state);
    p->state.gsLoginId = QStringLiteral("look");
    if (fixture::printGeneratedTable(p->state, {.members = 45, .oldZips = fixture::OldZips::Every}).isEmpty())
        return nullptr;
    lengthen(p->state);
    return p;
}

} // namespace

class TestPrintStaysOnStock : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(QProcess::execute(QStringLiteral("pdftotext"), {QStringLiteral("-v")}) == 0,
                 "pdftotext (poppler-utils) is needed: scripts/setup.sh installs it");
        p_ = makeProgram();
        QVERIFY(p_);
    }
    void cleanupTestCase() { p_.reset(); }

    void a4Sheets_data()
    {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<bool>("bars");   // every label prints its bars
        // Sheets 3 and 6 to 11 are too narrow for the bars' 69 mm; sheet 5's 33.9 mm labels leave no band of the
        // bars' height below the zip line at the design boxes. Those print none rather than bars across two labels.
        for (int sheet = 1; sheet <= print::kLabelA4Layouts; ++sheet)
            QTest::addRow("sheet %d", sheet) << sheet << (sheet == 1 || sheet == 2 || sheet == 4);
    }
    void a4Sheets()
    {
        QFETCH(int, sheet);
        QFETCH(bool, bars);
        DialogAnswers answers;
        print::LabelA4Settings s;
        s.layout = sheet;
        s.measures = print::labelA4Defaults(sheet);
        s.boxes = print::labelA4DesignBoxes();
        s.boxes[print::kLabelBarcodeBox] = print::labelA4BarcodeDefault(s);
        s.barcode = true;
        print::PrintRun run = markedRun(p_->state, 13);
        run.settings = s;
        const Printed printed = printFirstPage(*p_, run, QStringLiteral("sheet%1.pdf").arg(sheet));
        QVERIFY2(answers.prompts.isEmpty(), qPrintable(answers.prompts.join(QLatin1Char('\n'))));

        // The sheet's labels as the layout places them: from (C - 4, A - 2), steps D across and B down, each the
        // size the sheet's name gives.
        const print::LabelA4Grid grid = print::labelA4Grid(sheet);
        const QSizeF step(s.labelWidth(), s.labelHeight());
        QList<QRectF> cells;
        for (int r = 0; r < grid.rows; ++r)
            for (int c = 0; c < grid.columns; ++c)
                cells << labelRoom(QPointF(s.leftMargin() - 4 + step.width() * c, s.topMargin() - 2 + step.height() * r),
                                   s.labelSize());
        // The page counts from the PDF's origin: the first column's address lines start 4.23 mm further right
        // than the layout says from the paper's edge.
        double leftmost = 1e9;
        for (const PdfWord &w : printed.words)
            leftmost = std::min(leftmost, w.mm.left());
        const double line0 = s.leftMargin() - 4 + s.boxMm(0).x();
        QVERIFY2(qAbs(leftmost - (print::kPdfOriginMm + line0)) < 0.05, qPrintable(QString::number(leftmost)));
        // Every label of the first sheet holds a member: its name line and its route code are there.
        int names = 0;
        for (const PdfWord &w : printed.words)
            names += w.text.startsWith(QStringLiteral("남"));
        QCOMPARE(names, grid.places());
        QCOMPARE(printed.routeCodes.size(), grid.places());
        checkInside(printed, cells);
        // A label with room prints its 28 bars; one without prints none.
        if (bars)
            QCOMPARE(printed.bars.size(), 28 * grid.places());
        else
            QCOMPARE(printed.bars.size(), 0);
    }

    void continuousSheets_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("labels") << 14;
        QTest::newRow("postcards") << 11;
    }
    void continuousSheets()
    {
        QFETCH(int, kind);
        DialogAnswers answers;
        print::ContinuousSettings s =
            print::defaultSheetSettings(kind == 14 ? print::labelSheet() : print::postcardSheet());
        if (kind == 14)
            s.barcode = print::labelSheet().designBarcode;
        print::PrintRun run = markedRun(p_->state, kind);
        run.settings = s;
        const Printed printed = printFirstPage(*p_, run, QStringLiteral("kind%1.pdf").arg(kind));
        QVERIFY2(answers.prompts.isEmpty(), qPrintable(answers.prompts.join(QLatin1Char('\n'))));
        QVERIFY(!printed.words.isEmpty());
        QVERIFY(!printed.routeCodes.isEmpty());
        // Labels print the bars, postcards none.
        QCOMPARE(printed.bars.isEmpty(), kind == 11);

        // Two items a row, the second the step L2 from the first; rows the pitch P apart from the top margin T,
        // the items' corner at the frame point the box offsets count from; the right item ends at the paper's
        // edge at the latest.
        const QSizeF step(s.secondColumn(), s.pitch());
        const double paperRight = printed.paper.width() - print::kPdfOriginMm;
        QList<QRectF> cells;
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 2; ++c) {
                const QPointF corner(s.leftMargin() + step.width() * c, s.top() + step.height() * r);
                cells << labelRoom(corner, QSizeF(std::min(step.width(), paperRight - corner.x()), step.height()));
            }
        checkInside(printed, cells);
    }

    void envelopes_data()
    {
        QTest::addColumn<int>("kind");
        for (int kind : {7, 8, 9, 10, 18, 19})
            QTest::addRow("kind %d", kind) << kind;
    }
    void envelopes()
    {
        QFETCH(int, kind);
        DialogAnswers answers;
        print::PrintRun run = markedRun(p_->state, kind);
        print::EnvelopeSettings s = print::envelopeDefaults(kind, p_->state.printEnv);
        s.txtMan = QStringLiteral("3");
        run.settings = s;
        const Printed printed = printFirstPage(*p_, run, QStringLiteral("envelope%1.pdf").arg(kind));
        QVERIFY2(answers.prompts.isEmpty(), qPrintable(answers.prompts.join(QLatin1Char('\n'))));
        QVERIFY(!printed.words.isEmpty());
        const QRectF paper(QPointF(), printed.paper);
        for (const PdfWord &w : printed.words)
            QVERIFY2(within(w.mm, paper), qPrintable(describe(w, paper)));
        QVERIFY(!printed.routeCodes.isEmpty());
        QCOMPARE(printed.bars.isEmpty(), kind == 9);   // the card renderer prints no bars
        for (const QRectF &bar : printed.bars)
            QVERIFY2(within(bar.translated(kOrigin), paper), qPrintable(describe({QStringLiteral("bar"), bar}, paper)));
    }

private:
    std::unique_ptr<TempProgram> p_;
};

QTEST_MAIN(TestPrintStaysOnStock)
#include "tst_print_stays_on_stock.moc"
