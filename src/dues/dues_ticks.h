#pragma once
// The dues of one member's month: its row of 금액 (amount, paid, payment date) and, while it is paid, its income
// posting in the cash book (Money) linked to the row by Serial_KA. Every writer of a month goes through writeMonth:
// a tick of a month box, the all-months box, the member's save, the batch's amounts and its paid mark. Payment
// dates are stored in the one form "yyyy-MM-dd" (db::normalDate), whatever form was typed.
#include "members/record_display.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace db { class Database; }

namespace dues {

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

// The texts of the screen that name the member in a posting's 적요: the cohort (기수), the member code (참고14)
// and the name, as they stand when the month is written.
struct PostingTexts {
    QString kis, code, name;
};
// The posting's 적요: "3월분회비 25-1024(X)" for the month index 2, class 25, code 1024 and the name X.
QString duesSummary(int month, const PostingTexts &texts);

// Which month of which member: the member's codeman, the dues year and the month index 0 (January) .. 11.
struct MonthKey {
    qint64 codeman = 0;
    int year = 0;
    int month = 0;
};

enum class PostingChange { None, Added, Rewritten, Removed };

// The month is now paid or unpaid with this amount and payment date: adds or rewrites its 금액 row, then adds or
// rewrites its posting while it is paid and removes the posting when it is not. The date is stored normalised
// (an empty text stays empty). Runs inside the caller's transaction; every failure is AppError.
PostingChange writeMonth(db::Database &member, const MonthKey &key, bool paid, qint64 amount, const QString &date,
                         const PostingTexts &texts);
// What a caller that reads many months at once already knows of one: its row's Serial_KA (0: the month has no row)
// and the Serial_Money of the row's posting (0: none). It must hold inside the same transaction.
struct KnownMonth {
    qint64 serialKa = 0;
    qint64 posting = 0;
};
// writeMonth without looking the row and its posting up again.
PostingChange writeMonth(db::Database &member, const MonthKey &key, bool paid, qint64 amount, const QString &date,
                         const PostingTexts &texts, const KnownMonth &known);

// The month as writeMonth leaves it stored.
members::StoredMonth storedAfterWrite(bool paid, qint64 amount, const QString &date);

// Whether the boxes of a month say the same as before: the same amount (by its value: "", "0" and "1,000" against
// "1000" as the amount box's focus rewrites them), the same paid tick and the same date (in its stored form).
bool sameMonthEntry(const MonthEntry &a, const MonthEntry &b);
// Whether the boxes of a month say what the file holds for it.
bool entryMatchesStored(const MonthEntry &boxes, const members::StoredMonth &stored);

// The refusal when another copy of the program changed what this screen was about to write: the member's name,
// the captions of the fields, then the months ("3월") of the working year, e.g.
// "다른 사용자가 홍길동 회원의 전화(자택), 3월 회비를 먼저 고쳤습니다. 저장하지 않았습니다. 지금 저장된 내용을
// 다시 보여 드립니다."
QString changedElsewhereMessage(const QString &name, const QStringList &fields, const QList<int> &months);
// The refusal when another copy deleted the member meanwhile.
QString deletedElsewhereMessage(const QString &name);

struct DuesWritten {
    int rows = 0;       // rows of 금액 added or rewritten
    int postings = 0;   // postings added or rewritten
    int removed = 0;    // postings removed
};
// The member save's dues step for the member's codeman and the working year: every month with an amount or a
// date is written (writeMonth) as its boxes stand; a month with both boxes empty is left alone, and so is a month
// `write` leaves out (another copy changed it and this screen did not). Runs inside the caller's transaction;
// every failure is AppError.
using MonthMask = std::array<bool, 12>;
constexpr MonthMask kAllMonths{true, true, true, true, true, true, true, true, true, true, true, true};
DuesWritten writeDues(db::Database &member, qint64 codeman, int year, const MonthEntries &months,
                      const PostingTexts &texts, const MonthMask &write = kAllMonths);

// Where a tick happens: the list's current member and the screen around it.
struct TickContext {
    int recordCount = 0;        // members in the list
    bool enteringNew = false;   // a new member is being entered (xCmdAddNew hidden)
    qint64 codeman = 0;         // the list's current member
    int year = 0;               // the work year
    QDate workingDate;          // the main frame's working date
    PostingTexts texts;
    // The work year's months as the screen read them. When given, a tick first compares the stored month with it
    // and writes nothing when another copy of the program changed it meanwhile (or deleted the member).
    std::optional<members::StoredMonths> loaded;
};
// Whether a tick stores anything: not on an empty list, nor while a new member is being entered (its save stores
// the months later).
bool ticksStore(const TickContext &context);

struct TickOutcome {
    bool stored = false;   // false: nothing was written and the boxes stay as the user left them
    QString date;          // the month's date box after the tick: the working date, or empty when unticked
    QString misu;          // the arrears label after the tick
    QString refusal;       // another copy changed the month (or deleted the member): nothing was written
    members::StoredMonths storedNow;   // with loaded: the work year as the file holds it after the click
};
// A click of month box `month` leaving it ticked (`paid`) or not, with the amount box's text: the row and its
// posting written as one transaction (writeMonth), the date the working date when ticked, empty when not. A
// failure rolls both back and is AppError.
TickOutcome tickMonth(db::Database &member, const TickContext &context, int month, bool paid,
                      const QString &amountText);

struct AllMonthsOutcome {
    bool stored = false;
    MonthEntries months;   // the boxes after the click (of the months written: the tick and the date)
    int written = 0;       // months written
    QList<int> writtenMonths;
    QString misu;
    QString refusal;       // as for a single tick, for any month the click would write
    members::StoredMonths storedNow;
};
// A click of the all-months box leaving it ticked (`paid`) or not, over the twelve boxes as they stand: every month
// with an amount is written as a single tick writes it (row and posting), but a month already ticked keeps its
// row and date when the box is ticked; months with an empty amount box are passed over. The twelve months are
// one transaction; a failure rolls them all back and is AppError.
AllMonthsOutcome tickAllMonths(db::Database &member, const TickContext &context, bool paid,
                               const MonthEntries &boxes);

} // namespace dues
