#pragma once
// The same-value check while a new member is typed: the members that already hold the typed value are copied into
// the work table 중복테이블, which the same-name window lists; the user's choice narrows the member list to one
// member.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

struct AppState;
namespace db { class Database; }

namespace roster {

// Copies every member whose field at `position` (0..33) equals `value` into 중복테이블 (made when the file lacks
// it), in the member file's order, each field unchanged (a Null stays Null), after emptying it; in one
// transaction. Returns the number of members copied; with none the table is left as it was. AppError on failure
// (the table then holds what it held before).
int fillDuplicateTable(db::Database &db, int position, const QString &value);

// The same-name window's grid: ten columns, by field position of 중복테이블, with their widths in twips. The ninth
// column shows the mobile number (전화5).
struct SameNameColumn {
    int position;
    int widthTwips;
};
const std::array<SameNameColumn, 10> &sameNameColumns();

// The rows of 중복테이블 in stored order, for the window's grid.
struct SameNameList {
    QStringList captions;              // each column's field name
    std::vector<QStringList> rows;     // the columns' texts (Null as "")
    QStringList codemans;              // each row's member number, as text
};
SameNameList readSameNameList(db::Database &db);

// The caption under the grid: the path chosen last in a file dialog, then "(current/count)".
QString samePositionCaption(const QString &filePath, int current, int count);

// The member list's filter narrowed to the member numbered `codeman` (slot 0, the value bound), the other slots
// empty.
void filterToMember(AppState &state, const QString &codeman);

} // namespace roster
