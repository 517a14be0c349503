/*
 * Pairs the code boxes with their fields and code lists, and works out the next member code of a
 * class. proposeClassCode turns the class text into a prefix, has the database find the next
 * number under it, and joins the two in classCode. It does not ask proposesClassCode itself; that
 * decision is the caller's.
 */
#include "members/record_codes.h"

#include "common/rules.h"
#include "data/batch_commands.h"
#include "platform/db/database.h"

namespace members {

const std::array<CodeBox, 10> &codeBoxes()
{
    static const std::array<CodeBox, 10> boxes{{
        {u"xCboKwanD", 0, 8},
        {u"xCboGroup1", 17, 2},
        {u"xCboGroup2", 18, 11},
        {u"xCboKiS", 19, 10},
        {u"xCboGroup3", 26, 12},
        {u"xCboKwanK", 27, 3},
        {u"xCboSoD", 28, 4},
        {u"xCboJikJ", 29, 5},
        {u"xCboBalK", 30, 6},
        {u"xCboSuK", 31, 7},
    }};
    return boxes;
}

std::optional<CodeBox> codeBoxAt(int position)
{
    for (const CodeBox &b : codeBoxes())
        if (b.position == position)
            return b;
    return std::nullopt;
}

bool proposesClassCode(const Rules &rules, const QString &organisation)
{
    return rules.matches(QStringLiteral("data.classMemberCode"), organisation);
}

QString classCodePrefix(const QString &kisText) { return data::classPrefix(kisText); }

QString classCodeSql()
{
    // The number starts at the fourth character: with "0070012" as the highest code of prefix
    // "007", the result is 13.
    return QStringLiteral("Select max(val(right(참고14,len(참고14)-3))) +1 as su from 회원명부 "
                          "where left(참고14,3) = ?");
}

QString classCode(const QString &prefix, const QVariant &nextNumber)
{
    qint64 n = 1;
    // Max over no rows is Null, so the first code of class "007" becomes "0070001".
    if (!nextNumber.isNull() && !nextNumber.toString().trimmed().isEmpty())
        n = qint64(nextNumber.toDouble());
    return data::classCode(prefix, n);
}

QString proposeClassCode(db::Database &member, const QString &kisText)
{
    const QString prefix = classCodePrefix(kisText);
    return classCode(prefix, member.scalar(classCodeSql(), {prefix}));
}

} // namespace members
