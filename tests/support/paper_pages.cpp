/*
 * Draws the pages of a print run for benchmarks and times them beside a baseline.
 * PaperPages::layOut works out the setup, sizes, paging and address block from the run; draw and
 * pdfJob read these, so it has to come first and again after the run changes. timePdf sends one
 * page drawer first into a CompactCalls recording, for the counts, and then into a PDF under the
 * clock. PlainPdf is the bare painter a baseline can draw with.
 */
#include "support/paper_pages.h"

#include "common/app_state.h"
#include "common/rules.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "print/label_a4.h"
#include "print/preview_paging.h"
#include "print/print_job.h"
#include "print/printer_offset.h"
#include "members/field_captions.h"

#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <cstdio>

using canvas::RecordingTarget;

namespace bench {

void CompactCalls::text(QPointF, QPointF baseline, const QString &text, const canvas::FontKey &font,
                        const QColor &colour)
{
    // Leaving here also keeps empty texts out of the counts and the pool, where a text at the end
    // of a full part would have no valid place.
    if (text.isEmpty())
        return;   // draws nothing
    Call c{Kind::Text};
    // A linear search is enough for the few fonts of a run. The place is stored in 16 bits, so a
    // recording can hold at most 65,536 different fonts.
    auto at = std::find(m_fonts.begin(), m_fonts.end(), font);
    if (at == m_fonts.end())
        at = m_fonts.insert(m_fonts.end(), font);
    c.font = quint16(at - m_fonts.begin());
    c.colour = colour.rgba();
    c.a = float(baseline.x());
    c.b = float(baseline.y());
    // A text never spans two parts: when it doesn't fit into the last one, a new part is opened,
    // and one longer than kPartChars gets a part of its own size. The room is reserved at once, so
    // appending doesn't move characters already stored.
    if (m_pool.empty() || m_pool.back().size() + text.size() > kPartChars) {
        m_pool.emplace_back();
        m_pool.back().reserve(std::max(kPartChars, text.size()));
    }
    // The part's index goes above the low 20 bits and the place within the part into them: place 5
    // in the third part is 2 << 20 | 5 = 2097157. text() in the header takes it apart the same
    // way.
    c.u = quint32((m_pool.size() - 1) << kPartBits | size_t(m_pool.back().size()));
    c.v = quint32(text.size());
    m_pool.back() += text;
    m_calls.push_back(c);
    ++texts;
    // The comparison adds 1 or 0: 10.5 differs from its floor 10 and counts, 11 doesn't.
    halfPointTexts += font.pointSize != std::floor(font.pointSize);
    colouredTexts += colour != QColor(Qt::black);
}

void CompactCalls::add(Kind kind, QPointF at, QPointF second, const QColor &colour)
{
    Call c{kind};
    c.colour = colour.rgba();
    c.a = float(at.x());
    c.b = float(at.y());
    // The floats' bits are kept unchanged in the integer fields; c() and d() turn them back.
    c.u = std::bit_cast<quint32>(float(second.x()));
    c.v = std::bit_cast<quint32>(float(second.y()));
    m_calls.push_back(c);
}

void CompactCalls::pen(double penMm, const QColor &fill)
{
    Call c{Kind::Pen};
    // The flag tells an ellipse without a fill from one whose fill colour has the value 0, since v
    // is 0 for both.
    c.noFill = !fill.isValid();
    c.u = std::bit_cast<quint32>(float(penMm));
    c.v = fill.isValid() ? fill.rgba() : 0;
    m_calls.push_back(c);
}

// Takes two records, the line and then its pen, because one Call has no room for the width. A
// replay has to read them as a pair.
void CompactCalls::line(QPointF from, QPointF to, double penMm, const QColor &colour)
{
    add(Kind::Line, from, to, colour);
    pen(penMm, QColor());
}

void CompactCalls::fillRect(const QRectF &rect, const QColor &colour)
{
    add(Kind::FillRect, rect.topLeft(), QPointF(rect.width(), rect.height()), colour);
    ++bars;
}

void CompactCalls::ellipse(const QRectF &rect, double penMm, const QColor &penColour, const QColor &fill)
{
    add(Kind::Ellipse, rect.topLeft(), QPointF(rect.width(), rect.height()), penColour);
    pen(penMm, fill);
    ++ellipses;
}

// Only the rectangle is kept; the image itself is dropped, so a replay knows a picture's place but
// not its content.
void CompactCalls::picture(const QImage &, const QRectF &rect)
{
    add(Kind::Picture, rect.topLeft(), QPointF(rect.width(), rect.height()), QColor());
    ++pictures;
}

void CompactCalls::newSheet() { m_calls.push_back(Call{Kind::NewSheet}); }

namespace {

// Sets the page layout before the painter gets the writer. The constructor below can call it while
// initialising m_paint because m_writer is declared, and so constructed, first.
QPdfWriter &onPaper(QPdfWriter &writer, const print::PrintJob &job)
{
    canvas::setupPdfPage(writer, print::pageLayoutOf(job.paper));
    return writer;
}

} // namespace

// Positions count from the job's origin, as the print path's do.
PlainPdf::PlainPdf(const print::PrintJob &job) : m_writer(job.pdfPath), m_paint(onPaper(m_writer, job), job.originMm) {}

void PlainPdf::line(QPointF fromMm, QPointF toMm, double penMm)
{
    const double px = m_paint.pxPerMm();
    // The round cap reaches half a pen width past each end. The pen is set directly on the
    // painter, so penChanged has to follow.
    m_paint.painter().setPen(QPen(Qt::black, penMm * px, Qt::SolidLine, Qt::RoundCap));
    m_paint.penChanged();
    m_paint.painter().drawLine(fromMm * px, toMm * px);
}

void PlainPdf::bar(const QRectF &mm)
{
    const double px = m_paint.pxPerMm();
    m_paint.painter().fillRect(QRectF(mm.topLeft() * px, mm.size() * px), Qt::black);
}

void PlainPdf::ellipse(const QRectF &mm, double penMm)
{
    const double px = m_paint.pxPerMm();
    m_paint.painter().setPen(QPen(Qt::black, penMm * px));
    m_paint.penChanged();
    // QPainter keeps its brush between calls, so it is cleared here to draw the outline alone.
    m_paint.painter().setBrush(Qt::NoBrush);
    m_paint.painter().drawEllipse(QRectF(mm.topLeft() * px, mm.size() * px));
}

double boxSize(const print::KindSettings &shown, int box)
{
    // A negative index means that no size is chosen and gives 0; index 0 gives kSmallestSize
    // itself, index 3 three points more.
    const int at = shown.sizeIndex[size_t(box)];
    return at < 0 ? 0 : at + print::kSmallestSize;
}

void PaperPages::layOut()
{
    // The setup comes first because both the canvas and the page count below are worked out from
    // it.
    setup = print::pageSetupOf(run);
    // The label sheets' size boxes follow the sheet, as the preview sets them.
    std::optional<std::array<double, 4>> labelSizes;
    // For a run without label settings the pointer is null and labelSizes stays empty.
    if (const auto *labels = run.settingsAs<print::LabelA4Settings>())
        labelSizes = print::labelSizeBoxSizes(labels->layout);
    shown = print::shownSettings(print::loadPreviewSettings(state.gsAppPath, run.kind, 0, state.gsTitle), run.kind,
                                 labelSizes);
    const print::CanvasSize side = print::canvasFor(run, setup);
    print::PagingInputs in;
    // The sizes go in as text; a box with no size chosen is passed as "0".
    in.sizeBox0 = QString::number(boxSize(shown, 0));
    in.sizeBox1 = QString::number(boxSize(shown, 1));
    in.canvasHeight = side.height;
    in.printer = print::kPdfPrinter;
    in.rows = rows.count();
    paging = print::pageCount(run, setup, in, state.rules);
    addressBlock = print::addressBlockSettings(state.printEnv, run.phoneFields, state.rules, state.gsUser[0]);
}

void PaperPages::draw(canvas::Canvas &canvas, int number) const
{
    canvas.setFontName(font);
    const print::Paper paper = print::paperFor(run, setup, print::kPdfPrinter, state.rules);
    print::Primitives prims(canvas, print::bottomGuardOf(paper, belowMm));
    // printedPage fills in the basics for a printed page, and the lines below add the table, sizes
    // and settings. The context holds pointers into this object, the state and the local prims, so
    // it must not be used after this call.
    print::PageContext page = printedPage(prims, number, paging.perPage, font);
    page.preview = preview;
    page.footer = state.printEnv.gsFooter;
    page.zipFile = state.gdbZip.get();
    page.rows = &rows;
    page.lineHeightMm = paging.lineHeight;
    for (int i = 0; i < print::kSizeBoxes; ++i)
        page.sizes[size_t(i)] = boxSize(shown, i);
    page.title = shown.title;
    page.run = &run;
    page.env = &state.printEnv;
    page.captions = members::defaultCaptions();
    page.addressBlock = &addressBlock;
    // The run's kind alone chooses the renderer.
    print::rendererFor(run.kind)(page);
}

print::PrintJob PaperPages::pdfJob(const QString &path) const
{
    return pdfJobOf(run, setup, paging.pages, path, state.rules);
}

print::PrintJob pdfJobOf(const print::PrintRun &run, const print::PageSetup &setup, int pages, const QString &path,
                         const Rules &rules)
{
    const print::CanvasSize side = print::canvasFor(run, setup);
    print::PrintJob job;
    job.printer = print::kPdfPrinter;
    job.pdfPath = path;
    job.paper = print::paperFor(run, setup, job.printer, rules);
    job.canvasMm = QSizeF(side.width, side.height);
    // The origin of a user's "PDF 파일" run with no offset of its own set.
    job.originMm = print::printableOrigin(job.printer, std::nullopt, {});
    // Page numbers count from 1, so 3 pages give 1, 2, 3 and a count of 0 leaves the job without
    // pages.
    for (int n = 1; n <= pages; ++n)
        job.pages << n;
    return job;
}

GiroSheets giroSheets(const print::PrintRun &run, const QString &path, const Rules &rules)
{
    const print::PageSetup setup = print::pageSetupOf(run);
    // Only the canvas height and the printer are set; the size boxes and the row count keep the
    // defaults of PagingInputs.
    print::PagingInputs in;
    in.canvasHeight = print::canvasFor(run, setup).height;
    in.printer = print::kPdfPrinter;
    GiroSheets g;
    g.paging = print::pageCount(run, setup, in, rules);
    g.job = pdfJobOf(run, setup, g.paging.pages, path, rules);
    return g;
}

void PaperPages::markRouteCodes()
{
    run.options.routeCodes = true;
    run.routeCodesMarked = true;
    // Codes of an earlier table are dropped, so the map holds just those made from the rows below.
    // The rows must be filled before this is called.
    run.jbApi.clear();
    for (int i = 0; i < rows.count(); ++i)
        for (const QString &field : {QStringLiteral("우편번호1"), QStringLiteral("우편번호2")}) {
            const QString zip = rows.text(i, field);
            // The code is made up from the first three characters: "135-792" gives "x|135(관악) 12
            // 3". A zip shared by several members just writes the same entry again.
            if (!zip.isEmpty())
                run.jbApi.insert(addresses::jbApiKey(zip), QStringLiteral("x|%1(관악) 12 3").arg(zip.left(3)));
        }
}

// Changes the run, so call it before layOut.
void PaperPages::barcodeRun(int kind)
{
    run.kind = kind;
    run.options.zipBarcode = true;
    markRouteCodes();
}

void barcodeTable(AppState &state, int members, int selected)
{
    // Set before the table is made, because the print table is made under the state's account.
    state.gsLoginId = QStringLiteral("bench");
    fixture::printGeneratedTable(state,
                                 {.members = members, .oldZips = fixture::OldZips::EvenCodes, .most = selected});
}

namespace {

PdfTimes recordedRun(const print::PrintJob &job, const print::PageDrawer &draw)
{
    PdfTimes t;
    // Goes through all the job's pages but writes no PDF; only the calls are kept.
    print::drawPages(t.calls, job, draw);
    return t;
}

} // namespace

PdfTimes timePdf(const PaperPages &pages, const QString &ours, int runs, const Side &baseline)
{
    const print::PrintJob job = pages.pdfJob(ours);
    const print::PageDrawer draw = [&](canvas::Canvas &c, int n) { pages.draw(c, n); };
    // Recorded outside measure, so the recording's cost doesn't enter the times. The drawer is the
    // one timed below, so the counts belong to the same pages.
    PdfTimes t = recordedRun(job, draw);
    // Each round overwrites printed, which ends up with the last round's page count.
    t.times = measure(runs, {QString(), [&] { t.printed = print::printPages(job, draw).printed; }}, {baseline});
    return t;
}

// Fields not set here keep their defaults; a caller such as PaperPages::draw adds the rows, run
// and sizes itself.
print::PageContext printedPage(print::Primitives &draw, int number, int perPage, const QString &fontName)
{
    print::PageContext page;
    page.page = number;
    page.draw = &draw;
    page.preview = false;
    page.recordsPerPage = perPage;
    page.fontName = fontName;
    return page;
}

print::FreeFormRow layoutRow(int top, int left, const char *content, int size)
{
    // The layout keeps its numbers as text, and content is read as UTF-8.
    return print::FreeFormRow{0, QString::number(top), QString::number(left), QString::fromUtf8(content),
                              QString::number(size)};
}

void PdfTimes::report(const QString &what, const QString &ours, const QString &bare) const
{
    bench::report(what.arg(printed), times);
    // The lower bound keeps a time of 0 from dividing by zero below.
    const double oursMs = std::max(1e-9, times.ours.wallAt(50)), bareMs = std::max(1e-9, times.baseline().wallAt(50));
    // Times are in milliseconds: 200 pages in 4000 ms make 50 a second. Both rates use our page
    // count, so the baseline has to draw as many pages. The file sizes are read now, so both PDFs
    // must still be there.
    std::printf("  pages a second: ours %.0f, baseline %.0f (%lld texts; PDF %.1f MB beside %.1f MB)\n",
                printed / oursMs * 1000, printed / bareMs * 1000, texts(), QFile(ours).size() / 1e6,
                QFile(bare).size() / 1e6);
}

} // namespace bench
