#pragma once
// The duplicate-member search of the find menu, the work table 중복테이블 it fills, and the rules of the
// duplicates window (its list and the members its delete-all removes). Item i of the menu pairs the name
// (position 1) with the field at position i; item 1 is the name alone.
#include "common/app_state.h"
#include "roster/recycle_bin.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace db { class Database; }

namespace roster {

inline const QString kDuplicateSearching = QStringLiteral("중복자 검색중...");
inline const QString kNoDuplicates = QStringLiteral("중복된 데이타가 없습니다");
inline constexpr int kDuplicateItems = 20;
inline constexpr int kComparedFields = 20;   // delete-all compares positions 0..19

// One named member in the search's order: its keys with the surrounding blanks removed (a Null as "") and its
// number.
struct DuplicateKey {
    QString name;
    QString other;   // the paired field; "" for the name alone
    qint64 codeman = 0;
};

// The walk over members sorted by their keys: every run of two or more neighbours with equal keys (compared
// exactly: letter case counts) is written whole, as second, first, third, fourth ...; a member without a partner
// is not. Returns the members in the order written.
std::vector<qint64> duplicateRuns(const std::vector<DuplicateKey> &sorted);

struct DuplicateSearch {
    bool ok = false;     // true: the work table was refilled
    int rows = 0;        // rows written to 중복테이블
    QString message;     // kNoDuplicates, or why the search failed; empty when the window is to open
};
// mnuSameList_Click's search for item `index` (0..19): makes sure the work table exists (TableDefX), then
// refills it in one transaction with every group of members whose trimmed name (and trimmed field `index`)
// are equal, each value as text. Members without a name are left out. A failure leaves the table as it was.
// Raises gbBusy while it runs.
DuplicateSearch searchDuplicates(AppState &state, int index);

// The duplicates window's list: the rows of 중복테이블 ordered by the name and, for a pair, the paired field.
struct DuplicateRow {
    qint64 rowId = 0;       // the work-table row
    QStringList fields;     // every field as text, by position
    qint64 codeman = 0;     // 0 when the row's codeman is not a number
};
struct DuplicateList {
    QStringList fieldNames;
    std::vector<DuplicateRow> rows;
};
DuplicateList loadDuplicateList(db::Database &member, int sameField);
// Removes one row of the work table (after its member was deleted).
void dropDuplicateRow(db::Database &member, qint64 rowId);
// The members of the list as the window shows them, by number: a delete refuses one that another copy changed
// since the search copied it (its fields no longer those of its row in the list), naming it by name and code.
// With `repeats` (delete-all), each member to go also needs the member kept before it to stand as shown.
QHash<qint64, ShownMember> shownMembers(const std::vector<DuplicateRow> &rows, bool repeats = false);

// The area-code label beside the visible zip box: "DDD(<ddd>)" for a six-digit zip code with its hyphen (7 bytes)
// found in the zip-code file's addr table; "" otherwise, also without an open zip-code file.
QString dddLabel(db::Database *zip, const QString &zipText);

// Delete-all: walking the list in order, a member whose fields 0..19 equal exactly those of the last member kept
// before it is to go; any other becomes the one kept. Returns the members to go, in list order.
QList<qint64> repeatedMembers(const std::vector<DuplicateRow> &rows);
// The same walk: each member to go with the member kept before it (0 when that row has no number).
QList<QPair<qint64, qint64>> repeatedPairs(const std::vector<DuplicateRow> &rows);
// The question before delete-all moves them, and the report afterwards (n the members actually moved).
QString deleteAllQuestion(int n);
QString deleteAllReport(int n);

} // namespace roster
