#pragma once
// The member code (참고14, the giro customer number) proposed for a new member: the prefix, then the next number
// after the highest one the codes with that prefix carry, padded to the digit count.
#include <QString>
#include <QVariant>

struct AppState;
namespace db { class Database; }

namespace members {

// The statement for the next number (bound: the prefix, three times; without a prefix none): the highest numeric
// value (the database's val) of the codes' rest after the prefix, plus 1; Null when no code qualifies.
QString nextMemberCodeSql(bool withPrefix);
// The code from the statement's result: the trimmed prefix, then the number (1 when the result is Null or blank)
// with at least as many digits as the digit count's number (Su) asks, zeros in front; none asked (empty, 0,
// negative, not a number): the number as it is.
QString memberCodeOf(const QString &prefix, const QVariant &nextNumber, const QString &digitCount);
// NextMemberCode: the proposal for the prefix box and the digit-count box over the whole member table. An empty
// prefix numbers the whole codes of all members. Errors (AppError) pass to the caller.
QString NextMemberCode(db::Database &member, const QString &prefix, const QString &digitCount);

// The code the new-member step proposes: by class for the organisation the rule names (the 기수 box's text),
// otherwise NextMemberCode.
QString proposedMemberCode(const AppState &state, db::Database &member, const QString &prefix,
                           const QString &digitCount, const QString &kisText);

} // namespace members
