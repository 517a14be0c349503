// Speed of printing to PDF through the print path (the print job, the renderers, the print table read by key)
// beside raw QPdfWriter and QPainter drawing the same texts and lines in the same fonts, sizes and places, from a
// list recorded before timing: kinds 0 and 1 for every member of a generated file of 50,000.
// Usage: bench_print_pdf [members]
#include "platform/fonts.h"
#include "print/address_book_renderers.h"
#include "print/print_table_rows.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/paper_pages.h"
#include "support/temp_program.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

constexpr int kRuns = 3;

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
        const bench::PdfTimes t = bench::timePdf(pages, ours, bare, kRuns);
        t.report(QStringLiteral("kind %1, %2 pages to PDF").arg(kind), ours, bare);
    }
    QFile::remove(ours);
    QFile::remove(bare);
    std::printf("\ngoal: at most 1.5x raw QPainter\n");
    return 0;
}
