// Speed of printing to PDF through the print path (the print job, the renderers, the print table read by key):
// kind 0 beside a plain QPdfWriter and QPainter program that reads the same print table by key and draws the same
// texts and rules in the same fonts, sizes and places, laying the page out itself; kind 1 beside raw QPainter
// drawing the calls recorded before timing. Every member of a generated file of 50,000.
// Usage: bench_print_pdf [members]
#include "common/text_helpers.h"
#include "platform/fonts.h"
#include "print/address_book_renderers.h"
#include "print/print_table_rows.h"
#include "members/field_captions.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/paper_pages.h"
#include "support/temp_program.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

constexpr int kRuns = 3;

// Kind 0 (주소록) as a plain program writes it: per page the title, the heading and its rules, then two lines a
// member, each field read from the print table by its row's key, an empty line after every fifth member.
void plainAddressBook(const bench::PaperPages &pages, const QString &path, qlonglong &texts)
{
    const print::PrintJob job = pages.pdfJob(path);
    bench::PlainPdf pdf(print::pageLayoutOf(job.paper), path);
    const QString family = fonts::family(pages.font);
    const double L = pages.paging.lineHeight, right = job.canvasMm.width() - 2 * 3, pen = 2 * 25.4 / 300;
    const int perPage = std::max(1, pages.paging.perPage), count = pages.rows.count();
    const bool company = pages.run.address == print::AddressChoice::Company;
    const members::Captions &captions = members::defaultCaptions();
    const auto caption = [&](int k) { return xTrim(captions[size_t(k)]); };
    const auto field = [&](int n, const QString &name) { return pages.rows.text(n - 1, name); };
    const auto rule = [&](double y) { pdf.line({3, y}, {right, y}, pen); };
    for (int page = 1; page <= pages.paging.pages; ++page) {
        if (page > 1)
            pdf.newPage();
        pdf.setFont(family, bench::boxSize(pages.shown, 0));
        pdf.text(17, 69, pages.shown.title);
        pdf.setFont(family, bench::boxSize(pages.shown, 1));
        rule(30 - L / 2);
        pdf.text(30, 3, QStringLiteral("  No"));
        pdf.text(30, 13, caption(1));
        pdf.text(30, 42, caption(10));
        pdf.text(30, 71, caption(company ? 3 : 6));
        pdf.text(30, 155, caption(9) + QStringLiteral("or") + caption(19));
        pdf.text(30 + L, 13, caption(2));
        pdf.text(30 + L, 42, caption(11));
        rule(30 + 2 * L);
        double y = 30 + 2.5 * L;
        int c = 0;
        for (int n = perPage * (page - 1) + 1; n <= std::min(perPage * page, count); ++n) {
            ++c;
            pdf.text(y, 3, print::numberCell(n));
            pdf.text(y, 13, field(n, QStringLiteral("성명")));
            pdf.text(y, 42, field(n, QStringLiteral("전화1")));
            pdf.text(y, 71, field(n, company ? QStringLiteral("주소11") : QStringLiteral("주소21")));
            const QString firm = field(n, QStringLiteral("회사명"));
            pdf.text(y, 155, TrimSpaces(firm).isEmpty() ? field(n, QStringLiteral("그룹")) : firm);
            pdf.text(y + L, 13, field(n, QStringLiteral("직책")));
            pdf.text(y + L, 42, field(n, QStringLiteral("전화2")));
            pdf.text(y + L, 71, field(n, company ? QStringLiteral("주소12") : QStringLiteral("주소22")));
            y += 2 * L;
            if (c % 5 == 0)
                y += L;
        }
        if (c % 5 != 0)
            rule(y);
    }
    texts = pdf.texts();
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
        if (kind == 0) {
            qlonglong plainTexts = 0;
            const bench::PdfTimes t = bench::timePdf(
                pages, ours, kRuns,
                {QStringLiteral("a plain QPainter program reading the print table by key, laying the page out"),
                 [&] { plainAddressBook(pages, bare, plainTexts); }});
            t.report(QStringLiteral("kind 0, %1 pages to PDF"), ours, bare);
            std::printf("  texts drawn: ours %lld, the plain program %lld\n",
                        t.texts(), plainTexts);
        } else {
            const bench::PdfTimes t = bench::timePdf(pages, ours, bare, kRuns);
            t.report(QStringLiteral("kind %1, %2 pages to PDF").arg(kind), ours, bare);
        }
    }
    QFile::remove(ours);
    QFile::remove(bare);
    std::printf("\ngoal: kind 0 at most 1.3x the plain program; kind 1 at most 1.5x raw QPainter\n");
    return 0;
}
