#pragma once
// Search words as users have always typed them: "*" stands for any text and "?" for any one character; every
// other character, "%" and "_" included, stands for itself. The word becomes the bound value of a LIKE with an
// ESCAPE clause, so nothing the user types reaches the statement text.
//
// Use:
//   const db::LikeCondition c = db::likeCondition(QStringLiteral("Address"), word, db::LikeMatch::Contains);
//   zip.query("select * from addr where " + c.sql + " order by zipcode", {c.value});
#include <QString>
#include <QVariant>

namespace db {

// Where the word must stand in the field.
enum class LikeMatch {
    Contains,   // anywhere
    Whole,      // the whole field
    StartsWith,
    EndsWith,
};

// The character that marks a literal "%", "_" or itself in the patterns below.
inline constexpr QChar kLikeEscape = u'\\';

// The LIKE pattern of a typed word: "*" -> "%", "?" -> "_", "%", "_" and the escape character escaped.
QString likePattern(const QString &word, LikeMatch match);

// A condition on one column and its bound value. With `negate`, the rows whose field does not match (a Null field
// matches neither way, as in every SQL comparison).
struct LikeCondition {
    QString sql;     // "<column> LIKE ? ESCAPE '\'" or "NOT (<column> LIKE ? ESCAPE '\')"
    QVariant value;  // the pattern, for the "?"
};
// `column` is a field name of the program (not user input); it is quoted as an identifier.
LikeCondition likeCondition(const QString &column, const QString &word, LikeMatch match, bool negate = false);
// The same test on an SQL expression the program built (e.g. ifnull("성명", '')), used as it stands.
LikeCondition likeConditionOn(const QString &expression, const QString &word, LikeMatch match, bool negate = false);

} // namespace db
