// One row move of the member screen with its widgets: RecordView filling every box, the months, the arrears, the
// photo and the counters, on a generated file of 50,000 members with five years of dues; baseline: the record
// display's core for the same rows, without widgets. Select-all with the grid shown in a selection model.
// Usage: bench_record_view_move [members] [years] [moves]
#include "platform/db/database.h"
#include "roster/member_list.h"
#include "roster/ui/record_view.h"
#include "support/member_generator.h"
#include "support/temp_program.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int members = argc > 1 ? atoi(argv[1]) : 50000;
    const int years = argc > 2 ? atoi(argv[2]) : 5;
    const int moves = argc > 3 ? atoi(argv[3]) : 2000;

    TempProgram p;
    const QString path = p.home() + "Member.mdb";
    fixture::generateMemberFile(path, members, years, 2024);
    p.state.gsDbName = QStringLiteral("Member.mdb");
    roster::MemberListModel list;
    list.refresh(db::Database::open(path), roster::ListFilter{}, QStringLiteral("Order By 성명"));

    QWidget host;
    RecordView::Boxes boxes;
    for (auto &box : boxes.txtData)
        box = new QLineEdit(&host);
    for (auto &box : boxes.codeBoxes) {
        box = new QComboBox(&host);
        box->setEditable(true);
    }
    RecordView view(p.state, list, boxes, &host);
    view.setWorkYear(2024);
    roster::RecordScreen core(p.state, list);
    core.workYear = 2024;

    std::vector<int> rows(moves);
    QRandomGenerator rng(7);
    for (int &r : rows)
        r = int(rng.bounded(list.count()));
    QElapsedTimer t;
    t.start();
    for (int r : rows)
        core.reposition(r);
    const double bare = t.nsecsElapsed() / 1e6 / moves;
    t.restart();
    for (int r : rows)
        view.showRow(r);
    const double ours = t.nsecsElapsed() / 1e6 / moves;

    QItemSelectionModel grid(&list);
    QObject::connect(&view, &RecordView::selectionChanged, [&] { view.showSelection(&grid); });
    t.restart();
    view.cmdAllSelect_Click();
    const double selectAll = t.nsecsElapsed() / 1e6;

    std::printf("select-all over %d members with the grid's selection: %d selected   %8.1f ms\n", list.count(),
                int(grid.selectedRows().size()), selectAll);
    std::printf("row move (%d moves)   screen with widgets %8.3f ms   display core %8.3f ms   goal < 5 ms\n", moves,
                ours, bare);
    return ours < 5.0 ? 0 : 1;
}
