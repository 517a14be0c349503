// Speed of the main screen's member list beside a plain sqlite3 C loop doing the same work on the same file (same
// indexes, same NOCASE columns, the same SQL functions), on a generated file of 50,000 members with five years of
// dues (3 million 금액 rows):
// - a refresh for each kind of sort clause: the key query (keys read with sqlite3_column_int64) and then the first
//   page of 128 members read by key, every field by its type; also on a copy without the sort index (a file of an
//   older version);
// - a jump to a part of the list not read yet: one page of 128 members by key, the statement kept prepared;
// - select-all (the grid's, and the record display's that passes over members not to be printed);
// - the screen's start-up to the list shown (no bare equivalent: it also reads options and asks the service).
// Goals: every sort at most 1.5x the bare loop and under 100 ms; a jump under 5 ms at p90.
// Usage: bench_member_list_refresh [members] [years]
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "roster/member_list.h"
#include "roster/record_screen.h"
#include "roster/top_screen.h"
#include "support/bare_member.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

using bench::medianMs;
using bench::percentile;
using bench::report;
using bench::timesMs;

constexpr int kPage = roster::MemberListModel::kPageSize;
constexpr int kRuns = 9;

// Ours must list the keys in exactly the order of SQLite's own sort.
void sameOrder(const roster::MemberListModel &list, const std::vector<sqlite3_int64> &keys)
{
    if (!bench::sameKeys(list, keys))
        std::printf("  ** the list's order differs from SQLite's\n");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto [members, years] = bench::fileSize(argc, argv);
    TempProgram program;
    const QString path = program.home() + QStringLiteral("데이타/Member.mdb");
    QDir().mkpath(program.home() + QStringLiteral("데이타"));
    QElapsedTimer gen;
    gen.start();
    const fixture::GeneratedFile g = fixture::generateMemberFile(path, members, years);
    std::printf("generated %d members, %lld dues rows in %.1f s; medians of %d runs\n\n", g.members,
                static_cast<long long>(g.duesRows), double(gen.elapsed()) / 1000, kRuns);
    std::printf("%-46s %12s %12s %7s\n", "work", "ours", "bare SQLite", "ratio");

    // The same members in a file of an older version, which has no sort index.
    const QString olderPath = program.home() + QStringLiteral("데이타/Older.mdb");
    QFile::copy(path, olderPath);
    db::Database::open(olderPath)->execute(QStringLiteral("drop index [회원명부$성명순]"));

    auto member = db::Database::open(path);
    auto older = db::Database::open(olderPath, db::Database::Mode::ReadOnly);
    auto bare = std::make_unique<bench::BareMember>(path);
    auto bareOlder = std::make_unique<bench::BareMember>(olderPath);
    qint64 sink = 0;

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
        const QString keysSql = QStringLiteral("Select [회원명부].codeman from 회원명부 ") + sort;
        auto ours = [&](const std::shared_ptr<db::Database> &file) {
            return medianMs(kRuns, [&] {
                list.refresh(file, {}, sort);
                for (int row = 0; row < kPage && row < list.count(); ++row)
                    sink += list.record(row).size();
            });
        };
        auto plain = [&](const bench::BareMember &h) { return medianMs(kRuns, [&] { sink += h.refresh(keysSql); }); };
        report(QStringLiteral("refresh: ") + QString::fromUtf8(k.name), ours(member), plain(*bare));
        sameOrder(list, bare->keys(keysSql));
        report(QStringLiteral("  older file without the sort index"), ours(older), plain(*bareOlder));
        sameOrder(list, bareOlder->keys(keysSql));
    }

    // Jumps to parts of the list not read yet: every page read is forgotten before the next jump.
    list.refresh(member, {}, roster::DefSort({1, 10, true}, names, numeric));
    const std::vector<sqlite3_int64> keys = bare->keys(QStringLiteral("Select [회원명부].codeman from 회원명부 ")
                                                               + roster::DefSort({1, 10, true}, names, numeric));
    QRandomGenerator rng(7);
    int row = 0;
    const auto pick = [&] {
        row = int(rng.bounded(list.count()));
        list.reloadRows();
    };
    const std::vector<double> jumpOurs = timesMs(500, [&] { sink += list.record(row).size(); }, pick);
    sqlite3_stmt *page = bare->preparePage();
    const std::vector<double> jumpBare = timesMs(500, [&] { sink += bench::BareMember::readPage(page, keys, size_t(row / kPage * kPage)); },
                                                 [&] { row = int(rng.bounded(list.count())); });
    sqlite3_finalize(page);
    report(QStringLiteral("jump to an unread page, median"), percentile(jumpOurs, 50), percentile(jumpBare, 50));
    report(QStringLiteral("jump to an unread page, p90 (goal < 5 ms)"), percentile(jumpOurs, 90),
           percentile(jumpBare, 90));

    // The grid's select-all is one run of rows, beside a plain vector of every row.
    const double selectAll = medianMs(kRuns, [&] {
        list.clearSelection();
        list.selectAll();
    });
    const double bareAll = medianMs(kRuns, [&] {
        std::vector<int> rows(size_t(list.count()));
        for (int i = 0; i < list.count(); ++i)
            rows[size_t(i)] = i;
        sink += rows.back();
    });
    report(QStringLiteral("select-all"), selectAll, bareAll);
    // The record display's select-all finds the members not to be printed and their rows; the plain loop reads
    // the same statement and looks the rows up in a map of the list's keys made beforehand.
    roster::RecordScreen screen(program.state, list);
    const double selectAllByFlag = medianMs(kRuns, [&] { screen.selectAll(false); });
    std::unordered_map<sqlite3_int64, int> rowOf;
    for (size_t i = 0; i < keys.size(); ++i)
        rowOf.emplace(keys[i], int(i));
    const double bareLeftOut = medianMs(kRuns, [&] {
        std::vector<int> rows;
        sqlite3_stmt *st = bare->prepare(QStringLiteral("select codeman from [회원명부] where 입력일시 is null or 입력일시 = '1'"));
        while (sqlite3_step(st) == SQLITE_ROW)
            if (auto it = rowOf.find(sqlite3_column_int64(st, 0)); it != rowOf.end())
                rows.push_back(it->second);
        sqlite3_finalize(st);
        sink += qint64(rows.size());
    });
    report(QStringLiteral("select-all by print flag (record display)"), selectAllByFlag, bareLeftOut);

    // Start-up to the list shown, with the stand-in service answering the delivery-code request.
    member.reset();
    older.reset();
    bareOlder.reset();
    bare.reset();
    standin::Service service;
    service.listen();
    program.state.serviceBase = service.baseAddress();
    program.state.gsLoginId = QStringLiteral("bench");
    const double startup = medianMs(3, [&] {
        roster::TopScreen top(program.state);
        top.load();
        top.activate();
        for (int r = 0; r < kPage && r < top.list().count(); ++r)
            sink += top.list().record(r).size();
        top.shutdown(top.columnWidths());
    });
    bench::reportAlone(QStringLiteral("start-up to the list shown"), startup);
    std::printf("(%lld)\n", static_cast<long long>(sink % 10));
    return 0;
}
