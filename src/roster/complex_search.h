#pragma once
// The multi-condition search "복합 검색" without its widgets: nine rows of field, comparison and word, the rows
// that count ticked, joined with And or Or into one condition that becomes the whole filter; its rows are kept in
// 옵션/FindAll.brv between uses.
#include "members/field_captions.h"
#include "members/member_filter.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

struct AppState;

namespace roster {

inline constexpr int kComplexRows = 9;

// The comparison box's entries. 아님 is "not equal" here, as the saved rows have always meant it (the find bar's
// 아님 is "does not contain"); an entry outside the three compares for equality.
enum ComplexMode { ComplexSimilar = 0, ComplexNot = 1, ComplexSame = 2 };
QStringList complexModeItems();

struct ComplexRow {
    bool ticked = false;
    int field = -1;   // screen position 0..33; -1 none
    int mode = ComplexSimilar;
    QString word;
};

struct ComplexSearch {
    std::array<ComplexRow, kComplexRows> rows;
    bool orJoin = false;   // false "And(그리고)", true "Or (또는)"
};

// A new installation's rows and the clear button's: row i unticked on field i, 비슷, no word, And.
ComplexSearch defaultComplexSearch();

// The field box's 34 entries: the captions, entries 4 and 7 the address line above them with "2".
QStringList complexFieldItems(const members::Captions &captions);

// 옵션/FindAll.brv: ticks, fields, comparisons (rows 0..8 each), words, then 0 And / 1 Or. A missing file is
// written with the defaults. A file of fewer than 37 lines gives the defaults; a number line that is not a number
// reads 0; a field or comparison out of the boxes' range gives that row's default.
ComplexSearch loadComplexSearch(const QString &programFolder);
// Throws AppError when the file cannot be written.
void saveComplexSearch(const QString &programFolder, const ComplexSearch &search);

// The search button's check, before anything is written: the message for the first ticked row without a field.
QString complexRowRefusal(const ComplexSearch &search);

// The ticked rows' conditions, each bracketed, joined in row order; nothing when no row is ticked. Every ticked
// row must have a field (complexRowRefusal). `fieldNames` are the member table's fields by position.
std::optional<members::Condition> complexCondition(const QStringList &fieldNames, const ComplexSearch &search);

// mnuFindAll_Click's answer: the condition replaces every slot (the set-aside copy is kept).
void replaceConditions(AppState &state, const members::Condition &condition);

// The waiting pictures, one a second: 1 -> 0, 2 -> 1, anything else -> 2.
int nextAnimationFrame(int showing);

} // namespace roster
