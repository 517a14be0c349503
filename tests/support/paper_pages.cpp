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

namespace {

// Paints the calls with one painter at pxPerMm; at a new sheet, `newSheet` starts one, or stops the drawing by
// returning false.
void rawPaint(QPainter &painter, double pxPerMm, const CompactCalls &recorded, const QStringList &pictures,
              const std::function<bool()> &newSheet)
{
    using Kind = CompactCalls::Kind;
    // The quality the program's pages are drawn in, so that both make the same picture.
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const auto px = [pxPerMm](const CompactCalls::Call &c) {
        return QRectF(c.a * pxPerMm, c.b * pxPerMm, c.c() * pxPerMm, c.d() * pxPerMm);
    };
    // Each font made once and kept, as a plain program keeps the few fonts it draws in.
    std::vector<std::optional<QFont>> fonts;
    int current = -1;
    QRgb pen = 0;
    bool penSet = false;
    qsizetype picture = 0;
    const std::deque<CompactCalls::Call> &calls = recorded.calls();
    for (size_t i = 0; i < calls.size(); ++i) {
        const CompactCalls::Call &c = calls[i];
        // A line's and an ellipse's pen and fill, in the call after them.
        const auto penOf = [&] { return std::bit_cast<float>(calls[i + 1].u); };
        switch (c.kind) {
        case Kind::Text: {
            if (c.font != current) {
                current = c.font;
                if (fonts.size() <= c.font)
                    fonts.resize(size_t(c.font) + 1);
                std::optional<QFont> &f = fonts[c.font];
                if (!f) {
                    const canvas::FontKey &key = recorded.font(c);
                    f.emplace(key.family);
                    f->setPointSizeF(key.pointSize);
                    f->setBold(key.bold);
                    f->setHintingPreference(QFont::PreferNoHinting);
                    f->setKerning(false);
                }
                painter.setFont(*f);
            }
            if (!penSet || pen != c.colour) {
                painter.setPen(QColor::fromRgba(c.colour));
                pen = c.colour;
                penSet = true;
            }
            painter.drawText(QPointF(c.a * pxPerMm, c.b * pxPerMm), recorded.text(c));
            break;
        }
        case Kind::Line:
            painter.setPen(QPen(QColor::fromRgba(c.colour), penOf() * pxPerMm, Qt::SolidLine, Qt::RoundCap));
            penSet = false;
            painter.drawLine(QPointF(c.a, c.b) * pxPerMm, QPointF(c.c(), c.d()) * pxPerMm);
            break;
        case Kind::FillRect:
            painter.fillRect(px(c), QColor::fromRgba(c.colour));
            break;
        case Kind::Ellipse: {
            const CompactCalls::Call &style = calls[i + 1];
            painter.setPen(penOf() > 0 ? QPen(QColor::fromRgba(c.colour), penOf() * pxPerMm) : QPen(Qt::NoPen));
            penSet = false;
            painter.setBrush(style.noFill ? QBrush(Qt::NoBrush) : QBrush(QColor::fromRgba(style.v)));
            painter.drawEllipse(px(c));
            break;
        }
        case Kind::Picture:
            if (picture < pictures.size())
                painter.drawImage(px(c), QImage(pictures.at(picture++)));
            break;
        case Kind::NewSheet:
            if (!newSheet())
                return;
            break;
        case Kind::Pen:
            break;
        }
    }
}

} // namespace

void CompactCalls::text(QPointF, QPointF baseline, const QString &text, const canvas::FontKey &font,
                        const QColor &colour)
{
    if (text.isEmpty())
        return;   // draws nothing
    Call c{Kind::Text};
    auto at = std::find(m_fonts.begin(), m_fonts.end(), font);
    if (at == m_fonts.end())
        at = m_fonts.insert(m_fonts.end(), font);
    c.font = quint16(at - m_fonts.begin());
    c.colour = colour.rgba();
    c.a = float(baseline.x());
    c.b = float(baseline.y());
    if (m_pool.empty() || m_pool.back().size() + text.size() > kPartChars) {
        m_pool.emplace_back();
        m_pool.back().reserve(std::max(kPartChars, text.size()));
    }
    c.u = quint32((m_pool.size() - 1) << kPartBits | size_t(m_pool.back().size()));
    c.v = quint32(text.size());
    m_pool.back() += text;
    m_calls.push_back(c);
    ++texts;
    halfPointTexts += font.pointSize != std::floor(font.pointSize);
    colouredTexts += colour != QColor(Qt::black);
}

void CompactCalls::add(Kind kind, QPointF at, QPointF second, const QColor &colour)
{
    Call c{kind};
    c.colour = colour.rgba();
    c.a = float(at.x());
    c.b = float(at.y());
    c.u = std::bit_cast<quint32>(float(second.x()));
    c.v = std::bit_cast<quint32>(float(second.y()));
    m_calls.push_back(c);
}

void CompactCalls::pen(double penMm, const QColor &fill)
{
    Call c{Kind::Pen};
    c.noFill = !fill.isValid();
    c.u = std::bit_cast<quint32>(float(penMm));
    c.v = fill.isValid() ? fill.rgba() : 0;
    m_calls.push_back(c);
}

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

void CompactCalls::picture(const QImage &, const QRectF &rect)
{
    add(Kind::Picture, rect.topLeft(), QPointF(rect.width(), rect.height()), QColor());
    ++pictures;
}

void CompactCalls::newSheet() { m_calls.push_back(Call{Kind::NewSheet}); }

void rawPdf(const CompactCalls &calls, const QPageLayout &layout, const QString &path, const QStringList &pictures)
{
    QPdfWriter writer(path);
    canvas::setupPdfPage(writer, layout);
    QPainter painter(&writer);
    rawPaint(painter, writer.logicalDpiX() / 25.4, calls, pictures, [&] { return writer.newPage(); });
}

void rawImage(QImage &image, const CompactCalls &calls, int sheets, const QStringList &pictures)
{
    QPainter painter(&image);
    image.fill(Qt::white);
    int sheet = 1;
    rawPaint(painter, image.dotsPerMeterX() / 1000.0, calls, pictures, [&] {
        if (++sheet > sheets)
            return false;
        image.fill(Qt::white);
        return true;
    });
}

PlainPdf::PlainPdf(const print::PrintJob &job) : m_writer(job.pdfPath)
{
    canvas::setupPdfPage(m_writer, print::pageLayoutOf(job.paper));
    m_painter.begin(&m_writer);
    m_painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    m_pxPerMm = m_writer.logicalDpiX() / 25.4;
    // Positions count from the job's origin, as the print path's do.
    m_painter.translate(job.originMm * m_pxPerMm);
    setFont(QStringLiteral("NanumGothicCoding"), 10);
}

void PlainPdf::setFont(const QString &family, double points, bool bold)
{
    const KeptFonts::Font &f = m_fonts.get(family, points, bold);
    if (m_font != &f) {
        m_font = &f;
        m_painter.setFont(f.font);
    }
}

void PlainPdf::text(double yMm, double xMm, const QString &text, const QColor &colour)
{
    if (text.isEmpty())
        return;
    if (m_pen != colour) {
        m_pen = colour;
        m_painter.setPen(colour);
    }
    m_painter.drawText(QPointF(xMm * m_pxPerMm, yMm * m_pxPerMm + m_font->metrics.ascent()), text);
    ++m_texts;
}

void PlainPdf::line(QPointF fromMm, QPointF toMm, double penMm)
{
    m_painter.setPen(QPen(Qt::black, penMm * m_pxPerMm, Qt::SolidLine, Qt::RoundCap));
    m_pen = QColor();
    m_painter.drawLine(fromMm * m_pxPerMm, toMm * m_pxPerMm);
}

void PlainPdf::bar(const QRectF &mm)
{
    m_painter.fillRect(QRectF(mm.topLeft() * m_pxPerMm, mm.size() * m_pxPerMm), Qt::black);
}

void PlainPdf::ellipse(const QRectF &mm, double penMm)
{
    m_painter.setPen(QPen(Qt::black, penMm * m_pxPerMm));
    m_pen = QColor();
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawEllipse(QRectF(mm.topLeft() * m_pxPerMm, mm.size() * m_pxPerMm));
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
    canvas.setFontName(font);
    const print::Paper paper = print::paperFor(run, setup, print::kPdfPrinter, state.rules);
    print::Primitives prims(canvas, print::bottomGuardOf(paper, belowMm));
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
    for (int n = 1; n <= pages; ++n)
        job.pages << n;
    return job;
}

GiroSheets giroSheets(const print::PrintRun &run, const QString &path, const Rules &rules)
{
    const print::PageSetup setup = print::pageSetupOf(run);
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

namespace {

PdfTimes recordedRun(const print::PrintJob &job, const print::PageDrawer &draw)
{
    PdfTimes t;
    print::drawPages(t.calls, job, draw);
    return t;
}

} // namespace

PdfTimes timePdf(const PaperPages &pages, const QString &ours, int runs, const Side &baseline)
{
    const print::PrintJob job = pages.pdfJob(ours);
    const print::PageDrawer draw = [&](canvas::Canvas &c, int n) { pages.draw(c, n); };
    PdfTimes t = recordedRun(job, draw);
    t.times = measure(runs, {QString(), [&] { t.printed = print::printPages(job, draw).printed; }}, {baseline});
    return t;
}

PdfTimes timePdf(const print::PrintJob &job, const print::PageDrawer &draw, const QString &bare, int runs,
                 const QStringList &pictures, const std::function<void()> &prepare)
{
    PdfTimes t = recordedRun(job, draw);
    const QPageLayout layout = print::pageLayoutOf(job.paper);
    t.times = measure(runs, {QString(), [&] { t.printed = print::printPages(job, draw).printed; }, prepare},
                      {{QStringLiteral("raw QPdfWriter + QPainter drawing the recorded calls"),
                        [&] { rawPdf(t.calls, layout, bare, pictures); }}});
    return t;
}

SheetParts sheetParts(const PdfTimes &pdf, const print::PrintJob &job, const print::PageDrawer &draw, int previewPages,
                      int runs, const QStringList &pictures, const std::function<void()> &prepare)
{
    SheetParts parts;
    parts.sheets = int(job.pages.size());
    parts.previewPages = std::min(previewPages, parts.sheets);
    parts.recorded = measure(runs, {QString(), [&] {
                                        SheetRecorder target;
                                        print::drawPages(target, job, draw);
                                    }, prepare},
                             {});
    parts.recorded.names = {QStringLiteral("a part of the PDF above (its drawing without the PDF)")};
    const QSizeF pageMm = job.canvasMm;
    QImage image = canvas::PainterTarget::previewImage(pageMm, 96, 1);
    parts.preview = measure(runs, {QString(), [&] {
                                       const auto target = canvas::PainterTarget::preview(image, pageMm, 96, 1);
                                       canvas::Canvas canvas(*target, pageMm);
                                       for (int n = 1; n <= parts.previewPages; ++n) {
                                           canvas.clear();
                                           draw(canvas, n);
                                       }
                                   }, prepare},
                            {{QStringLiteral("raw QPainter drawing the recorded sheets on the same image"),
                              [&] { rawImage(image, pdf.calls, parts.previewPages, pictures); }}});
    return parts;
}

void reportSheets(const PdfTimes &t, const char *what, const SheetParts &parts)
{
    const int printed = std::max(1, t.printed);
    std::printf("  %s: %.3f ms a sheet (raw QPainter %.3f)\n", what, t.times.ours.wallAt(50) / printed,
                t.times.baseline().wallAt(50) / printed);
    report(QStringLiteral("the renderer into the recording target, %1 sheets").arg(parts.sheets), parts.recorded);
    std::printf("  %.3f ms a sheet\n", parts.recorded.ours.wallAt(50) / std::max(1, parts.sheets));
    report(QStringLiteral("preview pages (a 96 dpi image of the canvas), %1 pages").arg(parts.previewPages), parts.preview);
    const int shown = std::max(1, parts.previewPages);
    std::printf("  %.3f ms a page (raw QPainter %.3f)\n", parts.preview.ours.wallAt(50) / shown,
                parts.preview.baseline().wallAt(50) / shown);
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

void PdfTimes::report(const QString &what, const QString &ours, const QString &bare) const
{
    bench::report(what.arg(printed), times);
    const double oursMs = std::max(1e-9, times.ours.wallAt(50)), bareMs = std::max(1e-9, times.baseline().wallAt(50));
    std::printf("  pages a second: ours %.0f, baseline %.0f (%lld texts; PDF %.1f MB beside %.1f MB)\n",
                printed / oursMs * 1000, printed / bareMs * 1000, texts(), QFile(ours).size() / 1e6,
                QFile(bare).size() / 1e6);
}

} // namespace bench
