/*
 * Groups the paid dues into a map by year and zero-based month, from which paidBefore adds up a
 * slip's months without another query.
 */
#include "giro/paid_totals.h"

#include "platform/db/database.h"

namespace giro {

PaidTotals paidTotals(db::Database &member, int fromYear)
{
    PaidTotals totals;
    member.forEachRow(QStringLiteral("select 년도, 월, sum(금액) from [금액] where 년도 >= ? and 납입여부 = 1 and 월 >= 0 "
                                     "and 월 < 12 and 금액 is not null group by 년도, 월"),
                      {fromYear}, [&](const db::Database::RowView &r) {
                          totals.insert({int(r.integer(0)), int(r.integer(1))}, r.integer(2));
                      });
    return totals;
}

bool hasPaidTotalItem(const QStringList &contents)
{
    return contents.contains(QStringLiteral("전월누계액")) || contents.contains(QStringLiteral("년누계액"));
}

std::optional<qint64> paidBefore(const PaidTotals &totals, int year, int month, bool fromJanuary)
{
    std::optional<qint64> sum;
    // Month 3 adds months 0 to 2, or 2 alone; month 0 finds nothing, as the query keeps no month
    // -1.
    for (int m = fromJanuary ? 0 : month - 1; m < month; ++m) {
        const auto it = totals.constFind({year, m});
        // The sum starts only at a found entry, so none stays distinct from a total of zero.
        if (it != totals.constEnd())
            sum = sum.value_or(0) + *it;
    }
    return sum;
}

} // namespace giro
