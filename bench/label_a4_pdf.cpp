// Speed of printing kind 13 A4 labels to PDF through the print path (the print job, Print13, the print table read
// by key) beside raw QPdfWriter and QPainter drawing the same texts (fitted sizes included), colours and bars at the
// same places from a list recorded before timing: 10,000 members of a generated file of 50,000 on sheet 11
// (10 x 4 labels, 250 pages), half of them with six-digit zips, route codes and barcodes on, the red phrase on, and
// a third of the address lines lengthened so that the fit rule shrinks them. Also the renderer alone, a page
// drawn into the recording target.
// Usage: bench_label_a4_pdf [members] [labels] [keep.pdf] [sheet 1..11]
#include "data/print_table.h"
#include "platform/canvas.h"
#include "platform/db/database.h"
#include "platform/fonts.h"
#include "print/label_a4_renderer.h"
#include "print/print_table_rows.h"
#include "support/bench_report.h"
#include "support/paper_pages.h"
#include "support/temp_program.h"

#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>

using canvas::RecordingTarget;

namespace {

constexpr int kRuns = 3;

// The sheet as the window sets it, the red phrase on.
print::LabelA4Settings labelWindow(int sheet)
{
    print::LabelA4Settings s;
    s.layout = sheet;
    s.measures = print::labelA4Defaults(sheet);
    s.boxes = print::labelA4DesignBoxes();
    s.phrase = {true, QStringLiteral("정기간행물"), QStringLiteral("30"), QStringLiteral("1"), QStringLiteral("7"), 4};
    s.barcode = true;
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    fonts::installSubstitutions();
    const int members = argc > 1 ? std::atoi(argv[1]) : 50000;
    const int labels = argc > 2 ? std::atoi(argv[2]) : 10000;
    const QString keep = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    const int sheet = argc > 4 ? std::clamp(std::atoi(argv[4]), 1, print::kLabelA4Layouts) : 11;
    TempProgram p;
    bench::barcodeTable(p.state, members, labels);
    // A third of the members get an address line too long for a 47 mm label.
    p.state.gdbTemp->execute(QStringLiteral("Update %1 Set 주소11 = 주소11 || ' 한빛빌딩 12층 1203호', "
                                            "주소21 = 주소21 || ' 한빛빌딩 12층 1203호' Where codeman % 3 = 0")
                                 .arg(data::quotedPrintTable(p.state)));
    print::registerLabelA4Renderer(p.state);
    const print::PrintTableRows rows(p.state);

    bench::PaperPages pages{p.state, {}, {}, {}, {}, rows, {}};
    pages.barcodeRun(13);
    pages.run.settings = labelWindow(sheet);
    pages.layOut();

    const QString ours = keep.isEmpty() ? p.home() + QStringLiteral("ours.pdf") : keep;
    const QString bare = p.home() + QStringLiteral("bare.pdf");
    const bench::PdfTimes t = bench::timePdf(pages, ours, bare, kRuns);

    qlonglong bars = 0, fitted = 0, red = 0;
    for (const RecordingTarget::Call &c : t.calls) {
        bars += c.kind == RecordingTarget::Kind::FillRect;
        fitted += c.kind == RecordingTarget::Kind::Text && c.font.pointSize != std::floor(c.font.pointSize);
        red += c.kind == RecordingTarget::Kind::Text && c.colour != QColor(Qt::black);
    }
    std::printf("%d rows in the print table, %d labels a sheet; %lld bars, %lld texts at half-point sizes, "
                "%lld coloured texts a run\n",
                rows.count(), pages.paging.perPage, bars, fitted, red);
    t.report(QStringLiteral("kind 13, sheet %1, %2 labels, %3 pages to PDF").arg(sheet).arg(rows.count()), ours, bare);
    const int printed = std::max(1, t.printed);
    std::printf("  %.3f ms a page (raw QPainter %.3f)\n", t.times.ours.wallAt(50) / printed,
                t.times.baseline().wallAt(50) / printed);

    // The renderer alone: every page into the recording target.
    const print::PrintJob job = pages.pdfJob(ours);
    const bench::Comparison recorded = bench::alone(
        QStringLiteral("  the renderer into the recording target, %1 pages").arg(t.printed), kRuns,
        [&] {
            RecordingTarget target;
            print::drawPages(target, job, [&](canvas::Canvas &c, int n) { pages.draw(c, n); });
        },
        QStringLiteral("a part of the PDF above (its drawing without the PDF)"));
    std::printf("  %.3f ms a page\n", recorded.ours.wallAt(50) / printed);
    if (keep.isEmpty())
        QFile::remove(ours);
    QFile::remove(bare);
    std::printf("\ngoal: at most 1.5x raw QPainter\n");
    return 0;
}
