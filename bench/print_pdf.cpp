// Speed of printing to PDF through the print path (the print job, the renderers, the print table read by key):
// kinds 0 and 1, each beside a plain QPdfWriter and QPainter program that reads the same print table by key and
// draws the same texts and rules in the same fonts, sizes and places, laying the page out itself. Both sides print
// from the origin of a user's PDF run. Every member of a generated file of 50,000.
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

// A list page begun: a new page but for the first, the title in the heading size, then the list size.
void titled(bench::PlainPdf &pdf, const bench::PaperPages &pages, const QString &family, int page)
{
    if (page > 1)
        pdf.newPage();
    pdf.setFont(family, bench::boxSize(pages.shown, 0));
    pdf.text(17, 69, pages.shown.title);
    pdf.setFont(family, bench::boxSize(pages.shown, 1));
}

// Kind 0 (주소록) as a plain program writes it: per page the title, the heading and its rules, then two lines a
// member, each field read from the print table by its row's key, an empty line after every fifth member.
void plainAddressBook(const bench::PaperPages &pages, const QString &path, qlonglong &texts)
{
    const print::PrintJob job = pages.pdfJob(path);
    bench::PlainPdf pdf(job);
    const QString family = fonts::family(pages.font);
    const double L = pages.paging.lineHeight, right = job.canvasMm.width() - 2 * 3, pen = 2 * 25.4 / 300;
    const int perPage = std::max(1, pages.paging.perPage), count = pages.rows.count();
    const bool company = pages.run.address == print::AddressChoice::Company;
    const members::Captions &captions = members::defaultCaptions();
    const auto caption = [&](int k) { return xTrim(captions[size_t(k)]); };
    const auto field = [&](int n, const QString &name) { return pages.rows.text(n - 1, name); };
    const auto rule = [&](double y) { pdf.line({3, y}, {right, y}, pen); };
    for (int page = 1; page <= pages.paging.pages; ++page) {
        titled(pdf, pages, family, page);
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

// Kind 1 (회원명부, a block of six lines a member) as a plain program writes it: per page the title, the heading's
// captions in five lines between two rules, then per member its number and its fields in six lines and seven
// columns, each read from the print table by its row's key, a rule under it (heavier at the page's last slot).
void plainMemberBlocks(const bench::PaperPages &pages, const QString &path, qlonglong &texts)
{
    const print::PrintJob job = pages.pdfJob(path);
    bench::PlainPdf pdf(job);
    const QString family = fonts::family(pages.font);
    const double L = pages.paging.lineHeight, right = job.canvasMm.width() - 2 * 3, dot = 25.4 / 300;
    const int perPage = std::max(1, pages.paging.perPage), count = pages.rows.count();
    const members::Captions &captions = members::defaultCaptions();
    static const double columns[] = {3, 13, 42, 71, 98, 125, 155};
    static const int heading[5][7] = {
        {-1, 1, 19, 10, 11, 12, 9},  {-1, -1, 2, 13, 14, -1, 15}, {-1, -1, 5, 3, -1, -1, 17},
        {-1, -1, 0, -1, -1, -1, 18}, {-1, -1, 8, 6, -1, -1, -1},
    };
    const char *const block[6][7] = {
        {nullptr, "성명", "그룹", "전화1", "전화2", "전화3", "회사명"},
        {nullptr, nullptr, "직책", "전화4", "전화5", nullptr, "홈페이지"},
        {nullptr, nullptr, "우편번호1", "주소11", nullptr, nullptr, "비고1"},
        {nullptr, nullptr, "일자", "주소12", nullptr, nullptr, "비고2"},
        {nullptr, nullptr, "우편번호2", "주소21", nullptr, nullptr, "이메일"},
        {nullptr, nullptr, nullptr, "주소22", nullptr, nullptr, nullptr},
    };
    QString names[6][7];
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
            if (block[r][c])
                names[r][c] = QString::fromUtf8(block[r][c]);
    const auto rule = [&](double y, int dots) { pdf.line({3, y}, {right, y}, dots * dot); };
    for (int page = 1; page <= pages.paging.pages; ++page) {
        titled(pdf, pages, family, page);
        rule(30 - L / 2, 2);
        pdf.text(30, 3, QStringLiteral("  No"));
        for (int r = 0; r < 5; ++r)
            for (int c = 1; c < 7; ++c)
                if (heading[r][c] >= 0)
                    pdf.text(30 + r * L, columns[c], xTrim(captions[size_t(heading[r][c])]));
        rule(30 + 6 * L, 2);
        double y = 32 + 6 * L;
        const int first = perPage * (page - 1) + 1;
        for (int n = first; n <= std::min(perPage * page, count); ++n) {
            pdf.text(y, 3, print::numberCell(n));
            for (int r = 0; r < 6; ++r)
                for (int c = 1; c < 7; ++c)
                    if (block[r][c])
                        pdf.text(y + r * L, columns[c], pages.rows.text(n - 1, names[r][c]));
            rule(y + 6 * L, (n - first + 1) % perPage == 0 || n == count ? 2 : 1);
            y += 6 * L + 2;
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
            qlonglong plainTexts = 0;
            const bench::PdfTimes t = bench::timePdf(
                pages, ours, kRuns,
                {QStringLiteral("a plain QPainter program reading the print table by key, laying the page out"),
                 [&] { plainMemberBlocks(pages, bare, plainTexts); }});
            t.report(QStringLiteral("kind 1, %1 pages to PDF"), ours, bare);
            std::printf("  texts drawn: ours %lld, the plain program %lld\n", t.texts(), plainTexts);
        }
    }
    QFile::remove(ours);
    QFile::remove(bare);
    std::printf("\ngoal: kind 0 at most 1.3x the plain program; kind 1 at most 1.5x the plain program\n");
    return 0;
}
