// The record display's core (RecordScreen::reposition) on the member list of a generated file of 50,000 members
// with five years of dues (3 million 금액 rows):
// - a row move: the next row of the list, whose page has been read already; the display reads the working year's
//   months, the arrears and the photo file;
// - a jump: a row in a part of the list not read yet, so its page of 128 members is read first.
// Ours builds the display's values: the row's field texts, the months' texts, the arrears line, the photo's state
// and the counters. Baseline: a plain sqlite3 loop doing the same reads and building the same texts (the page by key
// into texts for a jump, the row's texts from the page kept for a move, the two dues statements kept prepared, the
// amounts grouped, a stat of the photo file, the counters' texts). Goal: both under 5 ms at p90.
// Usage: bench_record_row_move [members] [years] [moves]
#include "platform/db/database.h"
#include "members/member_list.h"
#include "roster/record_screen.h"
#include "support/bench_report.h"
#include "support/bare_member.h"
#include "support/member_generator.h"
#include "support/temp_program.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto [members, years] = bench::fileSize(argc, argv);
    const int moves = argc > 3 ? atoi(argv[3]) : 2000;
    const int workYear = 2024;

    TempProgram p;
    const QString path = p.home() + "Member.mdb";
    QElapsedTimer t;
    t.start();
    const fixture::GeneratedFile g = fixture::generateMemberFile(path, members, years, workYear);
    std::printf("generated %d members, %lld dues rows in %.1f s; %d moves and %d jumps\n", g.members,
                static_cast<long long>(g.duesRows), t.elapsed() / 1000.0, moves, moves);

    p.state.gsDbName = QStringLiteral("Member.mdb");
    const QString sort = QStringLiteral("Order By 성명 Asc, 전화1, 일자");
    members::MemberListModel list;
    list.refresh(db::Database::open(path), members::ListFilter{}, sort);
    roster::RecordScreen screen(p.state, list);
    screen.workYear = workYear;
    bench::BareMember bare(path);
    qint64 sink = 0;
    const bench::MoveTimes times = bench::timeMoves(list, bare, p.home(), p.state.gsDbName, workYear, moves,
                                                    [&](int row) { sink += screen.reposition(row).view.codeman; },
                                                    QStringLiteral("the texts kept"),
                                                    [&](const bench::BareMember::Shown &s) { sink += s.misu.size(); });
    const bool met = bench::reportMoves(times);
    std::printf("(%lld)\n", static_cast<long long>(sink % 10));
    return met ? 0 : 1;
}
