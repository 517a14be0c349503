// Printing on a printer goes through the printer seam: the job is opened on the kind's paper, its pages are painted
// on the job's device from the printable corner with the printer's own offset on top, a driver that will not take
// the job prints nothing, a run stopped midway drops the job, and with no printers installed only "PDF 파일" prints.
#include "platform/app_error.h"
#include "platform/canvas.h"
#include "print/preview_paging.h"
#include "print/print_job.h"
#include "print/printer_offset.h"
#include "print/printer_seam.h"
#include "support/pdf_pages.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace print;

namespace {

// The one name PdfPrinters knows; any other name is treated as a printer that is not installed.
const QString kPrinter = QStringLiteral("사무실 레이저");

// One printer whose jobs are painted into a PDF file, so that the pages can be read back.
class PdfPrinters : public PrinterSeam {
public:
    explicit PdfPrinters(QString path) : path_(std::move(path)) {}

    // A job refers back to its PdfPrinters for the file path, the valid flag and the abort count,
    // so the owner has to outlive it. As a nested type it may read the private path_.
    struct Job : PrinterJob {
        Job(PdfPrinters &owner, const QPageLayout &layout) : owner(owner), writer(owner.path_)
        {
            writer.setResolution(600);
            writer.setPageLayout(layout);
        }
        QPagedPaintDevice &device() override { return writer; }
        // Read from the owner at the time of the call, so a test can make the driver refuse before
        // the job exists.
        bool isValid() const override { return owner.valid; }
        // Only counted: the PDF file is not removed, so tests of a dropped job look at this number
        // and not at the file.
        void abort() override { ++owner.aborted; }
        PdfPrinters &owner;
        QPdfWriter writer;
    };

    std::unique_ptr<PrinterJob> open(const QString &printer, const QPageLayout &layout) override
    {
        // Noted before the name is checked, so names that are turned down appear in the list too.
        opened << printer;
        // Null means there is no such printer, which is a different answer from a job whose
        // isValid() is false; printPages reports each with its own message.
        if (printer != kPrinter)
            return nullptr;
        this->layout = layout;
        return std::make_unique<Job>(*this, layout);
    }
    std::optional<QMarginsF> unprintableMargins(const QString &printer) override
    {
        if (printer != kPrinter)
            return std::nullopt;
        // Left and top differ, so a swap of the two would show up in the printable corner.
        return QMarginsF(3, 4, 3, 12.5);
    }

    bool valid = true;
    int aborted = 0;
    QStringList opened;
    QPageLayout layout;

private:
    QString path_;
};

void textPage(canvas::Canvas &canvas, int page) { canvas.text(20, 20, QStringLiteral("쪽%1").arg(page)); }

PrintJob printerJob(const QList<int> &pages)
{
    PrintJob job;
    job.printer = kPrinter;
    // canvasMm repeats the paper's width and height, so the page is drawn over the whole sheet and
    // the positions read back from the PDF are in the same millimetres.
    job.paper = Paper{false, 380, 114, true};   // an envelope fed turned
    job.canvasMm = QSizeF(380, 114);
    job.pages = pages;
    return job;
}

} // namespace

class TestPrinterSeam : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("printer.pdf")); }

private slots:
    // QtTest runs this after every test function and data row. The seam points to a PdfPrinters
    // local to the test, which is gone by now, so it must be reset before anything prints again.
    // The file goes too, because onlyInstalledPrintersPrint checks that none was made.
    void cleanup()
    {
        setPrinterSeam(nullptr);
        QFile::remove(path());
    }

    void pagesGoOnThePrintersPaperFromItsCornerAndOffset()
    {
        PdfPrinters printers(path());
        setPrinterSeam(&printers);
        PrintJob job = printerJob({1, 2, 3});
        // unprintableMargins asks the seam, so the seam has to be set first. Of its (3, 4, 3,
        // 12.5) the left and top become the origin (3, 4).
        job.originMm = printableOrigin(kPrinter, unprintableMargins(kPrinter), {});
        QCOMPARE(job.originMm, QPointF(3, 4));
        job.offsetMm = QPointF(5, 10);
        const PrintOutcome out = printPages(job, textPage);
        QVERIFY2(!out.failed(), qPrintable(out.failure));
        QCOMPARE(out.printed, 3);
        // A run that reaches its last page must not abort the job, or the printer would drop pages
        // already painted.
        QCOMPARE(printers.aborted, 0);
        QCOMPARE(printers.layout, pageLayoutOf(job.paper));
        const QList<QSizeF> sizes = pdfPageSizesMm(path());
        QCOMPARE(sizes.size(), 3);
        QVERIFY(samePdfPage(sizes[0], QSizeF(380, 114)));
        for (int page = 1; page <= 3; ++page) {
            const QList<PdfWord> words = pdfWords(path(), page);
            QCOMPARE(words.size(), 1);
            QCOMPARE(words[0].text, QStringLiteral("쪽%1").arg(page));
            // 20 mm across and down from the printable corner (3, 4), the printer's offset (5, 10) on top.
            QVERIFY2(qAbs(words[0].mm.left() - 28) < 0.5, qPrintable(QString::number(words[0].mm.left())));
            // Down the page the sum is 20 + 4 + 10 = 34.
            QVERIFY2(qAbs(words[0].mm.top() - 34) < 1, qPrintable(QString::number(words[0].mm.top())));
        }
    }

    void aDriverThatRefusesPrintsNothing()
    {
        PdfPrinters printers(path());
        // The job still opens, but reports itself invalid. printPages has to look at that before
        // the first page, which is why the page function must not run even once.
        printers.valid = false;
        setPrinterSeam(&printers);
        int drawn = 0;
        const PrintOutcome out = printPages(printerJob({1, 2}), [&](canvas::Canvas &, int) { ++drawn; });
        QCOMPARE(out.failure, kPrinter + QStringLiteral(" 프린터로 인쇄할 수 없습니다."));
        QCOMPARE(out.printed, 0);
        QCOMPARE(drawn, 0);
    }

    void aRunStoppedMidwayDropsTheJob_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancelled") << true;
        QTest::newRow("a page that does not draw") << false;
    }
    void aRunStoppedMidwayDropsTheJob()
    {
        QFETCH(bool, cancel);
        PdfPrinters printers(path());
        setPrinterSeam(&printers);
        // The two rows stop at different points. The page function throws on page 2, after page 1
        // is painted; the progress function returns false once two pages are done, and true means
        // go on.
        const PrintOutcome out = printPages(
            printerJob({1, 2, 3}),
            [&](canvas::Canvas &c, int page) {
                if (!cancel && page == 2)
                    throw AppError(AppError::DatabaseError, QStringLiteral("읽을 수 없습니다"));
                textPage(c, page);
            },
            [&](int done, int) { return !(cancel && done == 2); });
        QCOMPARE(out.cancelled, cancel);
        // The text of the AppError comes back in the outcome and the exception does not leave
        // printPages. A cancelled run is no failure, so its text stays empty.
        QCOMPARE(out.failure, cancel ? QString() : QStringLiteral("읽을 수 없습니다"));
        // Pages painted before the stop do not count as printed, since they are dropped with the
        // job.
        QCOMPARE(out.printed, 0);
        // Exactly one abort, whichever way the run ended.
        QCOMPARE(printers.aborted, 1);
    }

    void onlyInstalledPrintersPrint_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("printer");
        QTest::newRow("no printers installed") << false << kPrinter;
        QTest::newRow("a printer the seam does not have") << true << QStringLiteral("없는프린터");
    }
    void onlyInstalledPrintersPrint()
    {
        QFETCH(bool, installed);
        QFETCH(QString, printer);
        // Built in both rows, but made known to the print code only in the second; in the first
        // its list of opened names has to stay empty.
        PdfPrinters printers(path());
        if (installed)
            setPrinterSeam(&printers);
        PrintJob job = printerJob({1});
        job.printer = printer;
        int drawn = 0;
        const PrintOutcome out = printPages(job, [&](canvas::Canvas &, int) { ++drawn; });
        QCOMPARE(out.failure, printer + QStringLiteral(" 프린터를 찾을 수 없습니다. 프린터를 다시 고르세요."));
        QCOMPARE(drawn, 0);
        QVERIFY(!unprintableMargins(printer));
        // With the seam set, the unknown name is asked for once and not tried again.
        QCOMPARE(printers.opened, installed ? QStringList{printer} : QStringList());
        // Refusing a printer must leave no output behind, not even an empty file.
        QVERIFY(!QFileInfo::exists(path()));
    }

    // "PDF 파일" never asks the printers: it prints with none installed.
    void thePdfNeedsNoPrinter()
    {
        // No seam is set here, as cleanup() took away the last one. The output goes to pdfPath,
        // which a job for a real printer leaves unset.
        PrintJob job;
        job.printer = kPdfPrinter;
        job.pdfPath = path();
        job.pages = {1, 2};
        const PrintOutcome out = printPages(job, textPage);
        QVERIFY2(!out.failed(), qPrintable(out.failure));
        QCOMPARE(pdfPageSizesMm(path()).size(), 2);
    }
};

QTEST_MAIN(TestPrinterSeam)
#include "tst_printer_seam.moc"
