/*
 * Builds LIKE conditions from typed search words. likeCondition quotes the column and hands over
 * to likeConditionOn, which pairs the SQL text and its "?" with the pattern from likePattern. Both
 * sides use kLikeEscape, so the ESCAPE clause always fits the escapes in the value.
 */
#include "platform/db/like_pattern.h"

#include "platform/db/table_def.h"

namespace db {

QString likePattern(const QString &word, LikeMatch match)
{
    QString body;
    body.reserve(word.size() + 4);
    for (const QChar c : word) {
        if (c == u'*')
            body += u'%';
        else if (c == u'?')
            body += u'_';
        else {
            if (c == u'%' || c == u'_' || c == kLikeEscape)
                body += kLikeEscape;
            body += c;
        }
    }
    // The added "%" signs are real wildcards, so they go on after the escaping. An empty word
    // under Contains gives "%%", which matches every field that is not Null.
    const bool openStart = match == LikeMatch::Contains || match == LikeMatch::EndsWith;
    const bool openEnd = match == LikeMatch::Contains || match == LikeMatch::StartsWith;
    return (openStart ? QStringLiteral("%") : QString()) + body + (openEnd ? QStringLiteral("%") : QString());
}

LikeCondition likeCondition(const QString &column, const QString &word, LikeMatch match, bool negate)
{
    return likeConditionOn(quoteId(column), word, match, negate);
}

LikeCondition likeConditionOn(const QString &expression, const QString &word, LikeMatch match, bool negate)
{
    const QString test = expression + QStringLiteral(" LIKE ? ESCAPE '") + kLikeEscape + u'\'';
    return {negate ? QStringLiteral("NOT (") + test + u')' : test, likePattern(word, match)};
}

} // namespace db
