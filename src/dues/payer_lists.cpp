/*
 * Turns the month, paid state and class chosen for a list button into the sorted keys of the
 * members to show. payerList leads the way: it stops at a cancelled choice, has payerQuery join
 * the conditions to the list's filter, and hands the result to payerKeys. Text and bound values
 * travel together in a MemberQuery, so a "?" added to the text needs its value appended in the
 * same order. The month last chosen is kept in an option file as an index from 0, while
 * MonthChoice counts from 1.
 */
#include "dues/payer_lists.h"

#include "common/app_state.h"
#include "platform/db/database.h"
#include "platform/option_file.h"

#include <cmath>

namespace dues {

namespace {
const QString kKey = QStringLiteral("[회원명부].codeman");
}

QString listButtonMode(ListButton button)
{
    switch (button) {
    case ListButton::NonPayers: return QStringLiteral("0");
    case ListButton::Payers: return QStringLiteral("1");
    case ListButton::Either: break;
    }
    return QString();
}

OfferedStates offeredStates(const QString &mode)
{
    if (mode == QLatin1String("0"))
        return {true, false, 0};
    if (mode == QLatin1String("1"))
        return {false, true, 1};
    return {true, true, 0};
}

QString rememberedMonthPath(const QString &appPath) { return appPath + QStringLiteral("wolNap.txt"); }

int rememberedMonth(const QString &appPath, const QDate &today)
{
    const int current = today.month() - 1;
    // open() writes the current month when the file is missing and falls back to it when it cannot be read.
    const OptionFile f = OptionFile::open(rememberedMonthPath(appPath), {OptionValue::num(current)});
    if (f.lines.isEmpty() || f.lines.first().trimmed().isEmpty())
        return current;
    const double value = f.numberAt(0, -1);
    // The range is tested before rounding, so 11.4 gives the current month and not index 11, while
    // 3.6 passes and becomes 4.
    if (value < 0 || value > 11)
        return current;
    return int(std::nearbyint(value));
}

void rememberMonth(const QString &appPath, int index)
{
    OptionFile f(rememberedMonthPath(appPath), {OptionValue::num(0)});
    f.setNumber(0, index);
    f.save();
}

void applyChoice(AppState &state, const MonthChoice &choice)
{
    state.gsRet2 = QString::number(choice.memberClass);
    if (!choice.accepted) {
        state.gsRet = QStringLiteral("-1");
        state.gsFindMode.clear();
        return;
    }
    state.gsFindWord.clear();
    state.gsRet = QString::number(choice.month);
    state.gsFindMode = choice.paid == 0 ? QStringLiteral("0") : QStringLiteral("1");
}

MemberQuery payerQuery(const members::ListFilter &filter, int year, const MonthChoice &choice, ListButton button)
{
    const QString filterSql = filter.sql();
    MemberQuery q;
    q.values = filter.values();
    // A filter that is not empty must bring its own "where", since the conditions then continue it
    // with "and".
    q.from = QStringLiteral("from [회원명부] ") + filterSql + (filterSql.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and "));
    const int memberClass = button == ListButton::Either ? int(AllClasses) : choice.memberClass;
    // Returns before the year, month and paid flag are bound, because this text adds no "?" to the
    // filter's.
    if (memberClass == Lifetime) {
        q.from += QStringLiteral("[회원명부].납입유무 = '2' ");
        return q;
    }
    // The members of the month's dues rows, read as one set: a look-up of the dues per member along the name index
    // costs several times as much. A member is listed once, however many rows it has.
    q.from += QStringLiteral("[회원명부].codeman in (select [금액].회원번호 from [금액] where [금액].년도 = ? "
                             "and [금액].월 = ? and [금액].금액 <> 0 and [금액].납입여부 = ?) ");
    // The order follows the three "?" above. The dues rows are matched by month index, so May (5)
    // is bound as 4.
    q.values << year << choice.month - 1 << choice.paid;
    if (memberClass == Ordinary)
        q.from += QStringLiteral("and [회원명부].납입유무 = '1' ");
    return q;
}

std::vector<qint64> payerKeys(db::Database &member, const MemberQuery &query, const QString &sort)
{
    return member.loadSortedKeys(kKey, query.from, sort, query.values);
}

ListOutcome payerList(db::Database &member, const members::ListFilter &filter, const QString &sort, int year,
                      const MonthChoice &choice, ListButton button)
{
    ListOutcome out;
    // The outcome still has its default kind, Cancelled, with no keys and no message.
    if (!choice.accepted)
        return out;
    out.keys = payerKeys(member, payerQuery(filter, year, choice, button), sort);
    if (out.keys.empty()) {
        out.kind = ListOutcome::Kind::NoMembers;
        out.message = noMatchText();
        return out;
    }
    out.kind = ListOutcome::Kind::Listed;
    return out;
}

QString noMatchText() { return QStringLiteral("일치되는 데이타가 없습니다."); }

} // namespace dues
