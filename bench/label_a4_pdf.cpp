// Speed of printing kind 13 A4 labels to PDF through the print path (the print job, Print13, the print table read
// by key) beside a plain QPdfWriter and QPainter program that reads the same print table by key, measures the same
// address lines for the fit rule and draws the same texts (fitted sizes included), colours and bars at the same
// places, laying the sheet out itself: 10,000 members of a generated file of 50,000 on sheet 11
// (10 x 4 labels, 250 pages), half of them with six-digit zips, route codes and barcodes on, the red phrase on, and
// a third of the address lines lengthened so that the fit rule shrinks them. Also the renderer alone, a page
// drawn into the recording target.
// Usage: bench_label_a4_pdf [members] [labels] [keep.pdf] [sheet 1..11]
#include "common/text_helpers.h"
#include "data/print_table.h"
#include "platform/canvas.h"
#include "platform/db/database.h"
#include "platform/fonts.h"
#include "print/address_block.h"
#include "print/envelope_parts.h"
#include "print/label_a4_renderer.h"
#include "print/option_number.h"
#include "print/primitives.h"
#include "print/print_table_rows.h"
#include "print/route_code.h"
#include "print/zip_barcode.h"
#include "support/bench_report.h"
#include "support/paper_pages.h"
#include "support/temp_program.h"

#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>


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

// Sizes as the label renderer takes them from a box: rounded, halves to even.
double rounded(double points) { return std::nearbyint(points); }

// Kind 13 as a plain program writes it: per label its address block from the row read by key, lines 0 and 1
// shrunk by half points until they fit the fit width (on the last row line 0 split in two when wider than the
// label less 2 mm, as the renderer does), the zip's digits, the route code, the bars below it, the red phrase.
void plainLabels(const bench::PaperPages &pages, const QString &path, qlonglong &texts)
{
    const auto &s = *pages.run.settingsAs<print::LabelA4Settings>();
    const print::PrintJob job = pages.pdfJob(path);
    bench::PlainPdf pdf(job);
    const QString family = fonts::family(pages.font);
    const print::LabelA4Grid grid = print::labelA4Grid(s.layout);
    const int places = grid.places(), count = pages.rows.count();
    const double c = s.leftMargin(), d = s.labelWidth(), fitMm = d - c + 4, x0 = c - 4, y0 = s.topMargin() - 2;
    const bool nameSize = pages.state.rules.equalsOneOf(print::kLabelNameSizeRule, pages.state.gsLoginId);
    std::array<double, 5> size{};
    for (int k = 0; k < 5; ++k)
        size[size_t(k)] = rounded(bench::boxSize(pages.shown, k));
    const auto &gap = pages.state.printEnv.gfZipGap;
    const QColor phraseColour = print::paletteColour(s.phrase.colour).value_or(QColor(Qt::black));
    const double phraseSize = rounded(print::optionNumber(s.phrase.size));
    const QPointF phrase(print::optionNumber(s.phrase.left), print::optionNumber(s.phrase.top));
    const auto fitted = [&](double y, double x, const QString &line) {
        pdf.setFont(family, size[0]);
        const double w = pdf.widthMm(line);
        double points = size[0];
        if (w >= fitMm) {
            while (points > 2 && w * points / size[0] > fitMm)
                points -= 0.5;
            pdf.setFont(family, points);
        }
        pdf.text(y, x, line);
    };
    for (int page = 1; page <= pages.paging.pages; ++page) {
        if (page > 1)
            pdf.newPage();
        const int end = std::min(page * places, count);
        for (int slot = (page - 1) * places; slot < end; ++slot) {
            const int q = slot % places;
            const double x = x0 + d * (q % grid.columns), y = y0 + s.labelHeight() * (q / grid.columns);
            const bool lastRow = end == count && q / grid.columns == (end - 1) % places / grid.columns &&
                                 (end - 1) % grid.columns != grid.columns - 1;
            const auto box = [&](int k, double h) { return s.boxMm(k) + QPointF(x, y + h); };
            const print::AddressLines a =
                print::psAddressBlock(pages.rows.fieldNames(), pages.rows.row(slot), pages.addressBlock);
            double h = 0;
            if (lastRow) {
                pdf.setFont(family, size[0]);
                if (pdf.widthMm(a[0]) < d - 2) {
                    pdf.text(box(0, 0).y(), box(0, 0).x(), a[0]);
                } else {
                    h = pdf.heightMm();
                    const print::LabelLineParts parts = print::labelSplitLine(a[0]);
                    pdf.text(box(0, 0).y(), box(0, 0).x(), parts.first);
                    pdf.text(box(0, 0).y() + h, box(0, 0).x(), parts.second);
                }
                pdf.text(box(1, h).y(), box(1, h).x(), a[1]);
            } else {
                fitted(box(0, 0).y(), box(0, 0).x(), a[0]);
                fitted(box(1, 0).y(), box(1, 0).x(), a[1]);
            }
            pdf.setFont(family, size[1]);
            const double line2 = a[1].isEmpty() ? y + print::liftedLineTop(s.boxMm(1).y(), s.boxMm(2).y()) + h
                                                : box(2, h).y();
            pdf.text(line2, box(2, h).x(), a[2]);
            pdf.text(box(3, h).y(), box(3, h).x(), a[3]);
            if (nameSize)
                pdf.setFont(family, size[2]);
            pdf.text(box(4, h).y(), box(4, h).x(), a[4]);
            pdf.setFont(family, size[3], true);
            const double z = box(5, h).y();
            for (const print::PlacedText &t : print::labelZipLine(a[5], z, box(5, h).x(), gap[0], gap[1], gap[2]))
                pdf.text(t.y, t.x, t.text);
            const QString zip = a[5].trimmed();
            std::optional<QRectF> route;
            if (const QString code = print::routeCodeText(pages.run, pages.state.gdbZip.get(), zip); !code.isEmpty()) {
                pdf.setFont(family, size[4], true);
                pdf.text(z + 5, box(4, h).x(), code);
                route = QRectF(box(4, h).x(), z + 5, pdf.widthMm(code), pdf.heightMm());
            }
            if (print::zipGetsBarcode(zip)) {
                const QString digits = Su(zip);
                const QPointF bars = box(6, h);
                if (const auto at = print::barcodePlace(route, print::zipBarcodeRect(bars.x(), bars.y(), digits)))
                    for (const double left : print::zipBarcodeBars(bars.x(), digits))
                        pdf.bar(QRectF(QPointF(left, at->y()), print::kBarMm));
            }
            if (s.phrase.on) {
                pdf.setFont(family, phraseSize);
                pdf.text(y + phrase.y() + h, x + phrase.x(), s.phrase.text, phraseColour);
            }
        }
    }
    texts = pdf.texts();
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
    qlonglong plainTexts = 0;
    const bench::PdfTimes t = bench::timePdf(
        pages, ours, kRuns,
        {QStringLiteral("a plain QPainter program reading the print table by key, laying the sheet out"),
         [&] { plainLabels(pages, bare, plainTexts); }});

    const qlonglong bars = t.calls.bars, fitted = t.calls.halfPointTexts, red = t.calls.colouredTexts;
    std::printf("%d rows in the print table, %d labels a sheet; %lld bars, %lld texts at half-point sizes, "
                "%lld coloured texts a run\n",
                rows.count(), pages.paging.perPage, bars, fitted, red);
    t.report(QStringLiteral("kind 13, sheet %1, %2 labels, %3 pages to PDF").arg(sheet).arg(rows.count()), ours, bare);
    std::printf("  texts drawn: ours %lld, the plain program %lld\n", t.texts(),
                plainTexts);
    const int printed = std::max(1, t.printed);
    std::printf("  %.3f ms a page (the plain program %.3f)\n", t.times.ours.wallAt(50) / printed,
                t.times.baseline().wallAt(50) / printed);

    // The renderer alone: every page into the recording target.
    const print::PrintJob job = pages.pdfJob(ours);
    const bench::Comparison recorded = bench::alone(
        QStringLiteral("  the renderer into the recording target, %1 pages").arg(t.printed), kRuns,
        [&] {
            bench::SheetRecorder target;
            print::drawPages(target, job, [&](canvas::Canvas &c, int n) { pages.draw(c, n); });
        },
        QStringLiteral("a part of the PDF above (its drawing without the PDF)"));
    std::printf("  %.3f ms a page\n", recorded.ours.wallAt(50) / printed);
    if (keep.isEmpty())
        QFile::remove(ours);
    QFile::remove(bare);
    std::printf("\ngoal: at most 1.3x the plain program\n");
    return 0;
}
