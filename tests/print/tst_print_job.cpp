// The print path: a PDF gets one page per printed page at the kind's paper (landscape kinds turned), a cancelled
// run leaves no file, a printer that does not exist prints nothing and says so, and the pages are drawn in order
// with a new sheet between them.
#include "print/print_job.h"

#include "common/rules.h"
#include "platform/app_error.h"
#include "platform/canvas.h"
#include "platform/safe_file.h"
#include "print/preview_paging.h"
#include "support/pdf_pages.h"
#include "support/small_disk.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace print;
using canvas::RecordingTarget;

namespace {

// Sends small jobs through printPages into real PDF files and reads those back, or through
// drawPages into a recording target to see the calls in order. A PrintJob names the printer, path,
// pages, paper and canvas; a first callback draws one page at a time, and an optional second one
// hears the progress and can end the run. The page drawn here carries its number as text, so the
// order can be read back from the calls. Most PDF tests share one temporary folder, while those
// about a full disk use a SmallDisk.
void textPage(canvas::Canvas &canvas, int page) { canvas.text(20, 20, QStringLiteral("쪽 %1").arg(page)); }

// Leaves paper and canvas at their defaults; a test that depends on sizes sets them on the
// returned job.
PrintJob pdfJob(const QString &path, const QList<int> &pages)
{
    PrintJob job;
    // The PDF output is chosen by this printer name; the path alone doesn't select it.
    job.printer = kPdfPrinter;
    job.pdfPath = path;
    job.pages = pages;
    return job;
}

} // namespace

class TestPrintJob : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // The folder lives as long as the test object. Rows with the same kind, such as the two for
    // kind 4, write the same name, and the later file replaces the earlier.
    QString pdf(const QString &name) const { return dir.filePath(name + QStringLiteral(".pdf")); }

private slots:
    void pdfPagesAreTheKindsPaper_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("continuous");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("giroSheet");
        QTest::addColumn<QSizeF>("pageMm");
        // The last column is the page as it lies in the PDF, width first, after any turning.
        QTest::newRow("kind 0, A4") << 0 << false << false << 0 << QSizeF(210, 297);
        QTest::newRow("kind 1, continuous paper") << 1 << true << false << 0 << QSizeF(380, 280);
        QTest::newRow("kind 4, A4 turned") << 4 << false << true << 0 << QSizeF(297, 210);
        // Landscape is not set in the options: the diary turns its page by itself.
        QTest::newRow("kind 5, the diary on A4 turned") << 5 << false << false << 0 << QSizeF(297, 210);
        // A turned page of its own size is drawn at its width and height: the envelope's 380 mm stay across.
        QTest::newRow("kind 8, envelope 114 turned") << 8 << false << true << 0 << QSizeF(380, 114);
        // Unlike the envelope above, this sheet does swap its sides when turned: 380 x 280 becomes
        // 280 x 380.
        QTest::newRow("kind 4, continuous paper turned") << 4 << true << true << 0 << QSizeF(280, 380);
        QTest::newRow("kind 9, cards fed lengthwise") << 9 << false << false << 0 << QSizeF(380, 297);
        QTest::newRow("kind 14, continuous labels") << 14 << false << false << 0 << QSizeF(217, 280);
        // For kind 15 the giro sheet decides: 3 gives A4 turned and 5 an upright 257 x 364, with
        // the same print options.
        QTest::newRow("kind 15, A4 가로2단") << 15 << false << false << 3 << QSizeF(297, 210);
        QTest::newRow("kind 15, 세로3단") << 15 << false << false << 5 << QSizeF(257, 364);
    }
    void pdfPagesAreTheKindsPaper()
    {
        QFETCH(int, kind);
        QFETCH(bool, continuous);
        QFETCH(bool, landscape);
        QFETCH(int, giroSheet);
        QFETCH(QSizeF, pageMm);
        PrintRun run;
        run.kind = kind;
        run.options.continuousPaper = continuous;
        run.options.landscape = landscape;
        // The sheet kind is set after this call, because the setup is derived from the run, and
        // before canvasFor and paperFor, because both read it.
        PageSetup setup = pageSetupOf(run);
        setup.giro.sheetKind = giroSheet;
        const CanvasSize side = canvasFor(run, setup);

        PrintJob job = pdfJob(pdf(QStringLiteral("kind%1").arg(kind)), {1, 2, 3});
        // Paper and canvas are worked out separately and may differ in size; the paper sets the
        // PDF page, the canvas the area the drawing code sees.
        job.paper = paperFor(run, setup, QString(), Rules());
        job.canvasMm = QSizeF(side.width, side.height);
        QList<int> drawn;
        QSizeF canvasSeen;
        // Notes every page asked for and the canvas of the latest one, to compare with the job
        // after the run.
        const PrintOutcome out = printPages(job, [&](canvas::Canvas &c, int page) {
            drawn << page;
            canvasSeen = c.pageMm();
            textPage(c, page);
        });
        QVERIFY2(!out.failed(), qPrintable(out.failure));
        QVERIFY(!out.cancelled);
        QCOMPARE(out.printed, 3);
        QCOMPARE(drawn, (QList<int>{1, 2, 3}));
        QCOMPARE(canvasSeen, job.canvasMm);   // the renderer draws on its canvas, whatever paper is fed
        const QList<QSizeF> sizes = pdfPageSizesMm(job.pdfPath);
        QCOMPARE(sizes.size(), 3);
        // PDF page sizes are kept in points, so converted millimetres need not match to the last
        // digit; samePdfPage compares them in place of ==.
        for (const QSizeF &s : sizes)
            QVERIFY2(samePdfPage(s, pageMm), qPrintable(QStringLiteral("%1 x %2").arg(s.width()).arg(s.height())));
    }

    void cancelMidwayRemovesThePdf()
    {
        const PrintJob job = pdfJob(pdf(QStringLiteral("cancelled")), {1, 2, 3, 4, 5});
        QList<int> drawn;
        QList<int> told;
        const PrintOutcome out = printPages(
            job, [&](canvas::Canvas &c, int page) { drawn << page; textPage(c, page); },
            [&](int done, int total) {
                told << done;
                // False ends the run. It comes after page 2 of 5 has been drawn, so page 3 is
                // never asked for.
                return !(done == 2 && total == 5);
            });
        QVERIFY(out.cancelled);
        QVERIFY(!out.failed());
        // Two pages were drawn, but the count is 0, because the file they went to is thrown away.
        QCOMPARE(out.printed, 0);
        QCOMPARE(drawn, (QList<int>{1, 2}));
        QCOMPARE(told, (QList<int>{1, 2}));
        QVERIFY(!QFileInfo::exists(job.pdfPath));
    }

    void aPageThatFailsToDrawLeavesNoPdf()
    {
        const PrintJob job = pdfJob(pdf(QStringLiteral("failed")), {1, 2, 3});
        const PrintOutcome out = printPages(job, [&](canvas::Canvas &c, int page) {
            if (page == 2)
                throw AppError(AppError::DatabaseError, QStringLiteral("읽을 수 없습니다"));
            textPage(c, page);
        });
        // printPages catches the error and passes its text on unchanged, so callers look at the
        // outcome and need no handler for a page that can't be drawn.
        QCOMPARE(out.failure, QStringLiteral("읽을 수 없습니다"));
        QCOMPARE(out.printed, 0);
        QVERIFY(!QFileInfo::exists(job.pdfPath));
    }

    void refusedOutputsPrintNothing_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("failure");
        // The path is empty because a real printer's name doesn't use it. The expected failure
        // names the printer, then tells the user what to do.
        QTest::newRow("no such printer") << QStringLiteral("없는프린터") << QString()
                                         << QStringLiteral("없는프린터 프린터를 찾을 수 없습니다. 프린터를 다시 고르세요.");
        QTest::newRow("a PDF where no file can be made")
            << kPdfPrinter << QStringLiteral("/nonexistent-folder/x.pdf")
            << QStringLiteral("PDF 파일을 만들 수 없습니다: /nonexistent-folder/x.pdf");
    }
    void refusedOutputsPrintNothing()
    {
        QFETCH(QString, printer);
        QFETCH(QString, path);
        QFETCH(QString, failure);
        PrintJob job;
        job.printer = printer;
        job.pdfPath = path;
        job.pages = {1, 2};
        int drawn = 0;
        const PrintOutcome out = printPages(job, [&](canvas::Canvas &, int) { ++drawn; });
        QCOMPARE(out.failure, failure);
        QCOMPARE(out.printed, 0);
        // The output is refused before the first page, so the drawing callback, which may be slow
        // or read data, isn't called at all.
        QCOMPARE(drawn, 0);
    }

    // A new sheet before every page but the first; no pages, no sheets.
    void sheetsBetweenPages_data()
    {
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("three") << QList<int>{2, 3, 4};
        QTest::newRow("one") << QList<int>{7};
        QTest::newRow("none") << QList<int>{};
    }
    // Turns the recorded calls into short marks, "|" for a new sheet and "text@sheet" for a
    // drawing, so that one comparison covers order, content and sheet.
    void sheetsBetweenPages()
    {
        QFETCH(QList<int>, pages);
        RecordingTarget paper;
        PrintJob job;
        // The name needs no matching printer, since drawPages is handed its target and looks none
        // up.
        job.printer = QStringLiteral("프린터");
        job.pages = pages;
        const PrintOutcome out = drawPages(paper, job, textPage);
        QCOMPARE(out.printed, int(pages.size()));
        QStringList seen;
        for (const RecordingTarget::Call &c : paper.calls()) {
            if (c.kind == RecordingTarget::Kind::NewSheet)
                seen << QStringLiteral("|");
            else
                seen << c.text + QStringLiteral("@") + QString::number(c.sheet);
        }
        QStringList expected;
        for (int i = 0; i < pages.size(); ++i) {
            if (i > 0)
                expected << QStringLiteral("|");
            // Sheets count from 0 whatever the page numbers are. Pages 2, 3, 4 give 쪽 2@0, |, 쪽
            // 3@1, |, 쪽 4@2, and page 7 alone gives 쪽 7@0.
            expected << QStringLiteral("쪽 %1@%2").arg(pages[i]).arg(i);
        }
        QCOMPARE(seen, expected);
    }

    void ocrFontIsNeededForOcrSlips_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("ocr");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("stops");
        QTest::newRow("OCR slips, no font") << 15 << true << false << true;
        QTest::newRow("OCR slips, font installed") << 15 << true << true << false;
        QTest::newRow("slips without OCR") << 15 << false << false << false;
        // The OCR setting by itself doesn't stop the print: kind 15, OCR switched on and a missing
        // font must all come together.
        QTest::newRow("another kind") << 14 << true << false << false;
    }
    void ocrFontIsNeededForOcrSlips()
    {
        QFETCH(int, kind);
        QFETCH(bool, ocr);
        QFETCH(bool, installed);
        QFETCH(bool, stops);
        GiroSetup giro;
        giro.ocr = ocr;
        // Whether the font is installed is passed in, so the result doesn't depend on the fonts of
        // the machine running the test. An empty text means that printing may go on.
        QCOMPARE(ocrFontMessage(kind, giro, installed),
                 stops ? QStringLiteral("OCR 폰트가 없습니다. OCR폰트를 설치하신 후 프린트 하세요.") : QString());
    }

    void pageLayoutIsThePaperWithoutMargins()
    {
        // The sides are given as they lie after turning, 380 across and 114 down.
        Paper turned{false, 380, 114, true};
        const QPageLayout layout = pageLayoutOf(turned);
        QCOMPARE(layout.orientation(), QPageLayout::Landscape);
        // QPageLayout swaps the sides of its page size for Landscape. The size therefore has to go
        // in as 114 x 380 to come out as 380 x 114.
        QCOMPARE(layout.fullRect(QPageLayout::Millimeter).size(), QSizeF(380, 114));
        QCOMPARE(layout.margins(QPageLayout::Millimeter), QMarginsF(0, 0, 0, 0));
        // A default Paper must give the standard A4 id, not just a custom size with the same
        // measures.
        QCOMPARE(pageLayoutOf(Paper{}).pageSize().id(), QPageSize::A4);
    }

    // A PDF onto a disk with no room, or too little for the run: the disk is named as the cause (not the printer),
    // nothing counts as printed, and the earlier PDF stays whole.
    void fullDiskKeepsTheEarlierPdf_data()
    {
        QTest::addColumn<qint64>("leave");
        // The number is the bytes left free after filling the disk. With 0 there is no room from
        // the start; with 8192 the run can begin and has to fail on the way.
        QTest::newRow("no room") << qint64(0);
        QTest::newRow("a few KB") << qint64(8192);
    }
    void fullDiskKeepsTheEarlierPdf()
    {
        QFETCH(qint64, leave);
        SmallDisk disk;
        const QString path = disk.filePath(QStringLiteral("출력.pdf"));
        // Written while the disk still has room, so that there is a good file to lose.
        QVERIFY2(printPages(pdfJob(path, {1}), textPage).printed == 1, "the earlier PDF");
        const QByteArray earlier = SmallDisk::readFile(path);
        QVERIFY(!earlier.isEmpty());
        // Has to follow the first PDF, which would otherwise not fit either.
        disk.fill(leave);
        QList<int> pages;
        for (int i = 1; i <= 40; ++i)
            pages << i;
        const PrintOutcome out = printPages(pdfJob(path, pages), [](canvas::Canvas &c, int page) {
            // Forty pages of thirty lines, each line with a number of its own (page 1 starts at
            // 7919, page 2 at 15838), so the content doesn't repeat and outgrows the few KB left.
            for (int line = 0; line < 30; ++line)
                c.text(10 + line * 8, 10,
                       QStringLiteral("쪽 %1 줄 %2 가나다라마바사 %3").arg(page).arg(line).arg(page * 7919 + line));
        });
        QCOMPARE(out.failure, QStringLiteral("'%1' 파일을 저장하지 못했습니다: 디스크 공간이 부족합니다.").arg(path));
        QCOMPARE(out.printed, 0);
        // Byte for byte the same, so the new run can't have written into the existing file.
        QCOMPARE(disk.readFile(path), earlier);
        // No half-written file is left beside it, which would go on taking up the space that was
        // short.
        QCOMPARE(disk.files(), QStringList{QStringLiteral("출력.pdf")});
    }

    void pdfReplacesAnEarlierOneWhole()
    {
        const QString path = pdf(QStringLiteral("again"));
        // The existing content is no PDF at all; it is replaced without being read as one.
        QVERIFY(SmallDisk::writeFile(path, "old"));
        const PrintOutcome out = printPages(pdfJob(path, {1, 2}), textPage);
        QVERIFY2(!out.failed(), qPrintable(out.failure));
        QCOMPARE(out.printed, 2);
        // The trailer is the last thing in a PDF, so finding it shows that the file was finished
        // and not cut off.
        QVERIFY(safefile::endsWithPdfTrailer(path));
        QCOMPARE(pdfPageSizesMm(path).size(), 2);
        QVERIFY(pdfHasText(path));
        // The pattern also takes in names with something after again.pdf, so a work file left
        // behind under such a name would show up.
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("again.pdf*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("again.pdf")});
    }
};

// Needs a full application, because drawing text into a PDF uses the font system.
QTEST_MAIN(TestPrintJob)
#include "tst_print_job.moc"
