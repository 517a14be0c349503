// One row move of the member screen with its widgets (RecordView filling every box, the months, the arrears, the
// photo and the counters) on a generated file of 50,000 members with five years of dues: a move to the next row
// (its page read already) and a jump to a row in a part of the list not read yet. Baseline: a plain sqlite3 loop
// doing the same reads (the page by key for a jump, the two dues statements, a stat of the photo file); the
// widgets have no bare equivalent, so the ratio shows what they add. Select-all with the grid shown in a
// selection model, beside the same rows selected in that model directly. Ours and the baselines in turns. Goal: a
// move and a jump under 5 ms at p90.
// Usage: bench_record_view_move [members] [years] [moves]
#include "platform/db/database.h"
#include "members/member_list.h"
#include "members/photos.h"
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
#include <algorithm>
#include <cstdio>
#include <unordered_map>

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
    members::MemberListModel list;
    list.refresh(db::Database::open(path), members::ListFilter{}, sort);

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

    std::printf("%d moves and %d jumps over %d members\n", moves, moves, list.count());
    const bool met = bench::reportMoves(times);

    // Select-all shown in the grid's selection model, beside the same rows selected in that model directly: the
    // members not to be printed read and found in a map of the list's keys, the rest selected as ranges, and the
    // first row's reads.
    QItemSelectionModel grid(&list);
    QObject::connect(&view, &RecordView::selectionChanged, [&] { view.showSelection(&grid); });
    std::unordered_map<sqlite3_int64, int> rowOf;
    for (int i = 0; i < list.count(); ++i)
        rowOf.emplace(list.keyAt(i), i);
    const int lastColumn = list.columnCount() - 1;
    qint64 sink = 0;
    bench::compare(
        QStringLiteral("select-all with the grid's selection"), 9, [&] { view.cmdAllSelect_Click(); },
        QStringLiteral("bare sqlite3 for the rows left out, QItemSelectionModel::select of the rest, the row's reads"),
        [&] {
            std::vector<int> out;
            sqlite3_stmt *st =
                bare.prepare(QStringLiteral("select codeman from [회원명부] where 입력일시 is null or 입력일시 = '1'"));
            while (sqlite3_step(st) == SQLITE_ROW)
                if (auto it = rowOf.find(sqlite3_column_int64(st, 0)); it != rowOf.end())
                    out.push_back(it->second);
            sqlite3_finalize(st);
            std::sort(out.begin(), out.end());
            QItemSelection ranges;
            int first = 0, shown = -1;
            for (size_t i = 0; i <= out.size(); ++i) {
                const int end = i < out.size() ? out[i] : list.count();
                if (end > first) {
                    ranges.select(list.index(first, 0), list.index(end - 1, lastColumn));
                    if (shown < 0)
                        shown = first;
                }
                first = end + 1;
            }
            grid.select(ranges, QItemSelectionModel::ClearAndSelect);
            if (shown >= 0)
                sink += bare.display(list.keyAt(shown), workYear, photos::photoPath(p.home(), p.state.gsDbName,
                                                                                    list.keyAt(shown), 0));
        },
        [&] { grid.clearSelection(); });
    std::printf("  %d selected (%lld)\n", int(grid.selectedRows().size()), static_cast<long long>(sink % 10));
    return met ? 0 : 1;
}
