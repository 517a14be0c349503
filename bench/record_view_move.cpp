// One row move of the member screen with its widgets (RecordView filling every box, the months, the arrears, the
// photo and the counters) on a generated file of 50,000 members with five years of dues: a move to the next row
// (its page read already) and a jump to a row in a part of the list not read yet. Baseline: a plain sqlite3 loop
// doing the same reads (the page by key into texts for a jump, the two dues statements, a stat of the photo file)
// and filling the same kinds of widgets with the same texts: 34 line edits, the code boxes' edit texts, the two
// memos, the months' amount and date boxes and ticks, the option buttons, the arrears and the two counters, each
// box set when its text differs. Select-all with the grid shown in a selection model, beside the same selection
// stored the way ours stores it (the rows left out read by bare sqlite3, the rest as ranges in that model). Ours
// and the baselines in turns. Goal: a move and a jump under 5 ms at p90.
// Usage: bench_record_view_move [members] [years] [moves]
#include "platform/db/database.h"
#include "members/member_list.h"
#include "members/photos.h"
#include "members/record_codes.h"
#include "roster/ui/record_view.h"
#include "support/bare_member.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/temp_program.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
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
    // The plain program's own widgets, as many and of the same kinds as ours.
    QWidget plainHost;
    std::array<QLineEdit *, members::kScreenFields> fields{};
    for (auto &box : fields)
        box = new QLineEdit(&plainHost);
    std::vector<std::pair<int, QComboBox *>> codes;
    for (int i = 0; i < members::kScreenFields; ++i)
        if (members::codeBoxAt(i)) {
            auto *combo = new QComboBox(&plainHost);
            combo->setEditable(true);
            codes.emplace_back(i, combo);
        }
    std::array<QPlainTextEdit *, 2> memos{new QPlainTextEdit(&plainHost), new QPlainTextEdit(&plainHost)};
    std::array<QLineEdit *, 12> amounts{}, dates{};
    std::array<QCheckBox *, 12> ticks{};
    for (int m = 0; m < 12; ++m) {
        amounts[size_t(m)] = new QLineEdit(&plainHost);
        dates[size_t(m)] = new QLineEdit(&plainHost);
        ticks[size_t(m)] = new QCheckBox(&plainHost);
    }
    std::array<QRadioButton *, 12> options{};
    for (auto &option : options)
        option = new QRadioButton(&plainHost);
    auto *misu = new QLabel(&plainHost), *position = new QLabel(&plainHost), *selected = new QLabel(&plainHost);
    const auto set = [](QLineEdit *box, const QString &text) {
        if (box->text() != text)
            box->setText(text);
    };
    const auto fill = [&](const bench::BareMember::Shown &s) {
        for (size_t i = 0; i < fields.size(); ++i)
            set(fields[i], s.fields[i]);
        for (const auto &[i, combo] : codes)
            set(combo->lineEdit(), s.fields[size_t(i)]);
        for (int i = 0; i < 2; ++i)
            if (memos[size_t(i)]->toPlainText() != (i ? s.memo2 : s.memo1))
                memos[size_t(i)]->setPlainText(i ? s.memo2 : s.memo1);
        for (size_t m = 0; m < 12; ++m) {
            set(amounts[m], s.amount[m]);
            set(dates[m], s.date[m]);
            ticks[m]->setChecked(s.paid[m]);
        }
        options[0]->setChecked(s.fields[25].trimmed() == QLatin1String("1"));
        options[1]->setChecked(s.fields[32].trimmed() == QLatin1String("1"));
        misu->setText(s.misu);
        position->setText(s.position);
        selected->setText(s.selected);
    };
    const bench::MoveTimes times = bench::timeMoves(list, bare, p.home(), p.state.gsDbName, workYear, moves,
                                                    [&](int row) { view.showRow(row); },
                                                    QStringLiteral("the same kinds of widgets filled"), fill);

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
