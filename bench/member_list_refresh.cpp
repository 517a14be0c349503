// Speed of the main screen's member list beside a plain sqlite3 C loop doing the same work on the same file (same
// indexes, same NOCASE columns, the same SQL functions), on a generated file of 50,000 members with five years of
// dues (3 million 금액 rows):
// - a refresh for each kind of sort clause: the key query (keys read with sqlite3_column_int64) and then the first
//   page of 128 members read by key, every field by its type; also on a copy without the sort index (a file of an
//   older version);
// - a jump to a part of the list not read yet: one page of 128 members by key, the statement kept prepared;
// - select-all (the grid's, and the record display's that passes over members not to be printed);
// - the screen's start-up to the list shown (no bare equivalent: it also reads options and asks the service).
// Ours and the baselines in turns; a refresh's baseline is the faster of SQLite's own plan for the key query and the
// member table read whole (NOT INDEXED). Goals: every sort at most 1.5x the bare loop and under 100 ms; a jump under
// 5 ms at p90.
// Usage: bench_member_list_refresh [members] [years]
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "members/member_list.h"
#include "roster/record_screen.h"
#include "screen/top_screen.h"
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
#include <algorithm>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kPage = members::MemberListModel::kPageSize;
constexpr int kRuns = 9;

// Ours must list the keys in exactly the order of SQLite's own sort.
void sameOrder(const members::MemberListModel &list, const std::vector<sqlite3_int64> &keys)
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
    std::printf("generated %d members, %lld dues rows in %.1f s\n", g.members, static_cast<long long>(g.duesRows),
                double(gen.elapsed()) / 1000);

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
    members::FieldFlags numeric{};
    numeric[19] = true;
    numeric[33] = true;
    struct Kind {
        const char *name;
        members::SortChoice choice;
    };
    const Kind kinds[] = {{"name, phone ascending", {1, 10, true}},
                          {"name descending", {1, 10, false}},
                          {"numeric class year, name", {19, 1, true}},
                          {"home zip by value, name", {8, 1, false}},
                          {"serial order", {34, 34, true}},
                          {"address, serial", {3, 34, true}}};
    members::MemberListModel list;
    for (const Kind &k : kinds) {
        const QString sort = members::DefSort(k.choice, names, numeric);
        const QString keysSql = QStringLiteral("Select [회원명부].codeman from 회원명부 ") + sort;
        auto ours = [&](const std::shared_ptr<db::Database> &file) {
            return bench::Side{QString(), [&, file] {
                                   list.refresh(file, {}, sort);
                                   for (int row = 0; row < kPage && row < list.count(); ++row)
                                       sink += list.record(row).size();
                               }};
        };
        auto plain = [&](const bench::BareMember &h) {
            return bench::planBaselines(QStringLiteral("bare sqlite3: the key query, then the first page by key"), keysSql,
                                        QStringLiteral("회원명부"),
                                        [&](const QString &sql) { sink += h.refresh(sql); });
        };
        bench::compare(QStringLiteral("refresh: ") + QString::fromUtf8(k.name), kRuns, ours(member), plain(*bare));
        sameOrder(list, bare->keys(keysSql));
        bench::compare(QStringLiteral("  older file without the sort index"), kRuns, ours(older), plain(*bareOlder));
        sameOrder(list, bareOlder->keys(keysSql));
    }

    // Jumps to parts of the list not read yet: every page read is forgotten before the next jump.
    list.refresh(member, {}, members::DefSort({1, 10, true}, names, numeric));
    const std::vector<sqlite3_int64> keys = bare->keys(QStringLiteral("Select [회원명부].codeman from 회원명부 ")
                                                               + members::DefSort({1, 10, true}, names, numeric));
    QRandomGenerator rng(7);
    int row = 0;
    sqlite3_stmt *page = bare->preparePage();
    const bench::Comparison jump = bench::compare(
        QStringLiteral("jump to an unread page"), 500,
        {QString(), [&] { sink += list.record(row).size(); },
         [&] {
             row = int(rng.bounded(list.count()));
             list.reloadRows();
         }},
        {{QStringLiteral("bare sqlite3: the page of 128 members by key, the statement kept prepared"),
          [&] { sink += bench::BareMember::readPage(page, keys, size_t(row / kPage * kPage)); },
          [&] { row = int(rng.bounded(list.count())); }}});
    std::printf("  p90 (goal < 5 ms): ours %.3f ms, baseline %.3f ms\n", jump.ours.wallAt(90), jump.baseline().wallAt(90));
    sqlite3_finalize(page);

    // The grid's select-all stores one run of rows, beside a plain program storing the same: the run's ends and
    // no row left out, what was selected before dropped.
    struct PlainSelection {
        int first = -1, last = -1;
        std::vector<int> leftOut;
    } plainSelection;
    bench::compare(
        QStringLiteral("select-all"), kRuns,
        [&] {
            list.clearSelection();
            list.selectAll();
        },
        QStringLiteral("a plain selection: one run of rows stored, nothing left out"), [&] {
            plainSelection = {};
            plainSelection = {0, int(keys.size()) - 1, {}};
            sink += plainSelection.last;
        });
    // The record display's select-all finds the members not to be printed and their rows, and stores one run
    // without them; the plain loop reads the same statement, looks the rows up in a map of the list's keys made
    // beforehand, and stores the run with those rows, sorted, left out.
    roster::RecordScreen screen(program.state, list);
    std::unordered_map<sqlite3_int64, int> rowOf;
    for (size_t i = 0; i < keys.size(); ++i)
        rowOf.emplace(keys[i], int(i));
    bench::compare(QStringLiteral("select-all by print flag (record display)"), kRuns, [&] { screen.selectAll(false); },
                   QStringLiteral("bare sqlite3: the members not printed, their rows from a map of the list's keys, "
                                  "one run stored without them"),
                   [&] {
                       std::vector<int> rows;
                       sqlite3_stmt *st = bare->prepare(
                           QStringLiteral("select codeman from [회원명부] where 입력일시 is null or 입력일시 = '1'"));
                       while (sqlite3_step(st) == SQLITE_ROW)
                           if (auto it = rowOf.find(sqlite3_column_int64(st, 0)); it != rowOf.end())
                               rows.push_back(it->second);
                       sqlite3_finalize(st);
                       std::sort(rows.begin(), rows.end());
                       plainSelection = {0, int(keys.size()) - 1, std::move(rows)};
                       sink += qint64(plainSelection.leftOut.size());
                   });

    // Start-up to the list shown, with the stand-in service answering the delivery-code request.
    member.reset();
    older.reset();
    bareOlder.reset();
    bare.reset();
    standin::Service service;
    service.listen();
    program.state.serviceBase = service.baseAddress();
    program.state.gsLoginId = QStringLiteral("bench");
    bench::alone(
        QStringLiteral("start-up to the list shown"), 3,
        [&] {
            screen::TopScreen top(program.state);
            top.load();
            top.activate();
            for (int r = 0; r < kPage && r < top.list().count(); ++r)
                sink += top.list().record(r).size();
            top.shutdown(top.columnWidths());
        },
        QStringLiteral("it also reads the options and asks the service"));
    std::printf("(%lld)\n", static_cast<long long>(sink % 10));
    return 0;
}
