#pragma once
// The print table: the members selected in the member list, copied into tmp_tb_<id> of the per-account temporary
// database (gdbTemp) for everything that prints or exports them. tmp_idx_<id> lists every member of the current
// list, sid = the account id on the selected ones.
#include "common/app_state.h"

#include <QList>
#include <QString>
#include <functional>

namespace data {

struct PrintSelection {
    QString sort;                 // the list's sort clause (sSort, "Order By ..."); the filter comes from gsWhere
    QList<qint64> selected;       // codeman of the selected list rows, in the order of selection
    bool selectAllPrint = false;  // mnuSelectAllPrint checked: members marked "not printed" are copied too
};

struct PrintSelectionResult {
    bool ok = false;       // false: the table could not be built (the message was shown; the old table stays)
    int rows = 0;          // members copied
    qint64 currentKey = 0; // the last selected member: the list's current record afterwards (0 when none)
};

// Progress while marking the selection, every 100 rows: (done, total). The window lets its events run there.
using Progress = std::function<void(int done, int total)>;

// BuildPrintSelection. All in one transaction on gdbTemp: the table is replaced whole or not at all. Shows
// "자료가 없습니다" when nothing qualified, and the reason when it failed.
PrintSelectionResult BuildPrintSelection(AppState &state, const PrintSelection &selection,
                                         const Progress &progress = {});

// "Select * from 회원명부 " + gsWhere(0..9) + " " + sort, with the zip-sort expressions rewritten so that they
// still name the member table when it is read under an alias.
QString printListStatement(const AppState &state, const QString &sort);
// The print table of this account (gsTmpTable) as a quoted identifier for statements on gdbTemp.
QString quotedPrintTable(const AppState &state);
// The account's open temporary database (gdbTemp); throws AppError while none is open.
db::Database &tempDatabase(const AppState &state);
// The values of that statement's placeholders: gsWhereParams(0..9) in order, as the list binds them.
QVariantList printListValues(const AppState &state);

// The print table's rows without an address at their delivery place deleted (배달장소 "0": 주소11 blank or Null,
// "1": 주소21 blank or Null, anything else: both blank or Null); returns how many. Throws AppError.
int removeRowsWithoutAddress(AppState &state);
// The number of rows in the print table. Throws AppError.
int printRowCount(AppState &state);

} // namespace data
