#pragma once
// One print run of pages onto paper or into a PDF file: the device is set to the kind's paper (what the printer
// feeds, not the canvas the renderer draws on), each page is drawn by the caller on a millimetre canvas, and the
// run reports what happened as a value. Any window that prints pages goes through here.
#include "print/page_tables.h"

#include <QList>
#include <QPageLayout>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>

namespace canvas {
class Canvas;
class Target;
}

namespace print {

struct PrintJob {
    QString printer;                  // a CUPS printer's name, or kPdfPrinter
    QString pdfPath;                  // with kPdfPrinter: the file written
    Paper paper;                      // what is fed: size and orientation, from paperFor
    QSizeF canvasMm{210, 297};        // what the renderer draws on
    QPointF originMm;                 // the printable area's corner (printableOrigin); paper and PDF
    QPointF offsetMm;                 // the printer's own offset on top of it; paper only, never a PDF
    QList<int> pages;                 // page numbers, printed in this order
};

struct PrintOutcome {
    int printed = 0;                  // pages drawn and handed on
    bool cancelled = false;           // stopped through the progress callback; nothing kept
    QString failure;                  // why nothing was printed, in Korean; empty when it went well
    bool failed() const { return !failure.isEmpty(); }
};

// Draws one page (its number) on the canvas; the canvas stays the same for the whole run.
using PageDrawer = std::function<void(canvas::Canvas &canvas, int page)>;
// Told after each page (pages done, total); false cancels the run.
using PrintProgress = std::function<bool(int done, int total)>;

// The font of the giro slips' OCR line, by the layouts' name.
inline const QString kOcrFont = QStringLiteral("OCR-B-1");
// Giro slips with an OCR line (kind 15, OCR chosen) print only with the OCR font installed: the message that stops
// such a print before anything is drawn, else empty.
QString ocrFontMessage(int kind, const GiroSetup &giro, bool ocrFontInstalled);

// The device's page: the paper's size in its orientation, no margins.
QPageLayout pageLayoutOf(const Paper &paper);

// Prints the job's pages, a new sheet before each but the first. A cancelled run aborts the printer's job or
// removes the PDF; a printer that refuses or fails midway leaves no job queued.
PrintOutcome printPages(const PrintJob &job, const PageDrawer &draw, const PrintProgress &progress = {});

// The drawing part of printPages on a target of the caller's: positions count from the job's origin, and its
// offset applies on top unless it goes to a PDF.
PrintOutcome drawPages(canvas::Target &target, const PrintJob &job, const PageDrawer &draw,
                       const PrintProgress &progress = {});

} // namespace print
