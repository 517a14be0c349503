#include "giro/prepared_items.h"

#include "common/byte_text.h"
#include "common/text_helpers.h"
#include "giro/dues_history.h"
#include "giro/giro_layout.h"
#include "platform/vb.h"

#include <algorithm>
#include <cmath>

namespace giro {

namespace {

constexpr int kYearsAhead = 10;
constexpr int kAmountWidth = 10;
constexpr int kTotalWidth = 15;
constexpr int kMemberCodePosition = 33;
constexpr int kElectronicWidth = 14;
constexpr int kGiroNumberWidth = 7;

QString fieldText(const PreparedMember &m, int position)
{
    return position >= 0 && position < m.fields.size() ? m.fields.at(position).toString() : QString();
}

QString namedText(const PreparedMember &m, const QString &name) { return m.named.value(name).toString(); }

// Positions 3..5 hold the company address, 6..8 its home counterpart; the slip takes the address 배달장소 names,
// and none when that address is missing.
QString addressField(const PreparedMember &m, int position)
{
    const QString place = namedText(m, QStringLiteral("배달장소"));
    const int company = position < 6 ? position : position - 3;
    if (place == u"0" && !fieldText(m, 3).isEmpty())
        return fieldText(m, company);
    if (place == u"1" && !fieldText(m, 6).isEmpty())
        return fieldText(m, company + 3);
    return {};
}

QString amountFormat(qint64 value, bool comma) { return vb::Format(value, amountMask(comma)); }

QString rightAligned(const QString &text, int width) { return text.rightJustified(width); }

const members::DuesRow *rowOf(const QList<members::DuesRow> &rows, int year, int month)
{
    for (const members::DuesRow &row : rows)
        if (row.year == year && row.month == month)
            return &row;
    return nullptr;
}

// The unpaid sum of the year and every later one, over every month index (a row of 월 12 or above too, unlike the
// arrears sums); nothing when no such row is left.
std::optional<qint64> openFrom(const QList<members::DuesRow> &rows, int year)
{
    std::optional<qint64> sum;
    for (const members::DuesRow &row : rows)
        if (row.year >= year && row.paid == 0 && row.amount)
            sum = sum.value_or(0) + *row.amount;
    return sum;
}

// What one member carries from slip to slip.
struct MemberState {
    qint64 open = 0;
    qint64 total = 0;
    qint64 deducted = 0;
    int monthCount = 0;
};

struct SlipContext {
    const PreparedMember &member;
    const QList<members::DuesRow> &rows;
    const PreparedRun &run;
    OutputMonth at;
    qint64 monthAmount = 0;
    bool hasMonth = false;
    AmountDue due;
    bool deductedHere = false;
};

QString amountText(const std::optional<qint64> &value, const QString &mask, int width)
{
    return value ? rightAligned(vb::Format(*value, mask), width) : QString();
}

QString twoDigits(int number) { return QString::number(number).rightJustified(2, u'0'); }

// The member code followed by the slip's year in two digits and its month number in two.
QString codeWithMonth(const SlipContext &s)
{
    return fieldText(s.member, kMemberCodePosition) + QString::number(s.at.year).right(2) + twoDigits(s.at.month + 1);
}

// The electronic-payment number: that code cut to 14 characters, in groups of four joined by "-".
QString electronicNumber(const QString &code)
{
    const QString cut = code.left(kElectronicWidth);
    QString out;
    for (int i = 0; i < cut.size(); ++i) {
        if (i > 0 && i % 4 == 0)
            out += u'-';
        out += cut.at(i);
    }
    return out;
}

// The due date of the slip: the box's day of the slip month (a day past the month's end runs on into the next),
// the month's last day for "말일", or the box's text as typed. An empty box prints no date.
QString dueDate(const SlipContext &s, const MemberState &ms)
{
    const QString box = s.run.dueBox;
    const QString mask = QStringLiteral("yyyy년mm월dd일");
    if (LenH(box) < 3) {
        if (box.trimmed().isEmpty())
            return {};
        if (s.run.firstDueDate.isValid() && ms.monthCount == 1)
            return vb::Format(s.run.firstDueDate, mask);
        const int day = vb::CInt(vb::Val(box)) + (s.run.dueDayPlus7 ? 7 : 0);
        return vb::Format(vb::DateSerial(s.at.year, s.at.month + 1, day), mask);
    }
    if (box.trimmed() == u"말일")
        return vb::Format(vb::DateSerial(s.at.year, s.at.month + 2, 0), mask);
    return box;
}

// The months a period reaches past the slip month; a count past a hundred years is no period.
int monthOffset(const QString &code)
{
    constexpr int kLongest = 1200;
    return vb::IsNumeric(code) && std::abs(vb::Val(code)) > kLongest ? 0 : billingMonths(code);
}

QString joined(const QString &start, const QString &end) { return end == start ? start : start + " ~ " + end; }

struct Period {
    QString start;
    QString end;
};

// From the slip month to the offset months after it when dues are paid in advance, else from the offset months
// before it to the slip month; the months next to the slip month in `mask`, counted from the slip's own year.
Period period(const SlipContext &s, const char *mask, const QString &slipMonthAfter)
{
    const int n = monthOffset(namedText(s.member, QStringLiteral("분기구분")));
    const int m = s.at.month + 1;
    const int y = s.at.year;
    if (namedText(s.member, QStringLiteral("가입년월일")) == u"1")
        return {QString::number(y) + u'.' + twoDigits(m), vb::Format(vb::DateSerial(y, m + n, 1), mask)};
    return {vb::Format(vb::DateSerial(y, m - n, 1), mask), QString::number(y) + u'.' + slipMonthAfter};
}

QString billingPeriod(const SlipContext &s)
{
    const Period p = period(s, "yyyy.mm", twoDigits(s.at.month + 1));
    return joined(p.start, p.end);
}

bool readsPaper(const PreparedMember &m, const QString &paper)
{
    const QString group = namedText(m, QStringLiteral("그룹"));
    return group == paper || group == u"KestoPirva";
}

// A newspaper's period: its readers see both ends, other members the start alone.
QString newspaperPeriod(const SlipContext &s, const QString &paper)
{
    const Period p = period(s, "yy.mm", QString::number(s.at.month + 1));
    return readsPaper(s.member, paper) ? joined(p.start, p.end) : p.start;
}

// A newspaper's share of the month's dues: the whole for its own readers, half for readers of both.
QString newspaperAmount(const SlipContext &s, const QString &paper)
{
    const QString group = namedText(s.member, QStringLiteral("그룹"));
    QString text;
    if (s.hasMonth && group == u"KestoPirva")
        text = vb::Format(double(s.monthAmount) / 2, amountMask(s.run.comma));
    else if (s.hasMonth && group == paper)
        text = amountFormat(s.monthAmount, s.run.comma);
    return rightAligned(text, kAmountWidth);
}

// The first and the last of the months, 2023.11 ~ 2024.3; one month alone when they are the same.
QString monthSpan(const QList<members::DuesRow> &months)
{
    return months.isEmpty() ? QString() : joined(yearDotMonth(months.first()), yearDotMonth(months.last()));
}

// The association's paid dues of the month before the slip's, or of its year up to that month: "0" on a January
// slip, nothing when no such month has a paid amount.
QString paidTotal(const SlipContext &s, bool wholeYear)
{
    if (s.at.month == 0)
        return rightAligned(QStringLiteral("0"), kTotalWidth);
    const std::optional<qint64> sum = paidBefore(s.run.paidTotals, s.at.year, s.at.month, wholeYear);
    return amountText(sum, QStringLiteral("###,###,##0"), kTotalWidth);
}

std::optional<QString> unpaidMonthItem(const QString &item, const SlipContext &s)
{
    if (item == u"미납포함월분")
        return monthList(unpaidMonths(s.rows, s.at.year, s.at.month, true));
    if (item == u"미납포함월분기간")
        return monthSpan(unpaidMonths(s.rows, s.at.year, s.at.month, true));
    if (item == u"미납포함월수")
        return QString::number(unpaidMonths(s.rows, s.at.year, s.at.month, true).size());
    if (item == u"미납월수")
        return QString::number(unpaidMonths(s.rows, s.at.year, s.at.month, false).size());
    if (item == u"미납월분")
        return monthList(unpaidMonths(s.rows, s.at.year, s.at.month, false));
    return std::nullopt;
}

// The text of a named item this table computes (an amount item's "_" twin gets the plain item's text); nothing for
// any other row.
std::optional<QString> namedItem(const QString &item, SlipContext &s, MemberState &ms)
{
    const bool comma = s.run.comma;
    const QString plain = item.startsWith(u'_') ? item.mid(1) : item;
    if (plain == u"금액")
        return s.hasMonth ? rightAligned(amountFormat(s.monthAmount, comma), kAmountWidth) : QString();
    if (plain == u"미수포함금액") {
        AmountRules rules = s.run.rules;
        rules.flatArrears = false;
        return amountText(arrearsWithLateFee(s.rows, s.at, rules, s.hasMonth ? s.monthAmount : 0),
                          amountMask(comma), kAmountWidth);
    }
    if (plain == u"미수금액")
        return amountText(arrearsWithLateFee(s.rows, s.at, s.run.rules), blankZeroMask(comma),
                          kAmountWidth);
    // The bank file's amount after the due date (amountDue, the one formula), not an arrears sum of its own.
    if (plain == u"납기후 금액")
        return s.due.due == 0 ? QString() : amountFormat(s.due.afterDue, comma);
    if (plain == u"전월까지미납액")
        return amountText(arrearsWithLateFee(s.rows, s.at, AmountRules{}), amountMask(comma), kAmountWidth);
    if (plain == u"전월까지연체료")
        return amountText(lateFeeBefore(s.rows, s.at, s.run.rules), amountMask(comma), kAmountWidth);
    if (item == u"납입후잔액") {
        // The month is deducted once per slip, however many rows show the balance.
        if (!s.deductedHere && s.hasMonth)
            ms.deducted += s.monthAmount;
        s.deductedHere = true;
        return rightAligned(vb::Format(ms.open - ms.deducted, "##,###,##0"), kTotalWidth);
    }
    if (item == u"우편번호")
        return namedText(s.member, QStringLiteral("배달장소")) == u"1" ? fieldText(s.member, 8) : fieldText(s.member, 5);
    if (item == u"회차") {
        // 참고9 holds the first month billed, year first and month last: 2023-11.
        const QString first = namedText(s.member, QStringLiteral("참고9"));
        const qint64 year = qint64(vb::Val(first.left(4)));
        const qint64 month = qint64(vb::Val(first.right(2)));
        return QString::number((s.at.year - year) * 12 + (s.at.month + 1) - month + 1);
    }
    if (item == u"회차자동증가")
        return QString::number(s.run.firstInstalment + ms.monthCount - 1);
    if (item == u"총금액") {
        if (ms.total == 0)
            ms.total = wholeAmount(s.member.named.value(QStringLiteral("참고10"))).value_or(0);
        return rightAligned(amountFormat(ms.total, comma), kTotalWidth);
    }
    if (item == u"총회차")
        return namedText(s.member, QStringLiteral("참고11"));
    if (item == u"최종입금일&입금액")
        return lastPaymentText(s.rows, s.run.workingYear, s.run.outputMonth);
    if (item == u"지로번호")
        return rightAligned(s.run.giroNumber, kGiroNumberWidth);
    if (item == u"고객코드(년월포함)")
        return codeWithMonth(s);
    if (item == u"전자납부번호")
        return electronicNumber(codeWithMonth(s));
    if (item == u"납부기한" || item == u"납입기한")
        return dueDate(s, ms);
    if (item == u"월분")
        return QString::number(s.at.month + 1) + QStringLiteral("월분");
    if (item == u"분기")
        return QString::number(s.at.month / 3 + 1);
    if (item == u"Kesto신문금액" || item == u"Pirva신문금액")
        return newspaperAmount(s, item.left(5));
    if (item == u"Kesto신문내역" || item == u"Pirva신문내역")
        return newspaperPeriod(s, item.left(5));
    if (item == u"기간")
        return billingPeriod(s);
    if (std::optional<QString> text = unpaidMonthItem(item, s))
        return text;
    if (item == u"년")
        return QString::number(s.at.year);
    if (item == u"월")
        return QString::number(s.at.month + 1);
    if (item == u"납부항목" || item == u"납입내역")
        return s.run.paymentNote;
    if (item == u"작성일자")
        return s.run.writtenDate;
    if (item == u"전월누계액" || item == u"년누계액")
        return paidTotal(s, item == u"년누계액");
    // A row ending in the word, free text included, shows the member code.
    if (item.endsWith(u"고객코드"))
        return fieldText(s.member, kMemberCodePosition);
    return std::nullopt;
}

QString rowText(const QString &content, const QStringList &itemList, SlipContext &s, MemberState &ms)
{
    const GiroContent c = parseContent(content, itemList);
    if (c.kind == GiroContent::Field) {
        if (c.number >= 3 && c.number <= 8 && !content.endsWith(u'_'))
            return addressField(s.member, c.number);
        return fieldText(s.member, c.number);
    }
    if (std::optional<QString> text = namedItem(content, s, ms))
        return *text;
    if (const std::optional<QString> text = preparedName(content, s.member, s.run.names))
        return *text;
    return TrimSpaces(content);
}

PreparedSlip slip(const PreparedMember &member, const QList<members::DuesRow> &rows, const QStringList &contents,
                  const QStringList &itemList, const PreparedRun &run, const members::DuesRow &row, MemberState &ms)
{
    SlipContext s{member, rows, run, OutputMonth{row.year, row.month}, row.amount.value_or(0), row.amount.has_value(),
                  amountDue(contents, rows, OutputMonth{row.year, row.month}, run.rules), false};
    PreparedSlip out;
    out.codeman = member.codeman;
    out.year = row.year;
    out.month = row.month;
    out.amount = s.due.due;
    out.afterDue = s.due.afterDue;
    for (const QString &content : contents)
        out.texts.append(rowText(content, itemList, s, ms));
    const QString code = fieldText(member, kMemberCodePosition);
    const QString date = QString::number(row.year) + twoDigits(row.month + 1);
    out.paymentNumber = run.dateFirstNumber ? date + code : code + date;
    return out;
}

} // namespace

void applyRules(PreparedRun &run, const Rules &rules, const QString &loginId, const QString &organisation,
                const QDate &workingDate)
{
    const bool weekLater = rules.containsCaseSensitive(QStringLiteral("giro.dueWeekLater"), organisation);
    run.dueDayPlus7 = weekLater || rules.equalsOneOf(QStringLiteral("giro.dueWeekLaterAccounts"), loginId);
    run.firstDueDate = weekLater && workingDate.isValid() ? workingDate.addDays(7) : QDate();
    run.dateFirstNumber = rules.containsCaseSensitive(QStringLiteral("giro.dateFirstNumber"), organisation);
    run.twoMonthsAYear = rules.equalsOneOf(QStringLiteral("giro.twoMonthsAYear"), loginId);
    applyNameRules(run.names, rules, organisation);
}

QList<PreparedSlip> preparedSlips(const PreparedMember &member, const QList<members::DuesRow> &rows,
                                  const QStringList &contents, const QStringList &itemList, const PreparedRun &run)
{
    QList<PreparedSlip> slips;
    MemberState ms;
    ms.open = openFrom(rows, run.workingYear).value_or(0);
    ms.total = ms.open;
    for (int year = run.workingYear; year <= run.workingYear + kYearsAhead; ++year) {
        const std::optional<qint64> open = openFrom(rows, year);
        if (!open)
            break;
        if (*open <= 0 && !run.fixedAmount)
            continue;
        for (int month = year == run.workingYear ? run.outputMonth : 0; month < 12; ++month) {
            if (const members::DuesRow *row = rowOf(rows, year, month)) {
                ++ms.monthCount;
                if ((row->paid == 0 && row->amount.value_or(0) != 0) || run.fixedAmount)
                    slips.append(slip(member, rows, contents, itemList, run, *row, ms));
            }
            if (run.twoMonthsAYear && ms.monthCount == 2)
                break;
        }
    }
    return slips;
}

} // namespace giro
