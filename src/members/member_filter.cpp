/*
 * Turns searches into SQL conditions and keeps them in the slots of AppState. A builder such as
 * wordCondition or dateRangeCondition returns the text with its values, and addCondition stores
 * both under one slot number, so the two arrays must change together. Slots fill from 0, and
 * conditionCount relies on there being no gap. A search that starts afresh calls
 * setConditionsAside first, and restoreConditions brings the former slots back.
 */
#include "members/member_filter.h"

#include "common/app_state.h"
#include "data/member_schema.h"
#include "platform/db/like_pattern.h"
#include "platform/app_error.h"
#include "platform/db/table_def.h"
#include "platform/vb.h"

namespace members {

namespace {

constexpr int kCompanyAddressPos = 3;   // 주소11, its second line 주소12 follows
constexpr int kHomeAddressPos = 6;      // 주소21, its second line 주소22 follows

Condition joined(const Condition &a, const Condition &b, const QString &op)
{
    // Values are joined in the order of the two texts, since each "?" takes its value by position.
    // The parentheses keep operators inside a and b from mixing with op.
    return {u'(' + a.sql + QStringLiteral(") ") + op + QStringLiteral(" (") + b.sql + u')', a.values + b.values};
}

} // namespace

QString nullAsEmpty(const QString &field)
{
    // Without this a Null field makes =, <> and LIKE yield Null, and the member drops out even of
    // a negative search.
    return QStringLiteral("ifnull(") + db::quoteId(field) + QStringLiteral(", '')");
}

int conditionCount(const AppState &state)
{
    int n = 0;
    // Stops at the first empty slot: with slots 0, 1 and 3 filled the result is 2.
    while (n < kFilterSlots && !state.gsWhere[n].isEmpty())
        ++n;
    return n;
}

bool slotsFull(const AppState &state) { return conditionCount(state) == kFilterSlots; }

QString tooManyConditionsText()
{
    return QStringLiteral("검색 조건은 10개까지입니다. [처음상태]를 누른 후 다시 찾아 주세요.");
}

void setConditionsAside(AppState &state)
{
    // There is one copy only: a second call before restoreConditions overwrites it with the slots
    // of that moment.
    state.gsWhereSave = state.gsWhere;
    state.gsWhereParamsSave = state.gsWhereParams;
    state.gsWhere = {};
    state.gsWhereParams = {};
}

void restoreConditions(AppState &state)
{
    state.gsWhere = state.gsWhereSave;
    state.gsWhereParams = state.gsWhereParamsSave;
}

std::optional<int> addCondition(AppState &state, const Condition &condition)
{
    const int slot = conditionCount(state);
    if (slot == kFilterSlots)
        return std::nullopt;
    // The added parentheses keep an "or" from findBarCondition within its own slot when other
    // slots are joined with "and".
    state.gsWhere[slot] = (slot == 0 ? QStringLiteral(" where (") : QStringLiteral(" and (")) + condition.sql + u')';
    state.gsWhereParams[slot] = condition.values;
    return slot;
}

// Meant for the last slot in use. Emptying an earlier one makes conditionCount stop there, and
// with slot 0 gone the joined text would begin with "and" instead of "where".
void clearSlot(AppState &state, int slot)
{
    state.gsWhere[slot].clear();
    state.gsWhereParams[slot].clear();
}

// Compares exactly, blanks and case included: "not" without its blanks, or "same", gives nothing.
// It reads back what findModeText writes.
std::optional<FindMode> findModeFromText(const QString &gsFindMode)
{
    if (gsFindMode.isEmpty())
        return FindMode::Contains;
    if (gsFindMode == QLatin1String(" not "))
        return FindMode::NotContains;
    if (gsFindMode == QLatin1String("Same"))
        return FindMode::Same;
    return std::nullopt;
}

QString findModeText(FindMode mode)
{
    switch (mode) {
    case FindMode::Contains: return QString();
    case FindMode::NotContains: return QStringLiteral(" not ");
    case FindMode::Same: return QStringLiteral("Same");
    }
    return QString();
}

Condition wordCondition(const QString &field, FindMode mode, const QString &word)
{
    const QString text = nullAsEmpty(field);
    switch (mode) {
    case FindMode::Contains: {
        const db::LikeCondition c = db::likeConditionOn(text, word, db::LikeMatch::Contains);
        return {c.sql, {c.value}};
    }
    case FindMode::NotContains: {
        // The empty word occurs in every text, so its plain negation would find no one; filled
        // fields are asked for instead.
        if (word.isEmpty())
            return {text + QStringLiteral(" <> ''"), {}};
        const db::LikeCondition c = db::likeConditionOn(text, word, db::LikeMatch::Contains, true);
        return {c.sql, {c.value}};
    }
    case FindMode::Same:
        // Jet compared text without regard to the case of Latin letters; users search that way.
        return {text + QStringLiteral(" = ? COLLATE NOCASE"), {word}};
    }
    return {};
}

Condition findBarCondition(const QStringList &fieldNames, int position, FindMode mode, const QString &word)
{
    // For an address position the list must also hold the next field, which is read as the second
    // line.
    const Condition first = wordCondition(fieldNames.at(position), mode, word);
    if (position != kCompanyAddressPos && position != kHomeAddressPos)
        return first;
    const Condition second = wordCondition(fieldNames.at(position + 1), mode, word);
    // A word is missing from the address only when the first line and the second both lack it,
    // hence "and"; for a match one line is enough.
    return joined(first, second, mode == FindMode::NotContains ? QStringLiteral("and") : QStringLiteral("or"));
}

QString memberTypeWord(const QString &word)
{
    // Tested first, so a word that holds both names gives "1".
    if (word.contains(QStringLiteral("일반")))
        return QStringLiteral("1");
    if (word.contains(QStringLiteral("평생")))
        return QStringLiteral("2");
    return word;
}

Condition printPlaceCondition(bool home)
{
    const QString field = nullAsEmpty(QStringLiteral("배달장소"));
    return {field + (home ? QStringLiteral(" = '1'") : QStringLiteral(" <> '1'")), {}};
}

Condition paymentDateCondition(int workYear, const QString &from, const QString &to)
{
    const QString dues = db::quoteId(data::kDuesTable);
    // The subquery refers to the outer table by its own name, so the condition needs a statement
    // that reads the member table without an alias. The values follow the placeholders: year,
    // from, to.
    return {QStringLiteral("EXISTS (SELECT 1 FROM ") + dues + QStringLiteral(" AS d WHERE d.") + db::quoteId(QStringLiteral("회원번호"))
                + QStringLiteral(" = ") + db::quoteId(data::kMemberTable) + QStringLiteral(".codeman AND d.")
                + db::quoteId(QStringLiteral("년도")) + QStringLiteral(" = ? AND normdate(d.")
                + db::quoteId(QStringLiteral("납입날짜")) + QStringLiteral(") BETWEEN ? AND ?)"),
            {workYear, from, to}};
}

Condition numberRangeCondition(const QString &field, const QString &from, const QString &to)
{
    // Blanks before the number are read past, as the number reading does.
    const QString text = QStringLiteral("ltrim(") + nullAsEmpty(field) + QStringLiteral(", ' ' || char(9) || char(10))");
    // An empty box counts as 0, so a range from 10 to an empty box finds no one.
    const auto bound = [](const QString &t) {
        try {
            return vb::Val(t);
        } catch (const AppError &) {
            return 0.0;   // too large for a number: no number
        }
    };
    // The three patterns admit beginnings like 5, then -5 or .5, then -.5. Without them a text
    // such as abc, read as 0, would fall in a range from -1 to 1. The parentheses hold the OR
    // tests together before the AND.
    return {u'(' + text + QStringLiteral(" GLOB '[0-9]*' OR ") + text + QStringLiteral(" GLOB '[-+.][0-9]*' OR ") + text
                + QStringLiteral(" GLOB '[-+].[0-9]*') AND val(") + nullAsEmpty(field)
                + QStringLiteral(") BETWEEN ? AND ?"),
            {bound(from), bound(to)}};
}

Condition dateRangeCondition(const QString &field, const QString &from, const QString &to)
{
    // This compares text, which works because yyyy-MM-dd sorts as the calendar does; from and to
    // are bound as given and must already have that form.
    return {QStringLiteral("normdate(") + nullAsEmpty(field) + QStringLiteral(") BETWEEN ? AND ?"), {from, to}};
}

} // namespace members
