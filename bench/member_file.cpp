// Speed of the member file layer beside the bare SQLite statements doing the same work, on a generated file of
// 50,000 members with five years of dues (3 million 금액 rows). Usage: bench_member_file [members] [years]
#include "data/member_file.h"
#include "data/member_schema.h"
#include "data/print_table.h"
#include "data/temp_database.h"
#include "platform/db/database.h"
#include "platform/db/jet_functions.h"
#include "support/bare_member.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/temp_program.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::medianMs;
using bench::report;

sqlite3 *bareOpen(const QString &path)
{
    sqlite3 *h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    db::registerJetFunctions(h);
    return h;
}


// Steps through a statement reading every column by its type, as a plain reader of the rows would.
qint64 bareRead(sqlite3 *h, const QString &sql)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, db::jetToSqlite(sql).toUtf8().constData(), -1, &st, nullptr);
    const qint64 sink = bench::readAll(st);
    sqlite3_finalize(st);
    return sink;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto [members, years] = bench::fileSize(argc, argv);
    TempProgram p;
    p.state.gsLoginId = QStringLiteral("bench");
    const QString path = p.home() + QStringLiteral("데이타/Member.mdb");

    QElapsedTimer gen;
    gen.start();
    const fixture::GeneratedFile g = fixture::generateMemberFile(path, members, years);
    std::printf("generated %d members, %lld dues rows in %.1f s\n\n", g.members, static_cast<long long>(g.duesRows),
                gen.elapsed() / 1000.0);
    std::printf("%-44s %13s %13s %8s\n", "", "ours", "bare SQLite", "ratio");

    // Opening the file: our open (header check, our marker, lock file, SQL functions) against a bare open that
    // checks the marker table and registers the same functions.
    const double openOurs = medianMs(101, [&] { db::Database::open(path)->close(); });
    const double openBare = medianMs(101, [&] {
        sqlite3 *h = bareOpen(path);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h, "select count(*) from sqlite_master where type='table' and name='_dongmun'", -1, &st, nullptr);
        sqlite3_step(st);
        sqlite3_finalize(st);
        sqlite3_close(h);
    });
    report("open member file", openOurs, openBare);

    // The member list with a sort of the main screen's kind (numeric first key, descending).
    p.state.gsDbDir = p.home() + QStringLiteral("데이타/");
    p.state.gsDbName = QStringLiteral("Member.mdb");
    data::openMemberDatabase(p.state);
    db::Database &m = *p.state.gdbMember;
    const QString sort = QStringLiteral("Order By val(그룹)  Desc, 성명, 일자");
    const QString list = QStringLiteral("Select * from 회원명부 ") + sort;
    const QString keys = QStringLiteral("Select codeman from 회원명부 ") + sort;
    sqlite3 *bare = bareOpen(path);
    report("list query, all fields read into rows", medianMs(5, [&] { m.query(list); }),
           medianMs(5, [&] { bareRead(bare, list); }));
    report("list query, key vector", medianMs(5, [&] { m.loadKeys(keys); }), medianMs(5, [&] {
               std::vector<sqlite3_int64> v;
               sqlite3_stmt *st = nullptr;
               sqlite3_prepare_v2(bare, db::jetToSqlite(keys).toUtf8().constData(), -1, &st, nullptr);
               while (sqlite3_step(st) == SQLITE_ROW)
                   v.push_back(sqlite3_column_int64(st, 0));
               sqlite3_finalize(st);
           }));
    sqlite3_close(bare);

    // The print table for 10,000 selected members (every fifth of the list).
    data::gsTableDefX_Select(p.state);
    const std::vector<qint64> all = m.loadKeys(keys);
    data::PrintSelection sel;
    sel.sort = sort;
    for (size_t i = 0; i < all.size() && sel.selected.size() < 10000; i += std::max<size_t>(1, all.size() / 10000))
        sel.selected << all[i];
    int rows = 0;
    const double printOurs = medianMs(5, [&] { rows = data::BuildPrintSelection(p.state, sel).rows; });
    const QString tempPath = data::tempDatabasePath(p.state);
    const double printBare =
        medianMs(5, [&] { bench::barePrintSelection(tempPath, path, QStringLiteral("bench"), sort, sel.selected); });
    report("BuildPrintSelection, 10,000 selected", printOurs, printBare);
    std::printf("\nprint table rows: %d of %lld selected (the rest are marked not printed)\n", rows,
                static_cast<long long>(sel.selected.size()));
    std::printf("goal: at most 1.5x the bare statement\n");
    return 0;
}
