// Speed of the print preview on a generated file of 50,000 members, all of them in the print table: opening the
// preview (the print table's keys in the list's order, settings, canvas, pages and page 1) beside the bare key
// query, and turning to a page of kinds 0, 1, 2, 4 and 6 drawn into the preview image at 100 %, at page 1, a
// middle page and the last page. Each page turn is timed on pages not drawn before (the first twenty pages from
// each of the three places), so each reads its rows from the file.
// Usage: bench_preview_pages [members]
#include "data/print_table.h"
#include "data/temp_database.h"
#include "platform/db/database.h"
#include "platform/fonts.h"
#include "print/address_book_renderers.h"
#include "print/diary_options.h"
#include "print/item_list_render.h"
#include "print/personal_list.h"
#include "print/ui/frm_bom_prn.h"
#include "support/bench_report.h"
#include "support/generated_program.h"
#include "support/temp_program.h"

#include <QApplication>
#include <cstdio>
#include <sqlite3.h>

using bench::percentile;
using bench::report;
using bench::timesMs;

namespace {

constexpr int kTurns = 20;

// The p95 of turning to `kTurns` pages from `first` on (downwards when `step` is -1).
double pageTurnP95(print::FrmBomPrn &window, int first, int step)
{
    int page = first - step;
    const std::vector<double> t = timesMs(kTurns, [&] { window.DrawScreen(); }, [&] {
        page += step;
        window.mlCurPage = std::clamp(page, 1, window.mlPageCount);
    });
    return percentile(t, 95);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int members = argc > 1 ? std::atoi(argv[1]) : 50000;
    fonts::installSubstitutions();
    print::registerAddressBookRenderers();
    print::registerItemListRenderer();
    print::registerPersonalListRenderer();

    TempProgram p;
    openGeneratedProgram(p, members, 1, QStringLiteral("bench"));
    const QString sort = QStringLiteral("Order By 성명, codeman");
    const std::vector<qint64> list = p.state.gdbMember->loadKeys(QStringLiteral("Select codeman from 회원명부 ") + sort);
    const data::PrintSelection all{sort, QList<qint64>(list.begin(), list.end()), true};
    const data::PrintSelectionResult built = data::BuildPrintSelection(p.state, all);
    p.state.sSort = sort;
    std::printf("print table of %d members\n\n%-44s %13s %13s %8s\n", built.rows, "", "ours", "bare SQLite", "ratio");

    // Opening: the window's whole first layout beside the plain SELECT of the keys in the same order.
    print::PrintRun run;
    run.kind = 0;
    const double openOurs = percentile(timesMs(5, [&] { print::FrmBomPrn window(p.state, run, nullptr); }), 50);
    sqlite3 *h = nullptr;
    sqlite3_open_v2(data::tempDatabasePath(p.state).toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray keySql = (QStringLiteral("select rowid from tmp_tb_bench ") + sort).toUtf8();
    size_t bareKeys = 0;
    const double openBare = percentile(timesMs(5, [&] {
        std::vector<sqlite3_int64> keys;
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h, keySql.constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            keys.push_back(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
        bareKeys = keys.size();
    }), 50);
    sqlite3_close(h);
    report(QStringLiteral("preview opened on %1 rows (median)").arg(bareKeys), openOurs, openBare);

    std::printf("\npage turn, p95 of %d pages from each place, ms (goal: under 50)\n%-10s %8s %10s %8s %8s\n",
                kTurns, "kind", "pages", "page 1", "middle", "last");
    double worst = 0;
    for (const int kind : {0, 1, 2, 4, 6}) {
        run.kind = kind;
        if (kind == 6)
            run.settings = print::PersonalSheetSettings{true, true};
        else
            run.settings.reset();
        print::FrmBomPrn window(p.state, run, nullptr);
        const int pages = window.mlPageCount;
        const double first = pageTurnP95(window, 1, 1);
        const double middle = pageTurnP95(window, pages / 2, 1);
        const double last = pageTurnP95(window, pages, -1);
        worst = std::max({worst, first, middle, last});
        std::printf("%-10d %8d %10.2f %8.2f %8.2f\n", kind, pages, first, middle, last);
    }
    std::printf("\nslowest p95: %.2f ms (%s)\n", worst, worst < 50 ? "under the 50 ms goal" : "over the 50 ms goal");
    return 0;
}
