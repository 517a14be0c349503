/*
 * Turns the find bar's input into one outcome for the window: nothing, a message, a range search,
 * a move within the list or a reload. The filter modes work through the condition slots in
 * AppState and narrowBy. Locating returns before those slots are touched, and locateEndsWith is
 * the row search that goes with it.
 */
#include "roster/member_find.h"

#include "members/member_filter.h"
#include "roster/search_steps.h"

#include "common/app_state.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "platform/db/like_pattern.h"
#include "platform/db/table_def.h"

#include <unordered_set>

namespace roster {

namespace {

FindOutcome message(const QString &text) { return {FindAction::Message, text, -1, {}, {}}; }

bool flaggedForRange(const FieldKinds &kinds, int p)
{
    // The resident-number flag counts only from position 20 on, as the find always took it.
    return kinds.date[p] || kinds.number[p] || (p >= 20 && kinds.resident[p]);
}

} // namespace

FieldKinds fieldKindsOf(const members::FieldOptions &options)
{
    // The three entries have the same type, so swapped ones would still compile: their order must
    // follow the members of FieldKinds.
    return {options.flags(members::FieldOption::Date), options.flags(members::FieldOption::Numeric),
            options.flags(members::FieldOption::Resident)};
}

FindOutcome runFindBar(AppState &state, const QStringList &fieldNames, const FieldKinds &kinds,
                       const FindBarInput &in)
{
    const bool memberType = in.item == members::kScreenFields;
    // Only 비슷 insists on a word. The test stands before the entering check, so the message comes
    // even while a member is being entered.
    if (in.mode == FindSimilar && in.word.isEmpty())
        return message(QStringLiteral("찾으실 내용을 입력해 주세요"));
    if (in.entering)
        return {};
    const int position = memberType ? data::member::MemberKind : in.item;
    const QString field = fieldNames.value(position);
    if (field.isEmpty())
        return {};
    const QString word = memberType ? members::memberTypeWord(in.word) : in.word;
    // Set for locating as well, whereas gsFindMode is set only after the switch, so a locate
    // leaves the former mode in place.
    state.gsFindWord = word;

    members::FindMode mode;
    switch (in.mode) {
    case FindSimilar: mode = members::FindMode::Contains; break;
    case FindNot: mode = members::FindMode::NotContains; break;
    case FindSame: mode = members::FindMode::Same; break;
    default:
        // Locating moves through the list as it is: the filter is neither set aside nor changed.
        return {FindAction::Locate, {}, position, field, word};
    }
    state.gsFindMode = members::findModeText(mode);
    // A date, number or resident-number field is searched by its range dialog, which has its own scope.
    if (!memberType && flaggedForRange(kinds, position))
        return {FindAction::FieldSearch, {}, position, field, word};

    // This must come before narrowBy, whose last argument tells it that conditions were set aside:
    // a search that finds nobody has to leave the former ones in force.
    if (!in.remember)
        members::setConditionsAside(state);
    const members::Condition condition =
        memberType ? members::wordCondition(field, mode, word) : members::findBarCondition(fieldNames, position, mode, word);
    const NarrowOutcome narrowed = narrowBy(state, condition, !in.remember);
    if (narrowed.result != Narrowed::Found)
        return message(narrowed.message);
    return {FindAction::ShowList, {}, position, field, word};
}

std::optional<int> locateEndsWith(db::Database &member, const std::vector<qint64> &listKeys, int fromRow,
                                  const QString &field, const QString &word)
{
    const db::LikeCondition c = db::likeConditionOn(members::nullAsEmpty(field), word, db::LikeMatch::EndsWith);
    const std::vector<qint64> hits =
        member.loadKeys(QStringLiteral("select codeman from ") + db::quoteId(data::kMemberTable)
                            + QStringLiteral(" where ") + c.sql,
                        {c.value});
    const std::unordered_set<qint64> matching(hits.begin(), hits.end());
    // fromRow itself is tested and the search does not wrap: with list keys 7, 4, 9, 2, 4 and only
    // 4 matching, a start at row 2 gives row 4, not row 1. A negative start counts as 0.
    for (int row = std::max(fromRow, 0); row < int(listKeys.size()); ++row)
        if (matching.count(listKeys[row]))
            return row;
    return std::nullopt;
}

} // namespace roster
