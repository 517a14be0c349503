// Speed of printing to PDF through the print path (the print job, the renderers, the print table read by key)
// beside raw QPdfWriter and QPainter drawing the same texts and lines in the same fonts, sizes and places, from a
// list recorded before timing: kinds 0 and 1 for every member of a generated file of 50,000.
// Usage: bench_print_pdf [members]
#include "data/print_table.h"
#include "platform/canvas.h"
#include "platform/db/database.h"
#include "platform/fonts.h"
#include "print/address_book_renderers.h"
#include "print/preview_paging.h"
#include "print/preview_settings.h"
#include "print/print_job.h"
#include "print/print_table_rows.h"
#include "print/renderer.h"
#include "roster/field_captions.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/temp_program.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>

using canvas::RecordingTarget;

namespace {

constexpr int kRuns = 3;

// The bare form: one painter on one writer at the same page, a font made when the key changes, text at its
// baseline, lines with their pens.
void rawPdf(const QList<RecordingTarget::Call> &calls, const QPageLayout &layout, const QString &path)
{
    QPdfWriter writer(path);
    canvas::setupPdfPage(writer, layout);
    QPainter painter(&writer);
    const double pxPerMm = writer.logicalDpiX() / 25.4;
    canvas::FontKey current{QString(), -1, false};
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
            painter.fillRect(QRectF(c.rect.topLeft() * pxPerMm, c.rect.size() * pxPerMm), c.colour);
            break;
        case RecordingTarget::Kind::NewSheet:
            writer.newPage();
            break;
        default:
            break;
        }
    }
}

// A size box's points as the preview shows it: its list position plus the smallest size; none is 0.
double boxSize(const print::KindSettings &shown, int box)
{
    const int at = shown.sizeIndex[size_t(box)];
    return at < 0 ? 0 : at + print::kSmallestSize;
}

// What the preview's print button hands the renderer of a paper page, with the kind's stored sizes and title.
struct PaperPages {
    const AppState &state;
    print::PrintRun run;
    print::PageSetup setup;
    print::Paging paging;
    print::KindSettings shown;
    const print::PrintRows &rows;

    void draw(canvas::Canvas &canvas, int number) const
    {
        const QString font = QStringLiteral("굴림체");
        canvas.setFontName(font);
        print::Primitives prims(canvas, print::BottomGuard::standardPage(297));
        print::PageContext page;
        page.page = number;
        page.draw = &prims;
        page.preview = false;
        page.rows = &rows;
        page.recordsPerPage = paging.perPage;
        page.lineHeightMm = paging.lineHeight;
        for (int i = 0; i < print::kSizeBoxes; ++i)
            page.sizes[size_t(i)] = boxSize(shown, i);
        page.fontName = font;
        page.title = shown.title;
        page.run = &run;
        page.env = &state.printEnv;
        page.captions = roster::defaultCaptions();
        print::rendererFor(run.kind)(page);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    fonts::installSubstitutions();
    const int members = argc > 1 ? std::atoi(argv[1]) : 50000;
    TempProgram p;
    p.state.gsLoginId = QStringLiteral("bench");
    fixture::openGeneratedMemberFile(p.state, members, 1);
    p.state.sSort = QStringLiteral("Order By 성명, codeman");
    const std::vector<qint64> all =
        p.state.gdbMember->loadKeys(QStringLiteral("Select codeman from 회원명부 ") + p.state.sSort);
    data::BuildPrintSelection(p.state, {p.state.sSort, QList<qint64>(all.begin(), all.end()), true});
    print::registerAddressBookRenderers();
    const print::PrintTableRows rows(p.state);
    std::printf("%d rows in the print table\n\n%-44s %13s %13s %8s\n", rows.count(), "", "print path", "raw QPainter",
                "ratio");

    const QString ours = p.home() + QStringLiteral("ours.pdf");
    const QString bare = p.home() + QStringLiteral("bare.pdf");
    for (const int kind : {0, 1}) {
        PaperPages pages{p.state, {}, {}, {}, {}, rows};
        pages.run.kind = kind;
        pages.setup = print::pageSetupOf(pages.run);
        pages.shown = print::shownSettings(print::loadPreviewSettings(p.home(), kind, 0, p.state.gsTitle), kind);
        const print::CanvasSize side = print::canvasFor(pages.run, pages.setup);
        print::PagingInputs in;
        in.sizeBox0 = QString::number(boxSize(pages.shown, 0));
        in.sizeBox1 = QString::number(boxSize(pages.shown, 1));
        in.canvasHeight = side.height;
        in.printer = print::kPdfPrinter;
        in.rows = rows.count();
        pages.paging = print::pageCount(pages.run, pages.setup, in, p.state.rules);

        print::PrintJob job;
        job.printer = print::kPdfPrinter;
        job.pdfPath = ours;
        job.paper = print::paperFor(pages.run, pages.setup, job.printer, p.state.rules);
        job.canvasMm = QSizeF(side.width, side.height);
        for (int n = 1; n <= pages.paging.pages; ++n)
            job.pages << n;
        const auto draw = [&](canvas::Canvas &c, int n) { pages.draw(c, n); };

        RecordingTarget recorded;
        print::drawPages(recorded, job, draw);
        const QList<RecordingTarget::Call> calls = recorded.calls();

        // Turn about, so that a busy machine weighs on both alike.
        int printed = 0;
        std::vector<double> oursRuns, bareRuns;
        for (int run = 0; run < kRuns; ++run) {
            oursRuns.push_back(bench::timesMs(1, [&] { printed = print::printPages(job, draw).printed; })[0]);
            bareRuns.push_back(bench::timesMs(1, [&] { rawPdf(calls, print::pageLayoutOf(job.paper), bare); })[0]);
        }
        std::sort(oursRuns.begin(), oursRuns.end());
        std::sort(bareRuns.begin(), bareRuns.end());
        const double oursMs = bench::percentile(oursRuns, 50);
        const double bareMs = bench::percentile(bareRuns, 50);
        bench::report(QStringLiteral("kind %1, %2 pages to PDF").arg(kind).arg(printed), oursMs, bareMs);
        std::printf("%-44s %9.0f p/s %9.0f p/s   (%lld texts; PDF %.1f MB beside %.1f MB)\n", "  pages a second",
                    printed / oursMs * 1000, printed / bareMs * 1000, qlonglong(recorded.texts().size()),
                    QFile(ours).size() / 1e6, QFile(bare).size() / 1e6);
    }
    QFile::remove(ours);
    QFile::remove(bare);
    std::printf("\ngoal: at most 1.5x raw QPainter\n");
    return 0;
}
