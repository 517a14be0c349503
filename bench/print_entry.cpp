// Speed of the print button's work beside the bare statements doing the same, on a generated file of 20,000
// members with 10,000 selected (a select-all run with rows left out, plus single rows): the selection to keys, the
// print table's build, and the chooser's removal of rows without an address and its count.
// Usage: bench_print_entry [members]
#include "addresses/delivery_code_fill.h"
#include "data/print_table.h"
#include "data/temp_database.h"
#include "platform/db/database.h"
#include "print/print_entry.h"
#include "support/bare_member.h"
#include "support/bench_report.h"
#include "support/generated_program.h"
#include "support/temp_program.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int members = argc > 1 ? std::atoi(argv[1]) : 20000;
    TempProgram p;
    const QString path = openGeneratedProgram(p, members, 1, QStringLiteral("bench"));
    const QString sort = QStringLiteral("Order By 성명, codeman");
    const std::vector<qint64> list = p.state.gdbMember->loadKeys(QStringLiteral("Select codeman from 회원명부 ") + sort);
    const int n = int(list.size());

    // The odd rows and the first 50 even rows left out of the run, then the first 50 odd rows added one by one.
    members::Selection selection;
    QList<int> leftOut;
    for (int r = 1; r < n; r += 2)
        leftOut << r;
    for (int r = 0; r < 100 && r < n; r += 2)
        leftOut << r;
    selection.selectRun(0, n - 1, leftOut);
    for (int r = 1; r < 100 && r < n; r += 2)
        selection.add(r);
    const qsizetype selectedRows = selection.count();
    std::printf("%d of %d rows selected\n", selection.count(), n);

    // The bare form of the same selection: a flag per row left out of the run, and the singles in their order.
    std::vector<char> outOfRun(size_t(n), 0);
    for (int r : leftOut)
        outOfRun[size_t(r)] = 1;
    std::vector<int> singles;
    for (int r = 1; r < 100 && r < n; r += 2)
        singles.push_back(r);
    // Every step the same number of rounds, so that the whole adds up round by round.
    constexpr int kRounds = 7;
    QList<qint64> keys;
    const bench::Comparison keysStep = bench::compare(
        QStringLiteral("selection to keys"), kRounds, [&] { keys = print::selectionKeys(selection, list); },
        QStringLiteral("a plain loop over a flag a row, then the singles"), [&] {
            QList<qint64> v;
            v.reserve(selectedRows);
            for (int r = 0; r < n; ++r)
                if (!outOfRun[size_t(r)])
                    v << list[size_t(r)];
            for (int r : singles)
                v << list[size_t(r)];
        });

    const data::PrintSelection sel{sort, keys, false};
    const QString tempPath = data::tempDatabasePath(p.state);
    const bench::Comparison build = bench::compare(
        QStringLiteral("print table build, %1 selected").arg(keys.size()), kRounds, [&] { data::BuildPrintSelection(p.state, sel); },
        QStringLiteral("bare sqlite3: the keys, the marks and the rows copied, one transaction"),
        [&] { bench::barePrintSelection(tempPath, path, p.state.gsLoginId, sort, keys); });

    // Every tenth selected member loses its delivery address, so the removal has rows to delete.
    const auto rebuild = [&] {
        data::BuildPrintSelection(p.state, sel);
        p.state.gdbTemp->execute(QStringLiteral("update tmp_tb_bench set 주소11 = '', 주소21 = '' where rowid % 10 = 0"));
    };
    addresses::JBApi api;
    int left = 0;
    const bench::Comparison clean = bench::compare(
        QStringLiteral("chooser's removal and count"), kRounds,
        [&] { left = addresses::preparePrint(p.state, {true, false, false}, api).rows; },
        QStringLiteral("bare sqlite3: one DELETE of the rows without the address, then the count"),
        [&] {
            sqlite3 *h = nullptr;
            sqlite3_open_v2(tempPath.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
            bench::bareExec(h, QStringLiteral("delete from tmp_tb_bench where case trim(coalesce(배달장소, '')) "
                                              "when '0' then trim(coalesce(주소11, '')) = '' "
                                              "when '1' then trim(coalesce(주소21, '')) = '' "
                                              "else trim(coalesce(주소11, '')) = '' and trim(coalesce(주소21, '')) = '' end; "
                                              "select count(*) from tmp_tb_bench;"));
            sqlite3_close(h);
        },
        rebuild);
    bench::report(QStringLiteral("print entry in all"), bench::sum({&keysStep, &build, &clean}));
    std::printf("\nrows left to print: %d\ngoal: at most 1.5x the bare statements\n", left);
    return 0;
}
