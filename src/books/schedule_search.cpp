#include "books/schedule_search.h"

#include "common/app_state.h"
#include "platform/app_error.h"
#include "platform/db/like_pattern.h"

namespace books {

namespace {

const char *const kColumns[5] = {"plandate", "content", "plantime", "remark", "done"};

// The LIKE pattern of a word found anywhere, every character of it literal.
QString containsLiterally(const QString &word)
{
    QString body;
    for (const QChar c : word) {
        if (c == u'%' || c == u'_' || c == db::kLikeEscape)
            body += db::kLikeEscape;
        body += c;
    }
    return u'%' + body + u'%';
}

} // namespace

ConditionSql conditionSql(const PlanCondition &c)
{
    if (c.column == 0) {
        return {QStringLiteral("(normdate(plandate) >= ? and normdate(plandate) <= ?)"), {c.from, c.to}};
    }
    const QString field = QStringLiteral("ifnull(") + QString::fromLatin1(kColumns[qBound(1, c.column, 4)]) +
                          QStringLiteral(", '')");
    if (c.mode == FindMode::Same)
        return {QStringLiteral("(") + field + QStringLiteral(" = ? collate nocase)"), {c.word}};
    ConditionSql out;
    if (c.word.isEmpty()) {
        out.sql = QStringLiteral("(") + field + QStringLiteral(" = '')");
    } else {
        out.sql = QStringLiteral("(") + field + QStringLiteral(" like ? escape '") + db::kLikeEscape +
                  QStringLiteral("')");
        out.params = {containsLiterally(c.word)};
    }
    if (c.mode == FindMode::Not)
        out.sql = QStringLiteral("not ") + out.sql;
    return out;
}

PlanFilter slotFilter(const AppState &state)
{
    PlanFilter f;
    for (int i = 0; i < 10 && !state.gsPlanWhere[i].isEmpty(); ++i) {
        f.clause += (i ? QStringLiteral(" and ") : QString()) + state.gsPlanWhere[i];
        f.params += state.gsPlanWhereParams[i];
    }
    return f;
}

bool slotsInUse(const AppState &state) { return !state.gsPlanWhere[0].isEmpty(); }

PlanSearchOutcome runPlanSearch(AppState &state, ScheduleBook &book, const PlanCondition &condition, bool wholeBook)
{
    const auto before = state.gsPlanWhere;
    const auto beforeParams = state.gsPlanWhereParams;
    const auto restore = [&] {
        state.gsPlanWhere = before;
        state.gsPlanWhereParams = beforeParams;
    };
    if (wholeBook) {
        state.gsPlanWhere.fill(QString());
        state.gsPlanWhereParams.fill(QVariantList());
    }
    for (int k = 0; k < 10; ++k) {
        if (state.gsPlanWhere[k].isEmpty()) {
            const ConditionSql c = conditionSql(condition);
            state.gsPlanWhere[k] = c.sql;
            state.gsPlanWhereParams[k] = c.params;
            break;
        }
    }
    PlanSearchOutcome out;
    out.filter = slotFilter(state);
    try {
        out.kind = book.anyMatch(out.filter) ? PlanSearchOutcome::Found : PlanSearchOutcome::NotFound;
    } catch (const AppError &e) {
        out.kind = PlanSearchOutcome::Failed;
        out.message = e.description;
    }
    if (out.kind != PlanSearchOutcome::Found) {
        restore();
        out.filter = slotFilter(state);
    }
    return out;
}

} // namespace books
