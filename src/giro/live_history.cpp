#include "giro/live_history.h"

#include "platform/vb.h"

#include <algorithm>

namespace giro {

namespace {

using roster::DuesRow;

// Year and month index as one ordered value; only rows of the months 0..11 are ever compared.
qint64 monthKey(int year, int month) { return qint64(year) * 12 + month; }
qint64 monthKey(const DuesRow &row) { return monthKey(row.year, row.month); }

bool isMonth(const DuesRow &row) { return row.month >= 0 && row.month < 12; }

// The month before the output month, as a calendar month: December for January.
int billedMonth(int outputMonth) { return outputMonth == 1 ? 12 : outputMonth - 1; }

bool paysInAdvance(const LiveMember &member) { return member.text(QStringLiteral("가입년월일")) == u"1"; }

// --- the last payment ---

// The latest paid month before the output month of the work year, earlier years included.
const DuesRow *lastPaidBefore(const QList<DuesRow> &rows, int year, int monthIndex)
{
    const qint64 limit = monthKey(year, monthIndex);
    const DuesRow *last = nullptr;
    for (const DuesRow &row : rows)
        if (isMonth(row) && row.paid == 1 && monthKey(row) < limit && (!last || monthKey(row) > monthKey(*last)))
            last = &row;
    return last;
}

QString lastPaymentText(const LiveMember &member, const LiveRun &run)
{
    const DuesRow *last = lastPaidBefore(member.rows, run.workYear, run.outputMonth - 1);
    if (!last)
        return {};
    // The date as the dues screen or the receipt import stored it; the amount grouped whatever chkComma says.
    const QString amount = last->amount ? vb::Format(*last->amount, QStringLiteral("##,###,###")) : QString();
    return QStringLiteral("지난 ") + last->date + QStringLiteral("에 ") + amount + QStringLiteral("원 보내주셨습니다");
}

// --- the unpaid months ---

enum class UnpaidItem { None, List, ListBefore, Period, PeriodNoYear, Count, CountBefore, Remark };

UnpaidItem unpaidItemOf(const QString &item)
{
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

// The member's unpaid months with an amount other than 0, oldest first: those before the output month, or
// through it.
QList<DuesRow> unpaidMonths(const QList<DuesRow> &rows, int year, int monthIndex, bool throughMonth)
{
    const qint64 limit = monthKey(year, monthIndex);
    QList<DuesRow> out;
    for (const DuesRow &row : rows)
        if (isMonth(row) && row.paid == 0 && row.amount.value_or(0) != 0
            && (monthKey(row) < limit || (throughMonth && monthKey(row) == limit)))
            out.append(row);
    std::sort(out.begin(), out.end(), [](const DuesRow &a, const DuesRow &b) { return monthKey(a) < monthKey(b); });
    return out;
}

QString calendarMonth(const DuesRow &row) { return QString::number(row.month + 1); }
QString yearDotMonth(const DuesRow &row) { return QString::number(row.year) + u'.' + calendarMonth(row); }

// 2024년11월, 12월, 2025년1월: the year once for every run of months of that year.
QString monthList(const QList<DuesRow> &rows)
{
    QString text;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const DuesRow &row = rows.at(i);
        if (i == 0 || row.year != rows.at(i - 1).year) {
            if (!text.isEmpty())
                text += QStringLiteral(", ");
            text += QString::number(row.year) + u'년';
        } else {
            text += QStringLiteral(", ");
        }
        text += calendarMonth(row) + u'월';
    }
    return text;
}

// Members who pay in advance get a year from the last unpaid month when that month's amount is above the
// rules table's limit.
bool remarkRunsAYear(const LiveMember &member, const DuesRow &last, const Rules &rules)
{
    const QString rule = QStringLiteral("giro.remarkYearAbove");
    return paysInAdvance(member) && rules.on(rule) && double(last.amount.value_or(0)) > vb::Val(rules.match(rule));
}

// The remarks line: 2024.11.-2025.1.월분, 2025.4.월분, or a year from the last month: 2025.3.-2026.02.월분.
QString remarkLine(const QList<DuesRow> &rows, const LiveMember &member, const Rules &rules)
{
    const DuesRow &first = rows.first();
    const DuesRow &last = rows.last();
    if (remarkRunsAYear(member, last, rules)) {
        constexpr int kYearOn = 11;
        const QDate end = vb::DateSerial(last.year, last.month + 1 + kYearOn, 1);
        return yearDotMonth(last) + QStringLiteral(".-") + vb::Format(end, QStringLiteral("yyyy.MM"))
            + QStringLiteral(".월분");
    }
    const QString start = yearDotMonth(first) + u'.';
    if (rows.size() == 1)
        return start + QStringLiteral("월분");
    return start + u'-' + yearDotMonth(last) + QStringLiteral(".월분");
}

QString joinedEnds(const QString &first, const QString &last, const QString &between, const QString &tail = {})
{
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
    const QDate other = vb::DateSerial(year, advance ? month + k : month - k, 1);
    const QString formatted = vb::Format(other, QStringLiteral("yyyy.MM"));
    const QString start = advance ? yearDot + twoDigits(month) : formatted;
    const QString end = advance ? formatted : yearDot + QString::number(month);
    // The output month is written 05 as a start and 5 as an end, so the ends are compared as months.
    return other == outputMonth ? start : start + QStringLiteral(" ~ ") + end;
}

} // namespace

int billingMonths(const QString &code)
{
    if (vb::IsNumeric(code))
        return vb::CInt(vb::Val(code));
    // A small letter or a Hangul syllable would count far from any billing period.
    return !code.isEmpty() && code.at(0) >= u'A' && code.at(0) <= u'Z' ? code.at(0).unicode() - u'A' : 0;
}

void drawLastPayment(ItemCall &call)
{
    const QString &item = call.row.content;
    const int month = call.run.outputMonth;
    if (item == u"최종입금일&입금액")
        call.pen.text(lastPaymentText(call.member, call.run));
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
    const bool before = item == UnpaidItem::ListBefore || item == UnpaidItem::CountBefore;
    const QList<roster::DuesRow> rows = unpaidMonths(call.member.rows, call.run.workYear, call.run.outputMonth - 1, !before);
    if (!rows.isEmpty())
        call.pen.text(unpaidText(item, rows, call.member, call.run.rules));
    else if (item == UnpaidItem::Count || item == UnpaidItem::CountBefore)
        call.pen.text(QStringLiteral("0"));
}

void drawPeriod(ItemCall &call)
{
    const QString &item = call.row.content;
    const LiveRun &run = call.run;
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
