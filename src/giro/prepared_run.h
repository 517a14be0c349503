#pragma once
// The prepared giro run: before the preview opens, the slips of every member of the slip list, from the member
// file read a few hundred members a statement, kept in memory for the run. Nothing is written: the selection,
// the dues rows and the member file stay as they were.
#include "giro/giro_options.h"
#include "giro/prepared_items.h"
#include "giro/print_run.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Rules;
namespace db { class Database; }

namespace giro {

// What the run takes besides the window's options.
struct PreparedRunValues {
    int workingYear = 0;
    QString loginId;
    QString organisation;   // gsUser(0)
    QDate workingDate;      // the main screen's date
    QString honorific;      // the address settings' gsHonorific, as stored
    int titleIncl = 0;      // giTitleIncl: 0 prints the title with the name
};
// The run of the options: the output month, the giro kind, the comma, the late-fee and after-due rates (with the
// flat arrears of the rules table), the first running number, the due-date box, the giro number, the texts of the
// payment-item, date-of-issue and placeholder boxes, the name settings and the customer variants. The paid totals
// of the member file are the caller's to add.
PreparedRun preparedRun(const GiroOptions &o, const PreparedRunValues &values, const Rules &rules);

// One member as the item table reads it: every column of 회원명부 by position and by name, and the dues rows as
// the run counts them (zero amounts left out unless the giro kind is "정액"; rows of 월 12 and above kept).
struct PreparedInput {
    PreparedMember member;
    QList<members::DuesRow> rows;
};
// The members of the keys, in their order (those not in the file left out), a few hundred a statement, with
// their dues rows as `zeros` and `months` say.
QList<PreparedInput> readMemberInputs(db::Database &member, const QList<qint64> &keys, ZeroAmounts zeros,
                                      DuesMonths months);
// The same for the prepared run: zero amounts kept only for "정액", rows of 월 12 and above kept.
QList<PreparedInput> readPreparedMembers(db::Database &member, const QList<qint64> &keys, bool fixedAmount);

// What must fit the printed references of one member's slips: the widest payment number and the largest amount.
SlipReference preparedReference(const PreparedMember &member, const QList<PreparedSlip> &slips);

// Called after each member with the members done and their number; answering false cancels the run.
using PrepareProgress = std::function<bool(int done, int total)>;

struct PreparedOutcome {
    print::PreparedSlips slips;          // the members in the keys' order, each member's months in order
    QList<SlipReference> references;     // one per member with a slip, in the same order
};
// Each member with a slip, its name, code and the payment numbers of its slips, in the references' order.
std::vector<NumberedSlip> preparedNumbers(const PreparedOutcome &outcome);

// The slips of the members of the keys; nothing when the progress answers "cancel".
std::optional<PreparedOutcome> prepareSlips(db::Database &member, const QList<qint64> &keys,
                                            const QStringList &contents, const QStringList &itemList,
                                            const PreparedRun &run, const PrepareProgress &progress = {});

} // namespace giro
