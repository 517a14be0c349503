#pragma once
// Batch dues amounts: one dues month (or a run of months) set for the members selected as a block in the main list,
// either to a fixed amount, to each member's own share, or marked paid. The frame's values come in as a request;
// the outcome carries the count and the text the frame shows.
//
// The whole batch is one transaction: a failure leaves every month as it was and is reported, never counted.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace db { class Database; }

namespace dues {

// The kinds of the combo xCboKumA, decided by its text.
enum class BatchKind {
    FixedAmount,   // "금액입력", "월금액" or any typed text: the amount box's digits
    Share,         // "분담금적용": the member's share (field 13)
    PaidMark,      // "납입함으로변경": months with an amount marked paid
};
BatchKind batchKindOf(const QString &comboText);

// A dues month: the year and the month index (0 = January).
struct DuesMonth {
    int year = 0;
    int month = 0;
    bool operator==(const DuesMonth &) const = default;
};
// `count` consecutive months from the year and month of `first` (a month after December is January of the next
// year); none when count is below 1.
QList<DuesMonth> batchMonths(const QDate &first, int count);

// The amount with its units digit dropped: 25675 gives 25670, 0..9 give 0.
qint64 cutUnits(qint64 amount);
// The member's share from the text of field 13: the number at its start, grouping commas passed over ("30,000" and
// "30,000원" give 30000; a hyphen or any other character ends it), rounded to the nearest whole won; 0 when
// nothing is readable.
qint64 shareAmount(const QString &field);
// The fixed amount typed: its digits (a leading minus kept); nothing when the text holds no digit.
std::optional<qint64> fixedAmount(const QString &typed);

struct BatchRequest {
    BatchKind kind = BatchKind::FixedAmount;
    QString amountText;             // the amount box xTxtKumA (fixed kind only)
    QList<DuesMonth> months;
    bool keepExisting = true;       // xChkJon: a month that has an amount keeps it
    QList<qint64> members;          // codeman of the selected members, in the order of the selection
    QDate workingDate;              // the payment date of the paid mark
};

struct BatchOutcome {
    enum class Kind { Done, Refused, Failed };
    Kind kind = Kind::Done;
    int count = 0;        // members with at least one month written
    qint64 amount = 0;    // the fixed amount after the units cut
    QString message;      // what the user is shown
};

// The refusal of a request that must not run (a fixed amount without a digit, or past what the table holds); empty
// when it may run. The frame
// asks before its confirmation question; applyBatchAmount refuses such a request too.
QString batchRefusal(const BatchRequest &request);
// The result text of a batch that ran.
QString batchDoneMessage(BatchKind kind, int count, qint64 amount);

// psApplyBatchAmount without its question: applies the request to the member file in one transaction.
// Fixed amount and share, each month written through writeMonth: a month without a row gets an unpaid row with an
// empty date; a row whose amount is not 0 is kept when keepExisting is set; any other row gets the amount and keeps
// its paid state and date, and a paid one has its cash-book posting rewritten (added when it had none) with the new
// amount, so that the cash book agrees with the dues. Writing the rows alone would leave a paid month's posting at
// its old amount.
// Paid mark: an unpaid month whose row has an amount is marked paid on the working date with its cash-book posting,
// as a tick marks it; months without a row or without an amount, and months paid already, stay as they are.
// A failing step rolls the whole batch back and is logged; the outcome is Failed with the reason.
BatchOutcome applyBatchAmount(db::Database &member, const BatchRequest &request);

} // namespace dues
