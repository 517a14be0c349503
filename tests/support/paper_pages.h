#pragma once
// What the print benchmarks share: the pages the preview's print button hands a kind's renderer (the run, its
// setup, paging and shown sizes over a print table), and the bare baseline, one QPainter on one QPdfWriter drawing
// a compact recording of the calls.
#include "platform/canvas.h"
#include "print/address_block.h"
#include "print/free_form_layout.h"
#include "print/page_tables.h"
#include "print/print_job.h"
#include "print/preview_settings.h"
#include "print/renderer.h"
#include "support/bench_report.h"
#include "support/plain_slip.h"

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

#include <bit>
#include <deque>
#include <memory>
#include <vector>

struct AppState;
class Rules;

namespace bench {

// A drawing recorded for a baseline to replay, kept small: a few numbers a call, the texts in one pool, the fonts
// and colours by value, so that a run of 100,000 slips fits in a few tens of megabytes. It counts what it holds.
class CompactCalls : public canvas::Target {
public:
    // Pen follows each Line and Ellipse with its pen width and fill; it draws nothing by itself.
    enum class Kind : quint8 { Text, Line, FillRect, Ellipse, Picture, NewSheet, Pen };
    struct Call {
        Kind kind;
        bool noFill = false;      // Pen: an ellipse without a fill
        quint16 font = 0;         // a text's font, by its place in fonts()
        QRgb colour = 0;
        float a = 0, b = 0;       // a text's baseline; a line's start; a rectangle's corner
        quint32 u = 0, v = 0;     // a text's place in the pool (its part, then the place in it) and length; a
                                  // line's end or a rectangle's size (as floats); Pen: its width in mm (as a
                                  // float) and the fill
        float c() const { return std::bit_cast<float>(u); }
        float d() const { return std::bit_cast<float>(v); }
    };
    static_assert(sizeof(Call) == 24);

    explicit CompactCalls(double dotMm = 25.4 / 300.0) : m_dotMm(dotMm) {}

    const std::deque<Call> &calls() const { return m_calls; }
    const canvas::FontKey &font(const Call &c) const { return m_fonts[c.font]; }
    // A text call's text: the pool's characters, not copied.
    QString text(const Call &c) const
    {
        return QString::fromRawData(m_pool[c.u >> kPartBits].constData() + (c.u & (kPartChars - 1)), c.v);
    }
    // Texts with something to draw; texts at a size of a half point; texts not black; bars; ellipses; pictures.
    qlonglong texts = 0, halfPointTexts = 0, colouredTexts = 0, bars = 0, ellipses = 0, pictures = 0;

    void text(QPointF topLeft, QPointF baseline, const QString &text, const canvas::FontKey &font,
              const QColor &colour) override;
    void line(QPointF from, QPointF to, double penMm, const QColor &colour) override;
    void fillRect(const QRectF &rect, const QColor &colour) override;
    void ellipse(const QRectF &rect, double penMm, const QColor &pen, const QColor &fill) override;
    void picture(const QImage &image, const QRectF &rect) override;
    void newSheet() override;
    void clear() override {}
    double dotMm() const override { return m_dotMm; }

private:
    void add(Kind kind, QPointF at, QPointF second, const QColor &colour);
    void pen(double penMm, const QColor &fill);

    // Kept in parts that never move, so that a long recording needs no copy of the whole at twice its size.
    static constexpr int kPartBits = 20;
    static constexpr qsizetype kPartChars = qsizetype(1) << kPartBits;
    std::deque<Call> m_calls;
    std::vector<canvas::FontKey> m_fonts;
    std::vector<QString> m_pool;
    double m_dotMm;
};

// A recording target that keeps one sheet at a time: the renderer timed into the recording target without the
// whole run held in memory.
class SheetRecorder : public canvas::RecordingTarget {
public:
    void newSheet() override
    {
        reset();
        RecordingTarget::newSheet();
    }
};

// A plain QPainter program on a QPdfWriter, the baseline of the print benchmarks that lay their pages out
// themselves: fonts made at their point sizes (kept by family, size and weight), texts by their top-left corner
// in millimetres from the job's origin with the baseline an ascent below, widths from the font's own metrics,
// lines and bars. It counts the texts it draws, to be set beside the texts of the run it stands for.
class PlainPdf {
public:
    // Into the job's PDF file, on its paper, from its origin.
    explicit PlainPdf(const print::PrintJob &job);
    void setFont(const QString &family, double points, bool bold = false) { m_paint.setFont(family, points, bold); }
    double widthMm(const QString &text) const { return m_paint.widthMm(text); }
    double heightMm() const { return m_paint.heightMm(); }
    void text(double yMm, double xMm, const QString &text, const QColor &colour = Qt::black)
    {
        m_paint.text(yMm, xMm, text, colour);
    }
    void line(QPointF fromMm, QPointF toMm, double penMm);
    void bar(const QRectF &mm);
    void ellipse(const QRectF &mm, double penMm);
    void newPage() { m_writer.newPage(); }
    qlonglong texts() const { return m_paint.texts(); }

private:
    QPdfWriter m_writer;
    PlainPainter m_paint;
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

// The times of a run's pages into a PDF through the print path beside a plain program's, the pages printed, and
// what one run drew, counted (the counts' recording is made once, before timing).
struct PdfTimes {
    bench::Comparison times;
    int printed = 0;
    CompactCalls calls;
    // The texts drawn, as recorded: those with something to draw.
    qlonglong texts() const { return calls.texts; }
    // Its block (`what` with "%1" for the pages printed) and the pages a second.
    void report(const QString &what, const QString &ours, const QString &bare) const;
};
// The pages beside a baseline of their own (a plain program laying the pages out itself, PlainPdf), `runs` rounds.
PdfTimes timePdf(const PaperPages &pages, const QString &ours, int runs, const Side &baseline);

// Pages 1 .. pages of the run to the PDF printer, into path, on the kind's paper and canvas, from the origin of a
// user's PDF run.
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
