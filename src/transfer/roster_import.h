#pragma once
// The fixed-layout roster import ("zu인명"): the members of the two workbooks ho.xls and ho2.xls of the program
// folder, each sheet column going to one member field, added to the open member file. No question, no mapping;
// both workbooks in one transaction.
#include "platform/db/table_def.h"
#include "platform/office_program.h"
#include "transfer/import_rules.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace db { class Database; }

namespace transfer {

// ho.xls has layout 1; ho2.xls, layout 2, holds one column more in front of most of layout 1's.
enum class RosterLayout { Ho, Ho2 };

// A telephone number from an area-code cell and a number cell: "2" gives "02", other area codes are written with
// at least three digits ("31" gives "031"), then "-" and the number; without an area code, the number alone.
QString rosterPhone(const QString &area, const QString &number);

// The member of one sheet row: the values of the member table's positions 0 .. N-2 (codeman is the file's to give),
// not yet fitted to their fields. cell(c) is the trimmed text of sheet column c (from 1).
QStringList rosterMember(RosterLayout layout, const std::function<QString(int column)> &cell,
                         const db::TableDef &target);

struct RosterOutcome {
    bool ok = false;
    QList<int> added;   // members added from ho.xls and from ho2.xls
    QList<CutValue> cuts;   // each with its sheet row, its workbook and field, and the text cut off
    int cut() const { return int(cuts.size()); }   // values cut to their field's size
    QString message;    // what the user is told
};

// Reads <appPath>ho.xls and <appPath>ho2.xls through their working copies Excel/Imsi.xls and Excel/Imsi2.xls, and
// adds one member for every row that holds anything, from the first such row of a sheet to its last. A missing or
// unreadable workbook, or a member the file refuses, adds nothing from either workbook. An .xls read without
// LibreOffice (`office`) comes in with its stored values only, and the closing message says so.
RosterOutcome importRoster(const QString &appPath, db::Database &target,
                           const office::Program &office = office::Program::system());

} // namespace transfer
