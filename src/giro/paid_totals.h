#pragma once
// The association's paid dues by year and month, read once per prepared giro run for the slips' running totals.
#include <QMap>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <utility>

namespace db { class Database; }

namespace giro {

// (년도, 월) -> the sum of 금액 over every member's paid rows (납입여부 1) of that month, months 0..11, of the years
// from `fromYear` on; a month without a paid amount has no entry.
using PaidTotals = QMap<std::pair<int, int>, qint64>;
PaidTotals paidTotals(db::Database &member, int fromYear = 0);
// Whether a layout prints the totals ("전월누계액", "년누계액"): reading them costs a pass over every dues row.
bool hasPaidTotalItem(const QStringList &contents);

// The paid dues of the month before (year, month 0..11), or of January through that month when `fromJanuary`;
// none when no paid row falls there (January has no month before it in the year).
std::optional<qint64> paidBefore(const PaidTotals &totals, int year, int month, bool fromJanuary);

} // namespace giro
