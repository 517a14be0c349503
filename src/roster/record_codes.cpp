/*
 * Keeps the fixed table of code boxes with their field positions and list kinds, and works out the
 * code proposed for a new member. The proposal runs from the typed class text to a three-digit
 * prefix, then to the next number under it; nothing is stored here.
 */
#include "roster/record_codes.h"

#include "common/app_error.h"
#include "common/rules.h"
#include "platform/db/database.h"
#include "platform/vb.h"

namespace roster {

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
    // An empty word has to be ruled out because contains("") is true for every organisation.
    const QString word = rules.match(QStringLiteral("top.classNumberCode"));
    return rules.on(QStringLiteral("top.classNumberCode")) && !word.isEmpty() && organisation.contains(word);
}

QString classCodePrefix(const QString &kisText)
{
    // Text that Val rejects counts as 0 and gives prefix "000".
    double n = 0;
    try {
        n = vb::Val(kisText);
    } catch (const AppError &) {
        n = 0;
    }
    return vb::Format(n, QStringLiteral("000"));
}

QString classCodeSql()
{
    // Val makes the maximum numeric, and a prefix without members yields Null.
    return QStringLiteral("Select max(val(right(참고14,len(참고14)-3))) +1 as su from 회원명부 "
                          "where left(참고14,3) = ?");
}

QString classCode(const QString &prefix, const QVariant &nextNumber)
{
    // Null or blank starts the class at 1: prefix "052" gives "0520001", while a next number of 12
    // gives "0520012".
    double n = 1;
    if (!nextNumber.isNull() && !nextNumber.toString().trimmed().isEmpty())
        n = nextNumber.toDouble();
    return prefix + vb::Format(n, QStringLiteral("0000"));
}

QString proposeClassCode(db::Database &member, const QString &kisText)
{
    const QString prefix = classCodePrefix(kisText);
    return classCode(prefix, member.scalar(classCodeSql(), {prefix}));
}

} // namespace roster
