#pragma once
// The schedule's search: one condition on a column of plan, written into the first free of its ten slots
// (AppState::gsPlanWhere, kept as long as the program runs), tried on the whole book, and kept only when it
// finds entries. Every word and date goes in as a bound value; "*", "?", "%" and "_" in a word stand for
// themselves.
#include "books/schedule.h"

#include <QString>

struct AppState;

namespace books {

enum class FindMode { Like, Not, Same };   // 비슷, 아님, 같음

struct PlanCondition {
    int column = 1;   // 0 date, 1 content, 2 time, 3 remark, 4 done
    QString word;     // columns 1..4; for the done column "완결" or "" (미결)
    FindMode mode = FindMode::Like;
    QString from, to; // column 0: "yyyy-MM-dd", both included
};

// The test of one condition, with its values.
struct ConditionSql {
    QString sql;
    QVariantList params;
};
ConditionSql conditionSql(const PlanCondition &condition);

// The conditions in force in the slots, joined with AND.
PlanFilter slotFilter(const AppState &state);
// "현재 검색된 자료" is offered while slot 0 holds a condition.
bool slotsInUse(const AppState &state);

struct PlanSearchOutcome {
    enum Kind { Found, NotFound, Failed };
    Kind kind = NotFound;
    PlanFilter filter;   // Found: the conditions now in force
    QString message;     // Failed: the reason
};
// A search over the whole book (wholeBook) starts from empty slots; otherwise the condition joins those in force.
// With all ten slots taken, no condition is added and the ten are tried again. A search that finds nothing, or
// whose query fails, leaves the slots as they stood before it.
PlanSearchOutcome runPlanSearch(AppState &state, ScheduleBook &book, const PlanCondition &condition, bool wholeBook);

} // namespace books
