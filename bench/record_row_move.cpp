// One row move of the member list: what the record display reads for the new current member (the member's row by
// key, the working year's twelve months and the arrears from 금액, the photo file), on a generated file of 50,000
// members with five years of dues; and select-all over the whole list. Baseline: the same statements on the bare
// SQLite handle.
// Usage: bench_record_row_move [members] [years] [moves]
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "roster/member_list.h"
#include "roster/photos.h"
#include "roster/record_screen.h"
#include "roster/record_display.h"
#include "support/member_generator.h"
#include "support/temp_program.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>
#include <vector>

namespace {

// Steps through a prepared statement with one or two integer parameters, reading every column.
qint64 bareStep(sqlite3_stmt *st, qint64 a, qint64 b = -1)
{
    sqlite3_reset(st);
    sqlite3_bind_int64(st, 1, a);
    if (b >= 0)
        sqlite3_bind_int64(st, 2, b);
    qint64 bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            bytes += sqlite3_column_bytes(st, c);
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int members = argc > 1 ? atoi(argv[1]) : 50000;
    const int years = argc > 2 ? atoi(argv[2]) : 5;
    const int moves = argc > 3 ? atoi(argv[3]) : 2000;
    const int workYear = 2024;

    TempProgram p;
    const QString path = p.home() + "Member.mdb";
    QElapsedTimer t;
    t.start();
    const fixture::GeneratedFile g = fixture::generateMemberFile(path, members, years, workYear);
    std::printf("generated %d members, %lld dues rows in %.1f s\n", g.members, g.duesRows, t.elapsed() / 1000.0);

    auto dbm = db::Database::open(path);
    std::vector<qint64> keys;
    dbm->forEach("select codeman from [회원명부] order by 성명", {}, [&](const QVariantList &r) {
        keys.push_back(r.value(0).toLongLong());
        return true;
    });
    std::vector<qint64> order;
    QRandomGenerator rng(7);
    for (int i = 0; i < moves; ++i)
        order.push_back(keys[rng.bounded(int(keys.size()))]);

    // Ours: what one record change reads and computes.
    qint64 sink = 0;
    t.restart();
    for (qint64 key : order) {
        const auto row = dbm->seek(data::kMemberTable, "codeman", {key});
        const roster::RecordView v = roster::recordView(row.value_or(QVariantList()), roster::RecordFieldIndex::standard());
        const roster::DuesView d = roster::readDues(*dbm, v.codeman, workYear);
        sink += v.txtData[1].size() + d.misu.size()
            + photos::photoState(p.home(), "Member.mdb", v.codeman).hasPhoto;
    }
    const double ours = t.nsecsElapsed() / 1e6 / moves;

    // Bare: the same statements, prepared once, on the raw handle.
    sqlite3 *h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *member = nullptr, *months = nullptr, *misu = nullptr;
    sqlite3_prepare_v2(h, "select * from \"회원명부\" where codeman = ?", -1, &member, nullptr);
    sqlite3_prepare_v2(h, "select 월, 금액, 납입여부, 납입날짜 from \"금액\" where 회원번호 = ? and 년도 = ? "
                          "and 월 >= 0 and 월 <= 11", -1, &months, nullptr);
    sqlite3_prepare_v2(h, "select sum(금액) from \"금액\" where 회원번호 = ? and 납입여부 = 0 and 월 < 12", -1, &misu,
                       nullptr);
    t.restart();
    for (qint64 key : order)
        sink += bareStep(member, key) + bareStep(months, key, workYear) + bareStep(misu, key);
    const double bare = t.nsecsElapsed() / 1e6 / moves;
    sqlite3_finalize(member);
    sqlite3_finalize(months);
    sqlite3_finalize(misu);
    sqlite3_close(h);

    // Select-all by the print flag over the list, and the bare statement it reads.
    roster::MemberListModel list;
    list.refresh(dbm, roster::ListFilter{}, QStringLiteral("Order By 성명"));
    p.state.gsDbName = QStringLiteral("Member.mdb");
    roster::RecordScreen screen(p.state, list);
    t.restart();
    const int current = screen.selectAll(false);
    const double selectAll = t.nsecsElapsed() / 1e6;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *flags = nullptr;
    sqlite3_prepare_v2(h, "select codeman, 입력일시 from \"회원명부\" where ?1 >= 0", -1, &flags, nullptr);
    t.restart();
    sink += bareStep(flags, 0);
    const double bareFlags = t.nsecsElapsed() / 1e6;
    sqlite3_finalize(flags);
    sqlite3_close(h);
    std::printf("select-all over %d members: %d selected, current row %d   %8.1f ms   bare statement %8.1f ms\n",
                list.count(), screen.selection().count(), current, selectAll, bareFlags);

    std::printf("row move (%d moves)          record display %8.3f ms   bare queries %8.3f ms   goal < 5 ms  (%lld)\n",
                moves, ours, bare, sink % 10);
    return ours < 5.0 ? 0 : 1;
}
