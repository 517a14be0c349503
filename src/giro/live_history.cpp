/*
 * Writes the row texts that come from a member's dues history and the run's output month: the last
 * payment, the months still unpaid and the billing period. Each of the three draw functions
 * compares the row's content with its own item names, builds one text and hands it to the pen; an
 * unknown content draws nothing. The run counts months from 1 and the dues rows from 0, so the
 * output month is lowered by 1 on its way into the history functions and a row's month is raised
 * by 1 before it is shown.
 */
#include "giro/live_history.h"

#include "giro/dues_history.h"
#include "platform/vb.h"

#include <algorithm>

namespace giro {

namespace {

using members::DuesRow;

// The month before the output month, as a calendar month: December for January.
int billedMonth(int outputMonth) { return outputMonth == 1 ? 12 : outputMonth - 1; }

// Decides the direction of the billing period and whether a remark may run a year. Any value other
// than exactly "1", an empty one included, means no advance payment.
bool paysInAdvance(const LiveMember &member) { return member.text(QStringLiteral("가입년월일")) == u"1"; }

// --- the unpaid months ---

enum class UnpaidItem { None, List, ListBefore, Period, PeriodNoYear, Count, CountBefore, Remark };

UnpaidItem unpaidItemOf(const QString &item)
{
    // Built on the first call. The texts must match exactly, and one that is not listed gives
    // None, for which nothing is drawn.
    static const QHash<QString, UnpaidItem> items = {
        {QStringLiteral("미납포함월분"), UnpaidItem::List},
        {QStringLiteral("미납월분"), UnpaidItem::ListBefore},
        {QStringLiteral("미납포함월분기간"), UnpaidItem::Period},
        {QStringLiteral("미납포함월분기간년도제외"), UnpaidItem::PeriodNoYear},
        {QStringLiteral("미납포함월수"), UnpaidItem::Count},
        {QStringLiteral("미납월수"), UnpaidItem::CountBefore},
        {QStringLiteral("적요(월분)"), UnpaidItem::Remark},
    };
    return items.value(item, UnpaidItem::None);
}

QString calendarMonth(const DuesRow &row) { return QString::number(row.month + 1); }

// Members who pay in advance get a year from the last unpaid month when that month's amount is above the
// rules table's limit.
bool remarkRunsAYear(const LiveMember &member, const DuesRow &last, const Rules &rules)
{
    const QString rule = QStringLiteral("giro.remarkYearAbove");
    // All three conditions must hold, and the amount must be above the limit: one equal to it does
    // not count. A missing amount is taken as 0.
    return paysInAdvance(member) && rules.on(rule) && double(last.amount.value_or(0)) > vb::Val(rules.match(rule));
}

// The remarks line: 2024.11.-2025.1.월분, 2025.4.월분, or a year from the last month: 2025.3.-2026.02.월분.
QString remarkLine(const QList<DuesRow> &rows, const LiveMember &member, const Rules &rules)
{
    // The rows must not be empty, here and in unpaidText; drawUnpaidMonths checks this before it
    // calls.
    const DuesRow &first = rows.first();
    const DuesRow &last = rows.last();
    if (remarkRunsAYear(member, last, rules)) {
        // Eleven months on from the first month makes twelve, both ends included.
        constexpr int kYearOn = 11;
        // DateSerial carries months above 12 into the next year: March 2025 is month 2 in the row,
        // 2 + 1 + 11 = 14, which becomes February 2026.
        const QDate end = vb::DateSerial(last.year, last.month + 1 + kYearOn, 1);
        return yearDotMonth(last) + QStringLiteral(".-") + vb::Format(end, QStringLiteral("yyyy.MM"))
            + QStringLiteral(".월분");
    }
    const QString start = yearDotMonth(first) + u'.';
    // One row needs no range: April 2025 gives "2025.4." and then "월분".
    if (rows.size() == 1)
        return start + QStringLiteral("월분");
    return start + u'-' + yearDotMonth(last) + QStringLiteral(".월분");
}

QString joinedEnds(const QString &first, const QString &last, const QString &between, const QString &tail = {})
{
    // The tail belongs to the range form: 3 and 5 give "3-5월분", while equal ends give the first
    // text alone.
    return last == first ? first : first + between + last + tail;
}

QString unpaidText(UnpaidItem item, const QList<DuesRow> &rows, const LiveMember &member, const Rules &rules)
{
    switch (item) {
    case UnpaidItem::Period:
        return joinedEnds(yearDotMonth(rows.first()), yearDotMonth(rows.last()), QStringLiteral(" ~ "));
    case UnpaidItem::PeriodNoYear:
        return joinedEnds(calendarMonth(rows.first()), calendarMonth(rows.last()), QStringLiteral("-"),
                          QStringLiteral("월분"));
    case UnpaidItem::Count:
    case UnpaidItem::CountBefore:
        return QString::number(rows.size());
    case UnpaidItem::Remark:
        return remarkLine(rows, member, rules);
    case UnpaidItem::List:
    case UnpaidItem::ListBefore:
        return monthList(rows);
    case UnpaidItem::None:
        break;
    }
    return {};
}

// --- the billing period ---

QString twoDigits(int number) { return vb::Format(number, QStringLiteral("00")); }

// From the output month to k months on for a member who pays in advance (2025.05 ~ 2025.07), else from k months
// back to the output month (2025.03 ~ 2025.5); one month is written once.
QString billingPeriod(int year, int month, int k, bool advance)
{
    const QString yearDot = QString::number(year) + u'.';
    const QDate outputMonth = vb::DateSerial(year, month, 1);
    // The month may leave 1 to 12, and DateSerial carries the year: November 2025 with k = 2 in
    // advance is month 13, January 2026; January 2025 with k = 2 backwards is month -1, November
    // 2024.
    const QDate other = vb::DateSerial(year, advance ? month + k : month - k, 1);
    const QString formatted = vb::Format(other, QStringLiteral("yyyy.MM"));
    const QString start = advance ? yearDot + twoDigits(month) : formatted;
    const QString end = advance ? formatted : yearDot + QString::number(month);
    // The output month is written 05 as a start and 5 as an end, so the ends are compared as months.
    return other == outputMonth ? start : start + QStringLiteral(" ~ ") + end;
}

} // namespace

void drawLastPayment(ItemCall &call)
{
    const QString &item = call.row.content;
    // All items but the last payment speak of the month before the output month. For January 2025
    // they give "12-25", "12" and "2024"; for May 2025, "4-25", "4" and "2025".
    const int month = call.run.outputMonth;
    if (item == u"최종입금일&입금액")
        call.pen.text(lastPaymentText(call.member.rows, call.run.workYear, call.run.outputMonth - 1));
    else if (item == u"인출일자")
        call.pen.text(QString::number(billedMonth(month)) + QStringLiteral("-25"));
    else if (item == u"청구한달")
        call.pen.text(QString::number(billedMonth(month)));
    else if (item == u"청구년도")
        call.pen.text(QString::number(month == 1 ? call.run.workYear - 1 : call.run.workYear));
}

void drawUnpaidMonths(ItemCall &call)
{
    const UnpaidItem item = unpaidItemOf(call.row.content);
    if (item == UnpaidItem::None)
        return;
    // These two items leave the output month out; the others count it too, which is why the flag
    // is passed on inverted.
    const bool before = item == UnpaidItem::ListBefore || item == UnpaidItem::CountBefore;
    const QList<members::DuesRow> rows = unpaidMonths(call.member.rows, call.run.workYear, call.run.outputMonth - 1, !before);
    // Without unpaid months the two counts still print "0", while the lists, periods and the
    // remark leave their place blank.
    if (!rows.isEmpty())
        call.pen.text(unpaidText(item, rows, call.member, call.run.rules));
    else if (item == UnpaidItem::Count || item == UnpaidItem::CountBefore)
        call.pen.text(QStringLiteral("0"));
}

void drawPeriod(ItemCall &call)
{
    const QString &item = call.row.content;
    const LiveRun &run = call.run;
    // The year and month are the run's own and the same for all members. The period also depends
    // on the member, through the billing interval and the advance flag.
    if (item == u"년")
        call.pen.text(QString::number(run.workYear));
    else if (item == u"월")
        call.pen.text(QString::number(run.outputMonth));
    else if (item == u"기간")
        call.pen.text(billingPeriod(run.workYear, run.outputMonth,
                                    billingMonths(call.member.text(QStringLiteral("분기구분"))),
                                    paysInAdvance(call.member)));
}

} // namespace giro
