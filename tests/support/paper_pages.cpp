#include "support/paper_pages.h"

#include "common/app_state.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "print/label_a4.h"
#include "print/preview_paging.h"
#include "print/print_job.h"
#include "roster/field_captions.h"

#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>

using canvas::RecordingTarget;

namespace bench {

void rawPdf(const QList<RecordingTarget::Call> &calls, const QPageLayout &layout, const QString &path,
            const QStringList &pictures)
{
    QPdfWriter writer(path);
    canvas::setupPdfPage(writer, layout);
    QPainter painter(&writer);
    const double pxPerMm = writer.logicalDpiX() / 25.4;
    const auto px = [pxPerMm](const QRectF &mm) { return QRectF(mm.topLeft() * pxPerMm, mm.size() * pxPerMm); };
    canvas::FontKey current{QString(), -1, false};
    qsizetype picture = 0;
    for (const RecordingTarget::Call &c : calls) {
        switch (c.kind) {
        case RecordingTarget::Kind::Text:
            if (!(c.font == current)) {
                current = c.font;
                QFont f(current.family);
                f.setPointSizeF(current.pointSize);
                f.setBold(current.bold);
                f.setHintingPreference(QFont::PreferNoHinting);
                f.setKerning(false);
                painter.setFont(f);
            }
            painter.setPen(c.colour);
            painter.drawText(c.baseline * pxPerMm, c.text);
            break;
        case RecordingTarget::Kind::Line:
            painter.setPen(QPen(c.colour, c.penMm * pxPerMm, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(c.pos * pxPerMm, c.end * pxPerMm);
            break;
        case RecordingTarget::Kind::FillRect:
            painter.fillRect(px(c.rect), c.colour);
            break;
        case RecordingTarget::Kind::Ellipse:
            painter.setPen(c.penMm > 0 ? QPen(c.colour, c.penMm * pxPerMm) : QPen(Qt::NoPen));
            painter.setBrush(c.fill.isValid() ? QBrush(c.fill) : QBrush(Qt::NoBrush));
            painter.drawEllipse(px(c.rect));
            break;
        case RecordingTarget::Kind::Picture:
            if (picture < pictures.size())
                painter.drawImage(px(c.rect), QImage(pictures.at(picture++)));
            break;
        case RecordingTarget::Kind::NewSheet:
            writer.newPage();
            break;
        default:
            break;
        }
    }
}

double boxSize(const print::KindSettings &shown, int box)
{
    const int at = shown.sizeIndex[size_t(box)];
    return at < 0 ? 0 : at + print::kSmallestSize;
}

void PaperPages::layOut()
{
    setup = print::pageSetupOf(run);
    // The label sheets' size boxes follow the sheet, as the preview sets them.
    std::optional<std::array<double, 4>> labelSizes;
    if (const auto *labels = run.settingsAs<print::LabelA4Settings>())
        labelSizes = print::labelSizeBoxSizes(labels->layout);
    shown = print::shownSettings(print::loadPreviewSettings(state.gsAppPath, run.kind, 0, state.gsTitle), run.kind,
                                 labelSizes);
    const print::CanvasSize side = print::canvasFor(run, setup);
    print::PagingInputs in;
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
    const QString font = QStringLiteral("굴림체");
    canvas.setFontName(font);
    const print::Paper paper = print::paperFor(run, setup, print::kPdfPrinter, state.rules);
    print::Primitives prims(canvas, print::bottomGuardOf(paper));
    print::PageContext page = printedPage(prims, number, paging.perPage, font);
    page.rows = &rows;
    page.lineHeightMm = paging.lineHeight;
    for (int i = 0; i < print::kSizeBoxes; ++i)
        page.sizes[size_t(i)] = boxSize(shown, i);
    page.title = shown.title;
    page.run = &run;
    page.env = &state.printEnv;
    page.captions = roster::defaultCaptions();
    page.addressBlock = &addressBlock;
    print::rendererFor(run.kind)(page);
}

print::PrintJob PaperPages::pdfJob(const QString &path) const
{
    const print::CanvasSize side = print::canvasFor(run, setup);
    print::PrintJob job;
    job.printer = print::kPdfPrinter;
    job.pdfPath = path;
    job.paper = print::paperFor(run, setup, job.printer, state.rules);
    job.canvasMm = QSizeF(side.width, side.height);
    for (int n = 1; n <= paging.pages; ++n)
        job.pages << n;
    return job;
}

void PaperPages::markRouteCodes()
{
    run.options.routeCodes = true;
    run.routeCodesMarked = true;
    run.jbApi.clear();
    for (int i = 0; i < rows.count(); ++i)
        for (const QString &field : {QStringLiteral("우편번호1"), QStringLiteral("우편번호2")}) {
            const QString zip = rows.text(i, field);
            if (!zip.isEmpty())
                run.jbApi.insert(addresses::jbApiKey(zip), QStringLiteral("x|%1(관악) 12 3").arg(zip.left(3)));
        }
}

void PaperPages::barcodeRun(int kind)
{
    run.kind = kind;
    run.options.zipBarcode = true;
    markRouteCodes();
}

void barcodeTable(AppState &state, int members, int selected)
{
    state.gsLoginId = QStringLiteral("bench");
    fixture::printGeneratedTable(state,
                                 {.members = members, .oldZips = fixture::OldZips::EvenCodes, .most = selected});
}

PdfTimes timePdf(const PaperPages &pages, const QString &ours, const QString &bare, int runs)
{
    return timePdf(pages.pdfJob(ours), [&](canvas::Canvas &c, int n) { pages.draw(c, n); }, bare, runs);
}

PdfTimes timePdf(const print::PrintJob &job, const print::PageDrawer &draw, const QString &bare, int runs,
                 const QStringList &pictures)
{
    PdfTimes t;
    RecordingTarget recorded;
    print::drawPages(recorded, job, draw);
    t.calls = recorded.calls();

    // Turn about, so that a busy machine weighs on both alike.
    std::vector<double> oursRuns, bareRuns;
    for (int run = 0; run < runs; ++run) {
        oursRuns.push_back(timesMs(1, [&] { t.printed = print::printPages(job, draw).printed; })[0]);
        bareRuns.push_back(timesMs(1, [&] { rawPdf(t.calls, print::pageLayoutOf(job.paper), bare, pictures); })[0]);
    }
    std::sort(oursRuns.begin(), oursRuns.end());
    std::sort(bareRuns.begin(), bareRuns.end());
    t.oursMs = percentile(oursRuns, 50);
    t.bareMs = percentile(bareRuns, 50);
    return t;
}

SheetParts sheetParts(const print::PrintJob &job, const print::PageDrawer &draw, int previewPages, int runs)
{
    const int sheets = int(job.pages.size());
    const int shown = std::min(previewPages, sheets);
    SheetParts parts;
    parts.recordedMs = medianMs(runs, [&] {
                           RecordingTarget target;
                           print::drawPages(target, job, draw);
                       })
                       / std::max(1, sheets);
    const QSizeF pageMm(210, 297);
    QImage image = canvas::PainterTarget::previewImage(pageMm, 96, 1);
    parts.previewMs = medianMs(runs, [&] {
                          const auto target = canvas::PainterTarget::preview(image, pageMm, 96, 1);
                          canvas::Canvas canvas(*target, pageMm);
                          for (int n = 1; n <= shown; ++n) {
                              canvas.clear();
                              draw(canvas, n);
                          }
                      })
                      / std::max(1, shown);
    return parts;
}

void reportSheets(const PdfTimes &t, const char *what, const SheetParts &parts)
{
    std::printf("%-44s %10.3f ms a sheet (raw QPainter %.3f)\n", what, t.oursMs / std::max(1, t.printed),
                t.bareMs / std::max(1, t.printed));
    std::printf("%-44s %10.3f ms a sheet\n", "  renderer into the recording target", parts.recordedMs);
    std::printf("%-44s %10.3f ms a page\n", "  preview page (96 dpi image)", parts.previewMs);
}

print::PrintJob pdfPages(const QString &path, int pages)
{
    print::PrintJob job;
    job.printer = print::kPdfPrinter;
    job.pdfPath = path;
    for (int n = 1; n <= pages; ++n)
        job.pages << n;
    return job;
}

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
    return print::FreeFormRow{0, QString::number(top), QString::number(left), QString::fromUtf8(content),
                              QString::number(size)};
}

qlonglong PdfTimes::texts() const
{
    qlonglong n = 0;
    for (const RecordingTarget::Call &c : calls)
        n += c.kind == RecordingTarget::Kind::Text;
    return n;
}

void PdfTimes::report(const QString &what, const QString &ours, const QString &bare) const
{
    bench::report(what.arg(printed), oursMs, bareMs);
    std::printf("%-44s %9.0f p/s %9.0f p/s   (%lld texts; PDF %.1f MB beside %.1f MB)\n", "  pages a second",
                printed / oursMs * 1000, printed / bareMs * 1000, texts(), QFile(ours).size() / 1e6,
                QFile(bare).size() / 1e6);
}

} // namespace bench
