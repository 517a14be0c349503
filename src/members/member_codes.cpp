/*
 * Builds the code proposed for a new member. proposedMemberCode chooses between the class
 * numbering and NextMemberCode, which asks the database for the highest number plus 1 and hands
 * the result to memberCodeOf for padding. The number is read, not reserved: until a member with it
 * is stored, NextMemberCode proposes the same one again.
 */
#include "members/member_codes.h"

#include "common/app_state.h"
#include "common/text_helpers.h"
#include "platform/db/database.h"
#include "platform/vb.h"
#include "members/record_codes.h"

#include <algorithm>
#include <cmath>

namespace members {

namespace {
// A code field holds 30 characters: no digit count asks for more.
constexpr qint64 kMaxDigits = 30;
} // namespace

// With prefix A, the code A0012 is read from its second character as 12, and the next number is
// 13.
QString nextMemberCodeSql(bool withPrefix)
{
    if (!withPrefix)
        return QStringLiteral("select max(val(참고14)) + 1 from [회원명부]");
    // left() compares exactly: the codes that begin with the prefix as typed.
    return QStringLiteral("select max(val(mid(참고14, len(?) + 1))) + 1 from [회원명부] where left(참고14, len(?)) = ?");
}

QString memberCodeOf(const QString &prefix, const QVariant &nextNumber, const QString &digitCount)
{
    const QString p = prefix.trimmed();
    double next = 1;
    if (!nextNumber.isNull() && !nextNumber.toString().trimmed().isEmpty())
        next = nextNumber.toDouble();
    bool ok = false;
    const qint64 digits = std::min(Su(digitCount).toLongLong(&ok), kMaxDigits);
    // Prefix A, number 8 and 4 digits give A0008; a number longer than the mask keeps all its
    // digits.
    const QString mask = ok && digits > 0 ? QString(int(digits), QLatin1Char('0')) : QStringLiteral("0");
    return p + vb::Format(next, mask);
}

QString NextMemberCode(db::Database &member, const QString &prefix, const QString &digitCount)
{
    // The query and memberCodeOf get the same trimmed prefix, so the codes searched begin just as
    // the new one will.
    const QString p = prefix.trimmed();
    const QVariant next = p.isEmpty() ? member.scalar(nextMemberCodeSql(false))
                                      : member.scalar(nextMemberCodeSql(true), {p, p, p});
    return memberCodeOf(p, next, digitCount);
}

QString proposedMemberCode(const AppState &state, db::Database &member, const QString &prefix,
                           const QString &digitCount, const QString &kisText)
{
    if (proposesClassCode(state.rules, state.gsUser[0]))
        return proposeClassCode(member, kisText);
    return NextMemberCode(member, prefix, digitCount);
}

} // namespace members
