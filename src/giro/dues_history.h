#pragma once
// What the slips print of a member's dues history, the prepared and the live slips alike: the last payment, the
// unpaid months as a list, and the months a billing period reaches. Only rows of the months 0..11 count.
#include "members/record_display.h"

#include <QList>
#include <QString>

namespace giro {

// The latest paid month before (year, month 0..11), earlier years included; null when there is none.
const members::DuesRow *lastPaidBefore(const QList<members::DuesRow> &rows, int year, int month);
// "지난 " date "에 " amount "원 보내주셨습니다" of that month, the date as stored and the amount grouped by thousands
// whatever the comma option says; a missing piece drops out; "" when the member paid none.
QString lastPaymentText(const QList<members::DuesRow> &rows, int year, int month);

// The unpaid months with an amount other than 0, oldest first: those before (year, month), or through it.
QList<members::DuesRow> unpaidMonths(const QList<members::DuesRow> &rows, int year, int month, bool throughMonth);
// 2023년11월, 12월, 2024년1월: the year again at every change of year.
QString monthList(const QList<members::DuesRow> &months);
// 2024.3: the year and the month number without a leading zero.
QString yearDotMonth(const members::DuesRow &row);

// The months a billing period reaches beyond the slip month, from 분기구분: a number rounded half to even, or a
// capital letter counted from A (B is 1); anything else, an empty box included, is 0.
int billingMonths(const QString &code);

} // namespace giro
