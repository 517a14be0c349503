#pragma once
// The schedule's period sheet: "기간별 일정" in B1, the period in A3, the headings 날짜 내용 시간 비고 완결 in row
// 4 and one line per entry from row 5, "○" for a done entry; laid out in code in the look of the old Main.xls.
#include "books/schedule.h"
#include "platform/workbook.h"

namespace books {

// The sheet of the entries (already chosen and ordered); from/to as shown in the period line.
xlsx::Workbook planSheet(const QList<PlanEntry> &entries, const QString &from, const QString &to);

// Writes the sheet of from..to under the filter to path, whole or not at all; the number of entries written.
// Throws AppError with the reason when it cannot be read or written.
int writePlanSheet(ScheduleBook &book, const QString &from, const QString &to, const PlanFilter &filter,
                   const QString &path);

} // namespace books
