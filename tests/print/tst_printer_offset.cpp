// Printer offsets: the file's round trip, defaults and lines that do not read; the offset moves what is drawn on
// paper and leaves a PDF alone; the origin positions count from (a printer's printable corner, a PDF's 4.23 mm or
// its own entry) moves both.
#include "print/printer_offset.h"

#include "platform/app_error.h"
#include "platform/canvas.h"
#include "print/preview_paging.h"
#include "print/print_job.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace print;
using canvas::RecordingTarget;

// QtTest keeps column values as QVariants, so a type of this kind has to be known to the meta-type
// system before addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(std::optional<QMarginsF>)

class TestPrinterOffset : public QObject {
    Q_OBJECT
private slots:
    void roundTrip()
    {
        // The values are exact in binary and one name is Korean with an underscore, so the round
        // trip can be compared for equality and also shows that names outside ASCII survive.
        const PrinterOffsets offsets{{QStringLiteral("LQ-2550"), QPointF(1.5, -2.25)},
                                     {QStringLiteral("사무실_레이저"), QPointF(-0.5, 0)}};
        QCOMPARE(decodePrinterOffsets(encodePrinterOffsets(offsets)), offsets);

        QTemporaryDir dir;
        // Nothing here creates this subfolder: the first load has to cope with a missing folder,
        // and the save has to make it before the second load can find the offsets.
        const QString folder = dir.path() + QStringLiteral("/설정/");
        QVERIFY(loadPrinterOffsets(folder).isEmpty());   // no file yet
        savePrinterOffsets(folder, offsets);
        QCOMPARE(loadPrinterOffsets(folder), offsets);
        QCOMPARE(printerOffset(loadPrinterOffsets(folder), QStringLiteral("LQ-2550")), QPointF(1.5, -2.25));
        // A printer without an entry reads as (0, 0), so a caller can add the result without
        // asking first whether there is one.
        QCOMPARE(printerOffset(loadPrinterOffsets(folder), QStringLiteral("다른프린터")), QPointF(0, 0));
    }

    void zeroOffsetsAreNotWritten()
    {
        // An entry is dropped when both its numbers are zero; B has a zero x but a y of 1, so it
        // is written whole. The expected bytes also pin the format: name, x and y parted by tabs,
        // one printer a line.
        const PrinterOffsets offsets{{QStringLiteral("A"), QPointF(0, 0)}, {QStringLiteral("B"), QPointF(0, 1)}};
        QCOMPARE(encodePrinterOffsets(offsets), QByteArray("B\t0\t1\n"));
    }

    // "PDF 파일" keeps a zero entry: it is the origin chosen (the paper's corner), not the lack of an offset.
    void aZeroPdfOriginIsKept()
    {
        const PrinterOffsets offsets{{kPdfPrinter, QPointF(0, 0)}, {QStringLiteral("A"), QPointF(0, 0)}};
        const PrinterOffsets read = decodePrinterOffsets(encodePrinterOffsets(offsets));
        // Two zero entries go in and one comes back: A is left out as in any other file, the PDF's
        // survives.
        QCOMPARE(read, (PrinterOffsets{{kPdfPrinter, QPointF(0, 0)}}));
        // Had the entry been lost, the origin would fall back to the PDF default of about 4.23 mm
        // instead of the corner.
        QCOMPARE(print::printableOrigin(kPdfPrinter, std::nullopt, read), QPointF(0, 0));
    }

    void originOfPrinterAndPdf_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<std::optional<QMarginsF>>("margins");
        QTest::addColumn<PrinterOffsets>("offsets");
        QTest::addColumn<QPointF>("origin");
        // 25.4 / 6 is 4.2333... mm, which has no exact double; that is why the origins are
        // compared within 1e-9 and not with QCOMPARE.
        const double sixth = 25.4 / 6;
        // Both entries are present in the rows that use this map, so a lookup under the wrong
        // name, or an offset mixed into a printer's origin, would show in the result.
        const PrinterOffsets both{{kPdfPrinter, QPointF(2.5, -1)}, {QStringLiteral("LQ-2550"), QPointF(1.5, -2)}};
        QTest::newRow("PDF: a laser printer's corner") << kPdfPrinter << std::optional<QMarginsF>() << PrinterOffsets()
                                                       << QPointF(sixth, sixth);
        QTest::newRow("PDF: its own entry") << kPdfPrinter << std::optional<QMarginsF>() << both << QPointF(2.5, -1);
        QTest::newRow("PDF: margins do not count") << kPdfPrinter << std::optional<QMarginsF>(QMarginsF(3, 4, 3, 4))
                                                   << PrinterOffsets() << QPointF(sixth, sixth);
        // The four margins differ, so the expected point can only be the left and top ones. The
        // printer's own entry (1.5, -2) must stay out of it: that offset is added later, when the
        // pages are drawn.
        QTest::newRow("printer: its driver's corner") << QStringLiteral("LQ-2550")
                                                      << std::optional<QMarginsF>(QMarginsF(3.2, 4.5, 3.3, 12.7))
                                                      << both << QPointF(3.2, 4.5);
        // Without margins a printer counts from the paper's corner. It gets neither the PDF's
        // default nor its own offset as an origin.
        QTest::newRow("printer: no margins known") << QStringLiteral("LQ-2550") << std::optional<QMarginsF>() << both
                                                   << QPointF(0, 0);
    }
    void originOfPrinterAndPdf()
    {
        QFETCH(QString, printer);
        QFETCH(std::optional<QMarginsF>, margins);
        QFETCH(PrinterOffsets, offsets);
        QFETCH(QPointF, origin);
        const QPointF got = print::printableOrigin(printer, margins, offsets);
        QVERIFY2(qAbs(got.x() - origin.x()) < 1e-9 && qAbs(got.y() - origin.y()) < 1e-9,
                 qPrintable(QStringLiteral("%1, %2").arg(got.x()).arg(got.y())));
    }

    // The origin moves everything on paper and in a PDF; the printer's offset comes on top on paper only.
    void originMovesPaperAndPdf_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QPointF>("moved");
        // On paper the two add up: (3, 3) + (1.5, -2) = (4.5, 1). In the PDF the offset is left
        // out and (3, 3) remains.
        QTest::newRow("paper") << QStringLiteral("LQ-2550") << QPointF(4.5, 1);
        QTest::newRow("PDF") << kPdfPrinter << QPointF(3, 3);
    }
    void originMovesPaperAndPdf()
    {
        QFETCH(QString, printer);
        QFETCH(QPointF, moved);
        PrintJob job;
        job.printer = printer;
        job.originMm = QPointF(3, 3);
        job.offsetMm = QPointF(1.5, -2);
        // A single page keeps the recording to the two drawing calls, with no record for a change
        // of sheet between them.
        job.pages = {1};
        RecordingTarget target;
        drawPages(target, job, [](canvas::Canvas &c, int) {
            c.text(30, 20, QStringLiteral("성 명"));
            c.fillRect({10, 60, 0.53, 4.23});
        });
        QCOMPARE(target.calls().size(), 2);
        // Canvas::text takes the distance down first and then across, so text(30, 20) is recorded
        // at x 20, y 30; on paper it lands at (24.5, 31). The box is given as x, y, width and
        // height, and its size must not change with the move.
        QCOMPARE(target.calls()[0].pos, QPointF(20, 30) + moved);
        QCOMPARE(target.calls()[1].rect, QRectF(10, 60, 0.53, 4.23).translated(moved));
    }

    void linesThatDoNotReadAreSkipped_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<PrinterOffsets>("offsets");
        // Most rows put a broken Q line before this good one, so they prove that reading goes on
        // after a line is dropped and does not give up on the file.
        const PrinterOffsets justP{{QStringLiteral("P"), QPointF(1, 2)}};
        QTest::newRow("CR LF") << QByteArray("P\t1\t2\r\n") << justP;
        QTest::newRow("a word for a number") << QByteArray("Q\tabc\t2\nP\t1\t2\n") << justP;
        QTest::newRow("too few fields") << QByteArray("Q\t1\nP\t1\t2\n") << justP;
        QTest::newRow("no name") << QByteArray("\t1\t1\nP\t1\t2\n") << justP;
        QTest::newRow("past the limit") << QByteArray("Q\t51\t0\nP\t1\t2\n") << justP;
        // Qt's own number conversion accepts "nan" as a valid double, so a check that the
        // conversion succeeded is not enough to drop this line.
        QTest::newRow("not a number") << QByteArray("Q\tnan\t0\nP\t1\t2\n") << justP;
        QTest::newRow("empty") << QByteArray() << PrinterOffsets();
    }
    void linesThatDoNotReadAreSkipped()
    {
        QFETCH(QByteArray, file);
        QFETCH(PrinterOffsets, offsets);
        QCOMPARE(decodePrinterOffsets(file), offsets);
    }

    void cannotWriteSaysSo()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The path leads through a plain file, so the folder can be neither made nor written into,
        // whatever rights the user running the test has.
        const QString folder = dir.filePath(QStringLiteral("file")) + QLatin1Char('/');   // a file, not a folder
        QVERIFY_THROWS_EXCEPTION(AppError, savePrinterOffsets(folder, {{QStringLiteral("P"), QPointF(1, 1)}}));
    }

    // The offset moves every text, line and box on paper; a PDF is drawn where the layout says.
    void offsetAppliesOnPaperOnly_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QPointF>("moved");
        QTest::newRow("paper") << QStringLiteral("LQ-2550") << QPointF(1.5, -2);
        QTest::newRow("PDF") << kPdfPrinter << QPointF(0, 0);
    }
    void offsetAppliesOnPaperOnly()
    {
        QFETCH(QString, printer);
        QFETCH(QPointF, moved);
        PrintJob job;
        job.printer = printer;
        // originMm stays at its default here, so the PDF row's move of (0, 0) also depends on that
        // default being zero.
        job.offsetMm = QPointF(1.5, -2);
        job.pages = {1, 2};
        RecordingTarget target;
        drawPages(target, job, [](canvas::Canvas &c, int) {
            c.text(30, 20, QStringLiteral("성 명"));
            c.line({10, 50}, {200, 50}, 2);
            c.fillRect({10, 60, 0.53, 4.23});
        });
        const QList<RecordingTarget::Call> &calls = target.calls();
        // Three calls a page for two pages, plus one record between the sheets: 3 + 1 + 3 = 7.
        QCOMPARE(calls.size(), 7);
        for (int sheet = 0; sheet < 2; ++sheet) {
            // The second sheet starts at index 4, because index 3 is the record between the
            // sheets. Its calls must be moved by the same amount as the first sheet's, so the
            // offset may not add up from page to page.
            const int at = sheet * 4;
            QCOMPARE(calls[at].pos, QPointF(20, 30) + moved);
            // A text is recorded with a top left corner and a baseline; both have to move, or the
            // two would disagree.
            QCOMPARE(calls[at].baseline.x(), 20 + moved.x());
            QCOMPARE(calls[at + 1].pos, QPointF(10, 50) + moved);
            // Both ends of the line are checked, since moving the start alone would stretch it.
            QCOMPARE(calls[at + 1].end, QPointF(200, 50) + moved);
            QCOMPARE(calls[at + 2].rect, QRectF(10, 60, 0.53, 4.23).translated(moved));
        }
    }

    void hint_data()
    {
        QTest::addColumn<std::optional<QMarginsF>>("margins");
        QTest::addColumn<QString>("hint");
        // Each number is shown with one decimal, so a margin of 4 reads "4.0". The order is left,
        // top, right, bottom, as in the QMarginsF constructor.
        QTest::newRow("known") << std::optional<QMarginsF>(QMarginsF(3.2, 4, 3.3, 12.7))
                               << QStringLiteral("인쇄되지 않는 가장자리: 왼쪽 3.2, 위 4.0, 오른쪽 3.3, 아래 12.7 mm");
        QTest::newRow("not known") << std::optional<QMarginsF>()
                                   << QStringLiteral("이 프린터의 인쇄되지 않는 가장자리를 알 수 없습니다.");
    }
    void hint()
    {
        QFETCH(std::optional<QMarginsF>, margins);
        QFETCH(QString, hint);
        QCOMPARE(unprintableMarginsHint(margins), hint);
        // No printer seam is set in this program, so the lookup gives no margins and not an error.
        QVERIFY(!unprintableMargins(QStringLiteral("없는프린터")));
    }
};

QTEST_MAIN(TestPrinterOffset)
#include "tst_printer_offset.moc"
