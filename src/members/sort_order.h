#pragma once
// The ORDER BY clause of the member list. The list, the print preview and the export append it to their own
// SELECT, so that all three come out in one order.
#include "members/field_positions.h"

#include <QString>
#include <QStringList>

namespace members {

struct SortChoice {
    int first = 1;        // item of the first sort box (0..34)
    int second = 10;      // item of the second sort box
    bool ascending = false;
    bool operator==(const SortChoice &) const = default;
};

// The clause for the two sort items. fieldNames holds the member table's field names by position (at least
// 0..33); numeric marks the fields sorted by their numeric value (wrapped in val()). The direction applies to
// the first key; a list sorted first by a zip code sorts that field by its numeric value, always ascending
// (every occurrence of the field is wrapped, also one already flagged numeric). An item outside -1..34 counts as the default item of its box (1, 10); -1 stands for the name.
QString DefSort(const SortChoice &choice, const QStringList &fieldNames, const FieldFlags &numeric);

// What the first sort box does to the second when the user picks in it: a first item other than the name
// brings the second back to the name, and two equal items move the second to the first phone field.
SortChoice afterFirstItemPicked(SortChoice choice);

} // namespace members
