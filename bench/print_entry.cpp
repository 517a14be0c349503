// Speed of the print button's work beside the bare statements doing the same, on a generated file of 20,000
// members with 10,000 selected (a select-all run with rows left out, plus single rows): the selection to keys, the
// print table's build, and the chooser's removal of rows without an address and its count.
// Usage: bench_print_entry [members]
#include "addresses/delivery_code_fill.h"
#include "data/member_file.h"
#include "data/print_table.h"
#include "data/temp_database.h"
#include "platform/db/database.h"
#include "print/print_entry.h"
#include "support/bare_member.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/temp_program.h"

#include <QCoreApplication>
#include <cstdio>

using bench::report;
using bench::timesMs;

namespace {
double median(const std::vector<double> &t) { return bench::percentile(t, 50); }
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int members = argc > 1 ? std::atoi(argv[1]) : 20000;
    TempProgram p;
    p.state.gsLoginId = QStringLiteral("bench");
    const QString path = fixture::openGeneratedMemberFile(p.state, members, 1);
    const QString sort = QStringLiteral("Order By 성명, codeman");
    const std::vector<qint64> list = p.state.gdbMember->loadKeys(QStringLiteral("Select codeman from 회원명부 ") + sort);
    const int n = int(list.size());

    // The odd rows and the first 50 even rows left out of the run, then the first 50 odd rows added one by one.
    roster::Selection selection;
    QList<int> leftOut;
    for (int r = 1; r < n; r += 2)
        leftOut << r;
    for (int r = 0; r < 100 && r < n; r += 2)
        leftOut << r;
    selection.selectRun(0, n - 1, leftOut);
    for (int r = 1; r < 100 && r < n; r += 2)
        selection.add(r);
    const qsizetype selectedRows = selection.count();
    std::printf("%d of %d rows selected\n\n%-44s %13s %13s %8s\n", selection.count(), n, "", "ours", "bare SQLite",
                "ratio");

    QList<qint64> keys;
    const double keysOurs = median(timesMs(21, [&] { keys = print::selectionKeys(selection, list); }));
    // The bare form of the same selection: a flag per row left out of the run, and the singles in their order.
    std::vector<char> outOfRun(size_t(n), 0);
    for (int r : leftOut)
        outOfRun[size_t(r)] = 1;
    std::vector<int> singles;
    for (int r = 1; r < 100 && r < n; r += 2)
        singles.push_back(r);
    const double keysBare = median(timesMs(21, [&] {
        QList<qint64> v;
        v.reserve(selectedRows);
        for (int r = 0; r < n; ++r)
            if (!outOfRun[size_t(r)])
                v << list[size_t(r)];
        for (int r : singles)
            v << list[size_t(r)];
    }));
    report("selection to keys", keysOurs, keysBare);

    const data::PrintSelection sel{sort, keys, false};
    const QString tempPath = data::tempDatabasePath(p.state);
    const double buildOurs = median(timesMs(5, [&] { data::BuildPrintSelection(p.state, sel); }));
    const double buildBare =
        median(timesMs(5, [&] { bench::barePrintSelection(tempPath, path, p.state.gsLoginId, sort, keys); }));
    report("print table build, 10,000 selected", buildOurs, buildBare);

    // Every tenth selected member loses its delivery address, so the removal has rows to delete.
    const auto rebuild = [&] {
        data::BuildPrintSelection(p.state, sel);
        p.state.gdbTemp->execute(QStringLiteral("update tmp_tb_bench set 주소11 = '', 주소21 = '' where rowid % 10 = 0"));
    };
    addresses::JBApi api;
    int left = 0;
    const double cleanOurs = median(timesMs(7, [&] {
        left = addresses::preparePrint(p.state, {true, false, false}, api).rows;
    }, rebuild));
    const double cleanBare = median(timesMs(7, [&] {
        sqlite3 *h = nullptr;
        sqlite3_open_v2(tempPath.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        bench::bareExec(h, QStringLiteral("delete from tmp_tb_bench where case trim(coalesce(배달장소, '')) "
                                          "when '0' then trim(coalesce(주소11, '')) = '' "
                                          "when '1' then trim(coalesce(주소21, '')) = '' "
                                          "else trim(coalesce(주소11, '')) = '' and trim(coalesce(주소21, '')) = '' end; "
                                          "select count(*) from tmp_tb_bench;"));
        sqlite3_close(h);
    }, rebuild));
    report("chooser's removal and count", cleanOurs, cleanBare);
    report("print entry in all", keysOurs + buildOurs + cleanOurs, keysBare + buildBare + cleanBare);
    std::printf("\nrows left to print: %d\ngoal: at most 1.5x the bare statements\n", left);
    return 0;
}
