/*
 * Turns a print request from a window into a job and runs it under a progress dialog that can
 * cancel it. The PDF path is asked for first, then the pages are printed, with a callback after
 * progress that keeps the dialog alive, and last the outcome is reported or the printer
 * remembered.
 */
#include "print/ui/print_job_window.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "print/preview_paging.h"
#include "print/printer_offset.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QProgressDialog>

namespace print {

namespace {

// A run shorter than this shows no progress window.
constexpr int kProgressAfterMs = 700;

} // namespace

QString askPdfPathDialog(QWidget *parent, const QString &folder)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("PDF 파일로 인쇄"), folder,
                                        QStringLiteral("PDF 파일 (*.pdf)"));
}

QPointF runOrigin(const AppState &state, const QString &printer)
{
    // Offsets are read from the folder at each call, so a changed setting counts for the next run.
    return printableOrigin(printer, unprintableMargins(printer), loadPrinterOffsets(state.gsWinDir));
}

PrintOutcome printFromWindow(QWidget *parent, AppState &state, const QString &printer, const Paper &paper,
                             QSizeF canvasMm, const QList<int> &pages, const PageDrawer &draw,
                             const PdfPathAsker &askPdfPath)
{
    PrintJob job;
    job.printer = printer;
    job.paper = paper;
    job.canvasMm = canvasMm;
    job.pages = pages;
    job.originMm = runOrigin(state, printer);
    job.offsetMm = printerOffset(loadPrinterOffsets(state.gsWinDir), printer);
    if (printer == kPdfPrinter) {
        job.pdfPath = askPdfPath ? askPdfPath() : QString();
        // No path, or no asker at all, counts as cancelled, and nothing has been printed yet.
        if (job.pdfPath.isEmpty()) {
            PrintOutcome none;
            none.cancelled = true;
            return none;
        }
    }

    QProgressDialog progress(QStringLiteral("인쇄하고 있습니다."), QStringLiteral("취소"), 0,
                             int(pages.size()), parent);
    progress.setWindowTitle(QStringLiteral("인쇄"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressAfterMs);
    // By default the dialog resets and closes itself on reaching its maximum, which could come
    // while the last page is still being finished; here it stays until closed below.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);

    PrintOutcome out;
    {
        // The wait pointer lasts only for the printing, so it is gone before a message box opens.
        WaitPointer wait;
        out = printPages(job, draw, [&](int done, int) {
            progress.setValue(done);
            // Printing holds up the event loop, so events are handled here; otherwise a click on
            // cancel would not be noticed. Returning false tells printPages to stop.
            QCoreApplication::processEvents();
            return !progress.wasCanceled();
        });
    }
    progress.close();
    if (out.failed()) {
        MsgBox(out.failure, vbInformation);
        return out;
    }
    // Reached only when the run did not fail; a failure or a cancelled PDF path leaves the earlier
    // printer in place.
    state.currentPrinter = printer;
    return out;
}

} // namespace print
