// One row move of the member screen with its widgets (RecordView filling every box, the months, the arrears, the
// photo and the counters) on a generated file of 50,000 members with five years of dues: a move to the next row
// (its page read already) and a jump to a row in a part of the list not read yet. Baseline: a plain sqlite3 loop
// doing the same reads (the page by key for a jump, the two dues statements, a stat of the photo file); the
// widgets have no bare equivalent, so the ratio shows what they add. Select-all with the grid shown in a
// selection model. Goal: a move and a jump under 5 ms at p90.
// Usage: bench_record_view_move [members] [years] [moves]
#include "platform/db/database.h"
#include "roster/member_list.h"
#include "roster/ui/record_view.h"
#include "support/bare_member.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/temp_program.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto [members, years] = bench::fileSize(argc, argv);
    const int moves = argc > 3 ? atoi(argv[3]) : 2000;
    const int workYear = 2024;

    TempProgram p;
    const QString path = p.home() + "Member.mdb";
    fixture::generateMemberFile(path, members, years, workYear);
    p.state.gsDbName = QStringLiteral("Member.mdb");
    const QString sort = QStringLiteral("Order By 성명 Asc, 전화1, 일자");
    roster::MemberListModel list;
    list.refresh(db::Database::open(path), roster::ListFilter{}, sort);

    QWidget host;
    RecordView::Boxes boxes;
    for (auto &box : boxes.txtData)
        box = new QLineEdit(&host);
    for (auto &box : boxes.codeBoxes) {
        box = new QComboBox(&host);
        box->setEditable(true);
    }
    RecordView view(p.state, list, boxes, &host);
    view.setWorkYear(workYear);
    bench::BareMember bare(path);
    const bench::MoveTimes times = bench::timeMoves(list, bare, p.home(), p.state.gsDbName, workYear, moves,
                                                    [&](int row) { view.showRow(row); });

    QItemSelectionModel grid(&list);
    QObject::connect(&view, &RecordView::selectionChanged, [&] { view.showSelection(&grid); });
    QElapsedTimer t;
    t.start();
    view.cmdAllSelect_Click();
    const double selectAll = double(t.nsecsElapsed()) / 1e6;

    std::printf("%d moves and %d jumps over %d members\n", moves, moves, list.count());
    std::printf("%-46s %12s %12s %7s\n", "work (ours with widgets)", "ours", "bare SQLite", "ratio");
    const bool met = bench::reportMoves(times);
    bench::reportAlone(QStringLiteral("select-all with the grid's selection"), selectAll);
    std::printf("(%d selected)\n", int(grid.selectedRows().size()));
    return met ? 0 : 1;
}
