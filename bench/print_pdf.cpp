// Speed of printing to PDF through the print path (the print job, the renderers, the print table read by key):
// kinds 0 and 1, each beside a plain QPdfWriter and QPainter program that reads the same print table by key and
// draws the same texts and rules in the same fonts (made once and kept), sizes and places, laying the page out
// itself (the layouts the preview benchmark's baseline shares, tests/support/plain_pages). Both sides print
// from the origin of a user's PDF run. Every member of a generated file of 50,000.
// Usage: bench_print_pdf [members]
#include "platform/fonts.h"
#include "print/address_book_renderers.h"
#include "print/print_table_rows.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/paper_pages.h"
#include "support/plain_pages.h"
#include "support/temp_program.h"

#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <cstdio>

namespace {

constexpr int kRuns = 3;

// The kind as a plain program writes it: per page the layout of tests/support/plain_pages, each field read from the
// print table by its row's key, one QPainter on one QPdfWriter from the job's origin.
void plainPdf(const bench::PaperPages &pages, const QString &path, qlonglong &texts)
{
    const print::PrintJob job = pages.pdfJob(path);
    QPdfWriter writer(job.pdfPath);
    canvas::setupPdfPage(writer, print::pageLayoutOf(job.paper));
    bench::PlainPainter painter(writer, writer.logicalDpiX() / 25.4, 25.4 / 300);
    const bench::PlainLayout layout{pages, job.canvasMm.width(), job.canvasMm.height()};
    const bench::PrintTableFields rows(pages.rows);
    painter.begin(writer, job.originMm);
    for (int page = 1; page <= pages.paging.pages; ++page) {
        if (page > 1)
            writer.newPage();
        bench::plainPage(layout, painter, rows, page);
    }
    painter.end();
    texts = painter.texts();
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    fonts::installSubstitutions();
    const int members = argc > 1 ? std::atoi(argv[1]) : 50000;
    TempProgram p;
    p.state.gsLoginId = QStringLiteral("bench");
    fixture::printGeneratedTable(p.state, {.members = members});
    print::registerAddressBookRenderers();
    const print::PrintTableRows rows(p.state);
    std::printf("%d rows in the print table\n", rows.count());

    const QString ours = p.home() + QStringLiteral("ours.pdf");
    const QString bare = p.home() + QStringLiteral("bare.pdf");
    for (const int kind : {0, 1}) {
        bench::PaperPages pages{p.state, {}, {}, {}, {}, rows, {}};
        pages.run.kind = kind;
        pages.layOut();
        qlonglong plainTexts = 0;
        const bench::PdfTimes t = bench::timePdf(
            pages, ours, kRuns,
            {QStringLiteral("a plain QPainter program reading the print table by key, laying the page out"),
             [&] { plainPdf(pages, bare, plainTexts); }});
        t.report(QStringLiteral("kind %1, ").arg(kind) + QStringLiteral("%1 pages to PDF"), ours, bare);
        std::printf("  texts drawn: ours %lld, the plain program %lld\n", t.texts(), plainTexts);
    }
    QFile::remove(ours);
    QFile::remove(bare);
    std::printf("\ngoal: kind 0 at most 1.3x the plain program; kind 1 at most 1.5x the plain program\n");
    return 0;
}
