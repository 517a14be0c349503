#pragma once
// The step every search of the member list ends with: its condition goes into the first free slot and is kept
// only when the filtered list has a member. Otherwise the slots are as they were before the search (the condition
// withdrawn and, when the search had set the conditions aside, those restored) and the outcome says why.
#include "members/member_filter.h"

#include <QString>

struct AppState;
namespace db { class Database; }

namespace roster {

enum class Narrowed {
    Found,     // the slots hold the new condition: reload the list
    NoRows,    // "일치되는 데이타가 없습니다."
    TooMany,   // all ten slots were in use
    Refused,   // the file refused the statement; the message holds its reason
};

struct NarrowOutcome {
    Narrowed result = Narrowed::NoRows;
    QString message;   // empty for Found
};

// `setAside`: this search set the conditions aside before (the scope "전체 자료", the find bar without "기억").
NarrowOutcome narrowBy(AppState &state, const members::Condition &condition, bool setAside);

// Whether any member passes the condition; throws AppError when the file refuses the statement.
bool findsMembers(db::Database &member, const members::Condition &condition);

// The message for a statement the file refused.
QString refusedSearchText(const QString &reason);

} // namespace roster
