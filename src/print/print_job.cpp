#include "print/print_job.h"

#include "platform/app_error.h"
#include "platform/canvas.h"
#include "platform/safe_file.h"
#include "print/preview_paging.h"
#include "print/printer_seam.h"

#include <QPdfWriter>

#include <cerrno>
#include <memory>

namespace print {

namespace {

bool toPdf(const PrintJob &job) { return job.printer == kPdfPrinter; }

// Draws the pages on the target; a failure of the caller's drawing (a row that does not read) stops the run.
PrintOutcome drawOn(canvas::Target &target, const PrintJob &job, const PageDrawer &draw,
                    const PrintProgress &progress, const std::function<bool()> &refused)
{
    PrintOutcome out;
    // The device's (0, 0) is the paper's corner; positions count from the printable area's corner (the job's
    // origin, see printableOrigin), and a printer's own offset comes on top on paper.
    canvas::OffsetTarget shifted(target, job.originMm + (toPdf(job) ? QPointF() : job.offsetMm));
    canvas::Canvas canvas(shifted, job.canvasMm);
    const int total = int(job.pages.size());
    try {
        for (const int page : job.pages) {
            if (out.printed > 0)
                canvas.newSheet();
            if (refused && refused()) {
                out.failure = QStringLiteral("프린터가 다음 장을 받지 않아 인쇄를 멈췄습니다.");
                return out;
            }
            if (draw)
                draw(canvas, page);
            ++out.printed;
            if (progress && !progress(out.printed, total)) {
                out.cancelled = true;
                return out;
            }
        }
    } catch (const AppError &e) {
        out.failure = e.description;
    }
    return out;
}

// The PDF goes to a temporary file beside the path, every write checked, and replaces an earlier one only once it
// is whole (its trailer written): a full disk says so and keeps the earlier PDF, instead of leaving one cut short.
PrintOutcome printToPdf(const PrintJob &job, const PageDrawer &draw, const PrintProgress &progress)
{
    PrintOutcome out;
    const QString cannotMake = QStringLiteral("PDF 파일을 만들 수 없습니다: ") + job.pdfPath;
    safefile::SaveFile file(job.pdfPath);
    if (!file.open(QIODevice::WriteOnly)) {
        const int error = file.result().error;
        out.failure = error == ENOENT || error == ENOTDIR
                          ? cannotMake
                          : cannotMake + QStringLiteral(" (") + safefile::causeText(error) + QLatin1Char(')');
        return out;
    }
    bool ended = false;
    {
        QPdfWriter writer(&file);
        canvas::setupPdfPage(writer, pageLayoutOf(job.paper));
        std::unique_ptr<canvas::PainterTarget> target = canvas::PainterTarget::paper(writer, job.canvasMm);
        if (!target->isActive()) {
            out.failure = cannotMake;
            return out;
        }
        out = drawOn(*target, job, draw, progress, [&] { return target->sheetRefused(); });
        ended = target->end();
    }
    const bool stopped = out.failed() || out.cancelled;
    if (!file.result() && !out.cancelled) {
        out.failure = file.result().message;   // the disk, not the printer, stopped it
    } else if (!stopped && !ended) {
        out.failure = QStringLiteral("PDF 파일을 끝까지 쓰지 못했습니다: ") + job.pdfPath;
    } else if (!stopped) {
        if (const safefile::Result written = file.commit(safefile::endsWithPdfTrailer); !written)
            out.failure = written.message;
    }
    if (out.failed() || out.cancelled) {
        file.discard();
        out.printed = 0;
    }
    return out;
}

PrintOutcome printToPrinter(const PrintJob &job, const PageDrawer &draw, const PrintProgress &progress)
{
    PrintOutcome out;
    PrinterSeam *printers = printerSeam();
    // The device counts from the paper's corner; the job's origin moves the page to the printable area's corner,
    // the same on the preview.
    std::unique_ptr<PrinterJob> printer = printers ? printers->open(job.printer, pageLayoutOf(job.paper)) : nullptr;
    if (!printer) {
        out.failure = job.printer + QStringLiteral(" 프린터를 찾을 수 없습니다. 프린터를 다시 고르세요.");
        return out;
    }
    const QString refusedText = job.printer + QStringLiteral(" 프린터로 인쇄할 수 없습니다.");
    if (!printer->isValid()) {
        out.failure = refusedText;
        return out;
    }
    std::unique_ptr<canvas::PainterTarget> target = canvas::PainterTarget::paper(printer->device(), job.canvasMm);
    if (!target->isActive()) {
        printer->abort();
        out.failure = refusedText;
        return out;
    }
    out = drawOn(*target, job, draw, progress, [&] { return target->sheetRefused(); });
    if (out.failed() || out.cancelled) {
        printer->abort();   // nothing half printed stays in the queue
        out.printed = 0;
        return out;
    }
    if (!target->end()) {
        printer->abort();
        out.printed = 0;
        out.failure = refusedText;
    }
    return out;
}

} // namespace

QString ocrFontMessage(int kind, const GiroSetup &giro, bool ocrFontInstalled)
{
    constexpr int kGiroKind = 15;
    if (kind != kGiroKind || !giro.ocr || ocrFontInstalled)
        return {};
    return QStringLiteral("OCR 폰트가 없습니다. OCR폰트를 설치하신 후 프린트 하세요.");
}

QPageLayout pageLayoutOf(const Paper &paper)
{
    if (!paper.landscape)
        return QPageLayout(paper.pageSize(), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // A turned page of its own size keeps its width and height as the layout draws them (the printer was given
    // them after the orientation): the sheet fed is the one turned, height across. A4 turns as the standard sheet.
    const QPageSize fed = paper.a4 ? paper.pageSize()
                                   : QPageSize(QSizeF(paper.height, paper.width), QPageSize::Millimeter, QString(),
                                               QPageSize::ExactMatch);
    return QPageLayout(fed, QPageLayout::Landscape, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

PrintOutcome drawPages(canvas::Target &target, const PrintJob &job, const PageDrawer &draw,
                       const PrintProgress &progress)
{
    return drawOn(target, job, draw, progress, {});
}

PrintOutcome printPages(const PrintJob &job, const PageDrawer &draw, const PrintProgress &progress)
{
    return toPdf(job) ? printToPdf(job, draw, progress) : printToPrinter(job, draw, progress);
}

} // namespace print
