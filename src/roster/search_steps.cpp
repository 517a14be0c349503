/*
 * Tests a search condition against the member table and keeps it only when a row comes back.
 * narrowBy stores the condition first, builds the filter from the updated state and asks for one
 * row; without one it undoes the change. findsMembers asks about a single condition and leaves the
 * filter state alone.
 */
#include "roster/search_steps.h"

#include "members/member_list.h"

#include "common/app_state.h"
#include "data/member_schema.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/db/table_def.h"

namespace roster {

namespace {

// Selects a constant from at most one row, so a valid result means that some member matches.
// filterSql follows the table name directly and must bring its own "where".
bool anyMember(db::Database &member, const QString &filterSql, const QVariantList &values)
{
    return member
        .scalar(QStringLiteral("select 1 from ") + db::quoteId(data::kMemberTable) + u' ' + filterSql
                    + QStringLiteral(" limit 1"),
                values)
        .isValid();
}

} // namespace

bool findsMembers(db::Database &member, const members::Condition &condition)
{
    return anyMember(member, QStringLiteral("where (") + condition.sql + u')', condition.values);
}

QString refusedSearchText(const QString &reason) { return QStringLiteral("검색할 수 없습니다.\n") + reason; }

NarrowOutcome narrowBy(AppState &state, const members::Condition &condition, bool setAside)
{
    const auto putBack = [&] {
        if (setAside)
            members::restoreConditions(state);
    };
    const std::optional<int> slot = members::addCondition(state, condition);
    if (!slot) {
        putBack();
        return {Narrowed::TooMany, members::tooManyConditionsText()};
    }
    members::ListFilter f;
    f.where = state.gsWhere;
    f.params = state.gsWhereParams;
    NarrowOutcome outcome{Narrowed::NoRows, QStringLiteral("일치되는 데이타가 없습니다.")};
    try {
        if (anyMember(*state.gdbMember, f.sql(), f.values()))
            return {Narrowed::Found, QString()};
    } catch (const AppError &e) {
        outcome = {Narrowed::Refused, refusedSearchText(e.description)};
    }
    // Reached after an empty result and after a refusal alike: the new condition leaves its slot
    // before any set-aside conditions come back.
    members::clearSlot(state, *slot);
    putBack();
    return outcome;
}

} // namespace roster
