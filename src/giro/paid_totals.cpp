#include "giro/paid_totals.h"

#include "platform/db/database.h"

namespace giro {

PaidTotals paidTotals(db::Database &member)
{
    PaidTotals totals;
    member.forEachRow(QStringLiteral("select 년도, 월, sum(금액) from [금액] where 납입여부 = 1 and 월 >= 0 and 월 < 12 "
                                     "and 금액 is not null group by 년도, 월"),
                      {}, [&](const db::Database::RowView &r) {
                          totals.insert({int(r.integer(0)), int(r.integer(1))}, r.integer(2));
                      });
    return totals;
}

} // namespace giro
