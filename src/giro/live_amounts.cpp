#include "giro/live_amounts.h"

#include "common/text_helpers.h"
#include "platform/app_error.h"
#include "platform/vb.h"

#include <QHash>

#include <climits>
#include <cstdlib>
#include <optional>

namespace giro {

namespace {

constexpr int kAmountWidth = 10;
constexpr int kMonths = 12;

// The member fields a final "_" changes.
constexpr int kCompanyAddress = 3;   // 주소11, 주소12, 우편번호1
constexpr int kHomeAddress = 6;      // 주소21, 주소22, 우편번호2
constexpr int kCompanyName = 9;      // 회사명
constexpr int kLastPlainField = 12;  // fields up to here draw as stored
constexpr int kPeriodField = 19;     // how many months a bill covers, "선불" when paid in advance

// A member field's "_" form: a final "_" on its text.
bool endsMarked(const QString &content) { return content.endsWith(u'_'); }

void drawIfAny(RowPen &pen, const QString &text)
{
    if (!text.isEmpty())
        pen.text(text);
}

// --- member fields ---

// The number a numeric field spells (its digits, points and sign) as plain decimals: no leading zeros, no trailing
// zeros after the point, nothing from a second point on; "0" without digits. Exact, however long the digits run.
QString numberText(const QString &field)
{
    const QString s = SuPoint(field);
    const bool negative = s.startsWith(u'-');
    QString whole;
    QString fraction;
    bool point = false;
    for (qsizetype i = negative ? 1 : 0; i < s.size(); ++i) {
        if (s[i] != u'.')
            (point ? fraction : whole) += s[i];
        else if (point)
            break;
        else
            point = true;
    }
    qsizetype lead = 0;
    while (lead < whole.size() && whole[lead] == u'0')
        ++lead;
    whole = lead < whole.size() ? whole.mid(lead) : QStringLiteral("0");
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    QString text = fraction.isEmpty() ? whole : whole + u'.' + fraction;
    return negative && text != u"0" ? u'-' + text : text;
}

// With a final "_" an address field follows the delivery place: the company group unless 배달장소 is "1", at the
// same line of the group; nothing when the group chosen has no first line.
QString deliveredAddress(const LiveMember &m, int position)
{
    const int line = position < kHomeAddress ? position - kCompanyAddress : position - kHomeAddress;
    const int group = m.text(QStringLiteral("배달장소")) == u"1" ? kHomeAddress : kCompanyAddress;
    return m.field(group).isEmpty() ? QString() : m.field(group + line);
}

// With a final "_" the company name shows only on mail to the company, for members marked to print it.
QString deliveredCompany(const LiveMember &m)
{
    const bool toCompany = m.text(QStringLiteral("배달장소")) != u"1";
    return toCompany && vb::Val(m.text(QStringLiteral("인쇄추가"))) == 1 ? m.field(kCompanyName) : QString();
}

// The whole number Su keeps of a text, held to what a month count can sensibly be.
qint64 wholeNumber(const QString &text)
{
    const double n = vb::Val(Su(text));
    return qint64(qBound(double(INT_MIN), n, double(INT_MAX)));
}

// The months one bill covers, ending with the output month when paid afterwards, starting with it when paid in
// advance ("선불"): "9~11월분", "11~1월분"; one month alone "11월분"; the month box's own text without a count.
QString periodText(const LiveMember &m, const LiveRun &run)
{
    const QString field = m.field(kPeriodField);
    const qint64 count = wholeNumber(field);
    if (count < 1)
        return run.monthText;
    const qint64 month = wholeNumber(run.monthText);
    qint64 first = month;
    qint64 last = month;
    if (field.contains(QStringLiteral("선불"))) {
        last = month + count - 1;
        if (first > kMonths)
            first -= kMonths;
        if (last > kMonths)
            last -= kMonths;
    } else {
        first = month - (count - 1);
        if (first <= 0)
            first += kMonths;
        if (last <= 0)
            last += kMonths;
    }
    const QString months = count == 1 ? QString::number(first) : QString::number(first) + u'~' + QString::number(last);
    return months + QStringLiteral("월분");
}

// The leading number of a field as an amount in the run's format, right-aligned and spaced.
void drawFieldAmount(ItemCall &call, const QString &field)
{
    const QString text = vb::Format(vb::Val(field), amountMask(call.run.options.comma));
    call.pen.spacedAmount(text, call.run.options.amountGap);
}

} // namespace

void drawMemberField(ItemCall &call)
{
    const QString &content = call.row.content;
    const int n = content.left(3).toInt();
    const QString field = call.member.field(n);
    // Only the screen's fields carry a numeric mark; those past them are never numbers.
    if (n < members::kScreenFields && call.run.numeric.at(n)) {
        call.pen.text(numberText(field).rightJustified(kAmountWidth));
        return;
    }
    const bool marked = endsMarked(content);
    if (n >= kCompanyAddress && n <= kCompanyName) {
        if (!marked)
            drawIfAny(call.pen, field);
        else
            drawIfAny(call.pen, n == kCompanyName ? deliveredCompany(call.member) : deliveredAddress(call.member, n));
        return;
    }
    if (n <= kLastPlainField) {
        drawIfAny(call.pen, field);
        return;
    }
    const bool period = n < members::kScreenFields && call.run.captions.at(n).contains(QStringLiteral("대금구분"));
    if (period)
        call.pen.text(periodText(call.member, call.run));
    else if (marked)
        drawFieldAmount(call, field);
    else
        drawIfAny(call.pen, field);
}

namespace {

// --- amounts ---

// The tax is the tenth an amount contains, one eleventh of it to the nearest won; the supply value is the rest,
// so the two add up to the amount.
struct TaxSplit {
    qint64 supply = 0;
    qint64 tax = 0;
};
TaxSplit splitTax(qint64 total)
{
    constexpr qint64 kElevenths = 11;
    qint64 tax = total / kElevenths;
    if (2 * std::llabs(total % kElevenths) > kElevenths)
        tax += total < 0 ? -1 : 1;
    return {total - tax, tax};
}

// The output month's amount with the unpaid months before it and their late fee, whole won.
qint64 dueWithArrears(const ItemCall &call, qint64 monthAmount)
{
    AmountRules rules = call.run.amounts;
    rules.flatArrears = false;   // the flat arrears amount is for the arrears rows, not for the amount due
    const std::optional<qint64> total = arrearsWithLateFee(
        call.member.rows, OutputMonth{call.run.workYear, call.run.outputMonth - 1}, rules, monthAmount);
    if (!total)
        throw AppError(AppError::Overflow, QStringLiteral("금액이 너무 커서 공급가액과 세액을 계산할 수 없습니다."));
    return *total;
}

// What an amount item (named without its leading "_") prints.
enum class Figure { Month, Received, DueSupply, DueTax, MonthSupply, MonthTax };
std::optional<Figure> figureOf(const QString &item)
{
    static const QHash<QString, Figure> figures{
        {QStringLiteral("금액"), Figure::Month},
        {QStringLiteral("영수금액"), Figure::Received},
        {QStringLiteral("금액(공급가액)"), Figure::DueSupply},
        {QStringLiteral("금액(세액)"), Figure::DueTax},
        {QStringLiteral("금액당월(공급가액)"), Figure::MonthSupply},
        {QStringLiteral("금액당월(세액)"), Figure::MonthTax},
    };
    const auto it = figures.constFind(item);
    return it == figures.cend() ? std::nullopt : std::optional<Figure>(*it);
}

// The text of a figure from the dues row it reads; the "_" twins always separate thousands.
QString figureText(const ItemCall &call, Figure figure, const members::DuesRow &row, bool twin)
{
    const QString mask = twin ? amountMask(true) : amountMask(call.run.options.comma);
    const qint64 monthAmount = row.amount.value_or(0);
    switch (figure) {
    case Figure::Received:
        if (row.paid != 1)
            return QStringLiteral("0");
        [[fallthrough]];
    case Figure::Month:
        return row.amount ? vb::Format(*row.amount, mask) : QString();
    case Figure::DueSupply:
        return vb::Format(splitTax(dueWithArrears(call, monthAmount)).supply, amountMask(true));
    case Figure::DueTax:
        return vb::Format(splitTax(dueWithArrears(call, monthAmount)).tax, amountMask(true));
    case Figure::MonthSupply:
        return vb::Format(splitTax(monthAmount).supply, amountMask(true));
    case Figure::MonthTax:
        return vb::Format(splitTax(monthAmount).tax, amountMask(true));
    }
    return {};
}

} // namespace

void drawAmount(ItemCall &call)
{
    const QString &content = call.row.content;
    const bool twin = content.startsWith(u'_');
    const std::optional<Figure> figure = figureOf(twin ? content.mid(1) : content);
    if (!figure)
        return;
    const LiveRun &run = call.run;
    // 영수금액 reads the month before the output month, December of the year before for January.
    const bool received = *figure == Figure::Received;
    const int year = received && run.outputMonth == 1 ? run.workYear - 1 : run.workYear;
    const int month = received ? (run.outputMonth + kMonths - 2) % kMonths : run.outputMonth - 1;
    const members::DuesRow *row = call.member.row(year, month);
    if (!row) {
        call.pen.spacedAmount(QStringLiteral("0"), run.options.amountGap);
        return;
    }
    const QString text = figureText(call, *figure, *row, twin);
    if (twin)
        call.pen.text(text.rightJustified(kAmountWidth));
    else
        call.pen.spacedAmount(text, run.options.amountGap);
}

} // namespace giro
