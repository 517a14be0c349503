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
#include "support/bench_report.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QStringList>

struct AppState;
class Rules;

namespace bench {

// Texts at their baselines in fonts made when the key changes, lines with their pens, filled bars and ellipses,
// a new page for each new sheet; the n-th picture read from pictures[n] when it is drawn (none past the list).
void rawPdf(const QList<canvas::RecordingTarget::Call> &calls, const QPageLayout &layout, const QString &path,
            const QStringList &pictures = {});
// The same calls of the first `sheets` sheets on an image, as the preview shows a page: the image cleared white
// before each sheet, at the image's own resolution.
void rawImage(QImage &image, const QList<canvas::RecordingTarget::Call> &calls, int sheets,
              const QStringList &pictures = {});

// A plain QPainter program on a QPdfWriter, the baseline of the print benchmarks that lay their pages out
// themselves: fonts made at their point sizes (kept by family, size and weight), texts by their top-left corner
// in millimetres with the baseline an ascent below, widths from the font's own metrics, lines and bars. It counts
// the texts it draws, to be set beside the texts of the run it stands for.
class PlainPdf {
public:
    PlainPdf(const QPageLayout &layout, const QString &path);
    void setFont(const QString &family, double points, bool bold = false);
    double widthMm(const QString &text) const { return m_font->metrics.horizontalAdvance(text) / m_pxPerMm; }
    double heightMm() const { return m_font->metrics.height() / m_pxPerMm; }
    void text(double yMm, double xMm, const QString &text, const QColor &colour = Qt::black);
    void line(QPointF fromMm, QPointF toMm, double penMm);
    void bar(const QRectF &mm);
    void newPage() { m_writer.newPage(); }
    qlonglong texts() const { return m_texts; }

private:
    struct Font {
        QFont font;
        QFontMetricsF metrics;
    };
    QPdfWriter m_writer;
    QPainter m_painter;
    double m_pxPerMm;
    QHash<QString, std::shared_ptr<Font>> m_fonts;
    const Font *m_font = nullptr;
    QColor m_pen;
    qlonglong m_texts = 0;
};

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
    bool preview = false;   // drawn as the preview draws a page, not as the print button does
    QString font = QStringLiteral("굴림체");
    double belowMm = 0;     // the preview's sheets stacked below the first (kind 6), for the bottom guard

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

// The run's pages into a PDF through the print path beside rawPdf drawing the calls recorded before timing, in
// turns, `runs` rounds: the times, the pages printed and the recorded calls.
struct PdfTimes {
    bench::Comparison times;
    int printed = 0;
    QList<canvas::RecordingTarget::Call> calls;
    // The texts drawn, as recorded: those with something to draw.
    qlonglong texts() const;
    // Its block (`what` with "%1" for the pages printed) and the pages a second.
    void report(const QString &what, const QString &ours, const QString &bare) const;
};
PdfTimes timePdf(const PaperPages &pages, const QString &ours, const QString &bare, int runs);
// The same beside a baseline of its own (a plain program laying the pages out itself, PlainPdf) in place of rawPdf.
PdfTimes timePdf(const PaperPages &pages, const QString &ours, int runs, const Side &baseline);
// The same for any job to a PDF and its page drawer; the baseline reads its pictures from `pictures` in turn.
PdfTimes timePdf(const print::PrintJob &job, const print::PageDrawer &draw, const QString &bare, int runs,
                 const QStringList &pictures = {});

// The parts of a slip run's PDF time: the page drawer into the recording target (everything but the PDF), and the
// preview's pages (the first `previewPages`, each cleared and drawn on one image of the job's canvas at 96 dpi)
// beside rawImage drawing the same recorded sheets.
struct SheetParts {
    bench::Comparison recorded;
    bench::Comparison preview;
    int sheets = 0;
    int previewPages = 0;
};
SheetParts sheetParts(const PdfTimes &pdf, const print::PrintJob &job, const print::PageDrawer &draw, int previewPages,
                      int runs, const QStringList &pictures = {});
// The time a sheet of the PDF (under `what`) and of each part.
void reportSheets(const PdfTimes &t, const char *what, const SheetParts &parts);

// Pages 1 .. pages of the run to the PDF printer, into path, on the kind's paper and canvas.
print::PrintJob pdfJobOf(const print::PrintRun &run, const print::PageSetup &setup, int pages, const QString &path,
                         const Rules &rules);
// A giro run's slips to the PDF printer laid out as the preview lays them out: the program's own paging (slips a
// sheet for the run's sheet kind, sheets), paper and canvas.
struct GiroSheets {
    print::Paging paging;
    print::PrintJob job;
};
GiroSheets giroSheets(const print::PrintRun &run, const QString &path, const Rules &rules);

// A printed page (not the preview) of `perPage` records in the font, as the print button hands it a renderer.
print::PageContext printedPage(print::Primitives &draw, int number, int perPage, const QString &fontName);

// A layout row of the free-form and giro layouts at whole millimetres and points.
print::FreeFormRow layoutRow(int top, int left, const char *content, int size);

} // namespace bench
