#pragma once
// The working year's dues written with a member's save: a row of 금액 for each month the dues panel gives an
// amount or a date, and for each such month ticked as paid one income posting in the cash book (Money) linked to
// that row by its Serial_KA. Unticking a month removes its posting; a month with both boxes empty is left alone.
#include <QString>
#include <array>

namespace db { class Database; }

namespace roster {

// One month of the dues panel (xtxtDon, xTxtDate, xCheckNap).
struct MonthEntry {
    QString amount;
    QString date;
    bool paid = false;
    bool operator==(const MonthEntry &) const = default;
};
using MonthEntries = std::array<MonthEntry, 12>;

// The amount of a typed text: its digits (and a leading minus, Su) as a number; 0 when none are left. A number
// past what the tables hold is AppError with a Korean message.
qint64 duesAmount(const QString &typed);
// The posting's 적요: "3월분회비 25-1024(X)" for the month index 2, class 25, code 1024 and the name X.
QString duesSummary(int month, const QString &kis, const QString &code, const QString &name);

struct DuesWritten {
    int rows = 0;       // rows of 금액 added or rewritten
    int postings = 0;   // postings added or rewritten
    int removed = 0;    // postings removed
};
// The dues step for the member's codeman and the working year. Runs inside the caller's transaction; every
// failure is AppError.
DuesWritten writeDues(db::Database &member, qint64 codeman, int year, const MonthEntries &months,
                      const QString &kis, const QString &code, const QString &name);

} // namespace roster
