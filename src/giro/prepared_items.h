#pragma once
// The slips of the prepared giro run: for one member, every month from the output month to December of the
// working year + 10 that is still due, each with the text of every layout row worked out ahead of printing.
#include "common/rules.h"
#include "giro/amount_due.h"
#include "giro/prepared_names.h"
#include "giro/paid_totals.h"
#include "print/prepared_slips.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace giro {

struct PreparedMember {
    qint64 codeman = 0;
    QVector<QVariant> fields;          // by position: 3..5 company address, 6..8 home address, 33 the member code
    QHash<QString, QVariant> named;    // 배달장소, 참고9, 참고10, 참고11
};

struct PreparedRun {
    int workingYear = 0;
    int outputMonth = 0;     // 0 January .. 11
    bool fixedAmount = false;// the giro kind "정액": every dues row found is a slip
    bool comma = false;      // chkComma
    AmountRules rules;
    qint64 firstInstalment = 0; // xTxtCha
    bool dateFirstNumber = false; // the payment number: year, month, then the member code
    bool twoMonthsAYear = false;  // a year's month scan ends once the member's month count reaches 2
    QString dueBox;               // 납입기한: a day of the month, "말일" or any text
    bool dueDayPlus7 = false;     // the due day falls a week later
    QDate firstDueDate;           // when valid, the due date of a member's first month found
    PreparedNames names;          // the name, address and placeholder rows
    QString giroNumber;           // txtOcr(0) as typed
    QString paymentNote;          // xTxtOn(4), 납입내역
    QString writtenDate;          // xTxtOn(6), 작성일자
    PaidTotals paidTotals;        // the association's paid dues by month (paidTotals)
};
// The customer variants of the run from the rules table; `workingDate` is the main screen's date.
void applyRules(PreparedRun &run, const Rules &rules, const QString &loginId, const QString &organisation,
                const QDate &workingDate = QDate());

using PreparedSlip = print::PreparedSlip;

// `rows` are the member's dues rows as the run counts them (zero amounts left out in MICR and OCR runs);
// `contents` the layout rows' 내용 in order and `itemList` the window's item list. A row naming no item of the
// table (free text, or an item of the list it does not compute) shows its own text without the blanks around it.
QList<PreparedSlip> preparedSlips(const PreparedMember &member, const QList<members::DuesRow> &rows,
                                  const QStringList &contents, const QStringList &itemList, const PreparedRun &run);

} // namespace giro
