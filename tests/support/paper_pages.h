#pragma once
// What the print benchmarks share: the pages the preview's print button hands a kind's renderer (the run, its
// setup, paging and shown sizes over a print table), and the bare baseline, one QPainter on one QPdfWriter drawing
// a recorded list of calls.
#include "platform/canvas.h"
#include "print/address_block.h"
#include "print/free_form_layout.h"
#include "print/page_tables.h"
#include "print/print_job.h"
#include "print/preview_settings.h"
#include "print/renderer.h"

#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>

struct AppState;

namespace bench {

// Texts at their baselines in fonts made when the key changes, lines with their pens, filled bars and ellipses,
// a new page for each new sheet; the n-th picture read from pictures[n] when it is drawn (none past the list).
void rawPdf(const QList<canvas::RecordingTarget::Call> &calls, const QPageLayout &layout, const QString &path,
            const QStringList &pictures = {});

// A size box's points as the preview shows it: its list position plus the smallest size; none is 0.
double boxSize(const print::KindSettings &shown, int box);

// What the preview's print button hands the renderer of a paper page, with the kind's stored sizes and title.
struct PaperPages {
    const AppState &state;
    print::PrintRun run;
    print::PageSetup setup;
    print::Paging paging;
    print::KindSettings shown;
    const print::PrintRows &rows;
    print::AddressBlockSettings addressBlock;

    // The run's setup, shown sizes (the kind's stored preview settings) and paging for the PDF printer.
    void layOut();
    void draw(canvas::Canvas &canvas, int number) const;
    // Every page of the laid-out run to the PDF printer, into path.
    print::PrintJob pdfJob(const QString &path) const;
    // Route codes on, with a code for every zip of the table as the chooser's fill leaves them.
    void markRouteCodes();
    // A run of `kind` with the zip barcode on and the route codes marked.
    void barcodeRun(int kind);
};

// A barcode benchmark's print table, signed in as "bench": a generated file of `members` members, half of them
// (even codeman) with the old six-digit zips that print the barcode, the first `selected` in the list's order.
void barcodeTable(AppState &state, int members, int selected);

// The run's pages into a PDF through the print path and, from the calls recorded before timing, by rawPdf, in turn
// `runs` times each: the medians, the pages printed and the recorded calls.
struct PdfTimes {
    double oursMs = 0;
    double bareMs = 0;
    int printed = 0;
    QList<canvas::RecordingTarget::Call> calls;
    // The texts drawn, as recorded.
    qlonglong texts() const;
    // One report line with pages a second, `what` with "%1" for the pages printed.
    void report(const QString &what, const QString &ours, const QString &bare) const;
};
PdfTimes timePdf(const PaperPages &pages, const QString &ours, const QString &bare, int runs);
// The same for any job to a PDF and its page drawer; the baseline reads its pictures from `pictures` in turn.
PdfTimes timePdf(const print::PrintJob &job, const print::PageDrawer &draw, const QString &bare, int runs,
                 const QStringList &pictures = {});

// The parts of a slip run's PDF time, a sheet each: the page drawer into the recording target (everything but the
// PDF), and a preview page (the first `previewPages` pages, each cleared and drawn on one A4 image at 96 dpi).
struct SheetParts {
    double recordedMs = 0;
    double previewMs = 0;
};
SheetParts sheetParts(const print::PrintJob &job, const print::PageDrawer &draw, int previewPages, int runs);
// The lines a sheet: ours beside raw QPainter (under `what`), then the parts.
void reportSheets(const PdfTimes &t, const char *what, const SheetParts &parts);

// Pages 1 .. pages to the PDF printer, into path, on an A4 canvas.
print::PrintJob pdfPages(const QString &path, int pages);
// A printed page (not the preview) of `perPage` records in the font, as the print button hands it a renderer.
print::PageContext printedPage(print::Primitives &draw, int number, int perPage, const QString &fontName);

// A layout row of the free-form and giro layouts at whole millimetres and points.
print::FreeFormRow layoutRow(int top, int left, const char *content, int size);

} // namespace bench
