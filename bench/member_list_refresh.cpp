// Speed of the main screen's member list beside the bare SQLite statements (the list statement "Select * ..."
// stepped through, and the key query the list runs, each straight on sqlite3), on a generated file of 50,000
// members: the refresh with each kind of sort clause (keys in order and the first page of rows shown), the same
// on a copy without the sort index (a file of an older version), select-all (the grid's, and the record
// display's with the print flags), and the screen's start-up to the list shown.
// Usage: bench_member_list_refresh [members]
//
// Where the time goes: the key query is almost all of a refresh (ours is within a few per cent of it); without an
// index SQLite sorts every key with COLLATE NOCASE (about twice the cost of a binary sort), and a val() sort used
// to spend more in the function (about 1.2 us a call through UTF-16 and QString) than in the sort. Figures of one
// run on a loaded 8-core machine, 50,000 members, ours / bare key query, before this change:
//   name, phone ascending 116-135 / 91-94 ms; name descending 68-126 / 86-140 ms; class year 175 / 95-103 ms;
//   home zip 89-150 / 96-124 ms; serial 17-25 / 22-29 ms; address, serial 92-93 / 97-160 ms
// and after it (the 성명순 index, val's plain-digit path):
//   name, phone ascending 19-23 / 17-25 ms; name descending 28-35 / 32-66 ms; class year 70-106 / 70-73 ms;
//   home zip 46-53 / 49-55 ms; serial 17-18 / 20-36 ms; address, serial 80-147 / 86-153 ms (unindexed, as before).
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "platform/db/jet_functions.h"
#include "roster/member_list.h"
#include "roster/record_screen.h"
#include "roster/top_screen.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::medianMs;
using bench::report;

// Steps through a statement reading every column of at most `limit` rows and the first column of the rest: the
// work of listing the keys in order and showing the first rows.
void bareList(sqlite3 *h, const QString &sql, int limit)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, db::jetToSqlite(sql).toUtf8().constData(), -1, &st, nullptr);
    const int n = sqlite3_column_count(st);
    int row = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const int columns = row++ < limit ? n : 1;
        for (int i = 0; i < columns; ++i)
            sqlite3_column_text16(st, i);
    }
    sqlite3_finalize(st);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int members = argc > 1 ? std::atoi(argv[1]) : 50000;
    TempProgram program;
    const QString path = program.home() + QStringLiteral("데이타/Member.mdb");
    QDir().mkpath(program.home() + QStringLiteral("데이타"));
    QElapsedTimer gen;
    gen.start();
    fixture::generateMemberFile(path, members, 0);
    std::printf("generated %d members in %.1f s\n\n", members, double(gen.elapsed()) / 1000);
    std::printf("%-46s %12s %12s %7s\n", "work", "ours", "bare SQLite", "ratio");

    // The same members in a file of an older version, which has no sort index.
    const QString olderPath = program.home() + QStringLiteral("데이타/Older.mdb");
    QFile::copy(path, olderPath);
    db::Database::open(olderPath)->execute(QStringLiteral("drop index [회원명부$성명순]"));

    auto member = db::Database::open(path);
    auto older = db::Database::open(olderPath, db::Database::Mode::ReadOnly);
    auto openBare = [](const QString &file) {
        sqlite3 *h = nullptr;
        sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        db::registerJetFunctions(h);
        return h;
    };
    sqlite3 *bare = openBare(path);
    sqlite3 *bareOlder = openBare(olderPath);

    const QStringList names = data::memberTable().fieldNames();
    roster::FieldFlags numeric{};
    numeric[19] = true;
    numeric[33] = true;
    struct Kind {
        const char *name;
        roster::SortChoice choice;
    };
    const Kind kinds[] = {{"name, phone ascending", {1, 10, true}},
                          {"name descending", {1, 10, false}},
                          {"numeric class year, name", {19, 1, true}},
                          {"home zip by value, name", {8, 1, false}},
                          {"serial order", {34, 34, true}},
                          {"address, serial", {3, 34, true}}};
    roster::MemberListModel list;
    for (const Kind &k : kinds) {
        const QString sort = roster::DefSort(k.choice, names, numeric);
        auto refresh = [&](const std::shared_ptr<db::Database> &file) {
            return medianMs(7, [&] {
                list.refresh(file, {}, sort);
                for (int row = 0; row < roster::MemberListModel::kPageSize && row < list.count(); ++row)
                    list.record(row);
            });
        };
        auto keyQuery = [&](sqlite3 *h) {
            return medianMs(7, [&] { bareList(h, QStringLiteral("Select [회원명부].codeman from 회원명부 ") + sort, 0); });
        };
        const double ours = refresh(member);
        const double raw = medianMs(7, [&] { bareList(bare, roster::listSql(QString(), sort), roster::MemberListModel::kPageSize); });
        report(QStringLiteral("refresh: ") + QString::fromUtf8(k.name), ours, raw);
        report(QStringLiteral("  beside the bare key query alone"), ours, keyQuery(bare));
        report(QStringLiteral("  older file without the sort index"), refresh(older), keyQuery(bareOlder));
    }

    list.refresh(member, {}, roster::DefSort({1, 10, true}, names, numeric));
    const double selectAll = medianMs(7, [&] {
        list.clearSelection();
        list.selectAll();
    });
    const double bareKeys = medianMs(7, [&] { bareList(bare, QStringLiteral("Select codeman from 회원명부"), 0); });
    report(QStringLiteral("select-all"), selectAll, bareKeys);
    roster::RecordScreen screen(program.state, list);
    const double selectAllByFlag = medianMs(7, [&] { screen.selectAll(false); });
    const double bareLeftOut = medianMs(7, [&] {
        bareList(bare, QStringLiteral("select codeman from [회원명부] where 입력일시 is null or 입력일시 = '1'"), 0);
    });
    report(QStringLiteral("select-all by print flag (record display)"), selectAllByFlag, bareLeftOut);

    // Start-up to the list shown, with the stand-in service answering the delivery-code request.
    member.reset();
    older.reset();
    sqlite3_close(bareOlder);
    standin::Service service;
    service.listen();
    program.state.serviceBase = service.baseAddress();
    program.state.gsLoginId = QStringLiteral("bench");
    const double startup = medianMs(3, [&] {
        roster::TopScreen top(program.state);
        top.load();
        top.activate();
        for (int row = 0; row < roster::MemberListModel::kPageSize && row < top.list().count(); ++row)
            top.list().record(row);
        top.shutdown(top.columnWidths());
    });
    const double bareOpen = medianMs(3, [&] {
        sqlite3 *h = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        db::registerJetFunctions(h);
        bareList(h, roster::listSql(QString(), roster::DefSort({1, 10, false}, names, numeric)),
                 roster::MemberListModel::kPageSize);
        sqlite3_close(h);
    });
    report(QStringLiteral("start-up to the list shown"), startup, bareOpen);
    sqlite3_close(bare);
    return 0;
}
