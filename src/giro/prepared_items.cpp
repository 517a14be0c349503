#include "giro/prepared_items.h"

#include "common/text_helpers.h"
#include "giro/giro_layout.h"
#include "platform/vb.h"

namespace giro {

namespace {

constexpr int kYearsAhead = 10;
constexpr int kAmountWidth = 10;
constexpr int kTotalWidth = 15;
constexpr int kMemberCodePosition = 33;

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

const char *amountMask(bool comma) { return comma ? "##,###,##0" : "#######0"; }
QString amountFormat(qint64 value, bool comma) { return vb::Format(value, amountMask(comma)); }

QString rightAligned(const QString &text, int width) { return text.rightJustified(width); }

const roster::DuesRow *rowOf(const QList<roster::DuesRow> &rows, int year, int month)
{
    for (const roster::DuesRow &row : rows)
        if (row.year == year && row.month == month)
            return &row;
    return nullptr;
}

bool unpaidMonth(const roster::DuesRow &row) { return row.paid == 0 && row.month >= 0 && row.month < 12; }

// The unpaid sum of the year and every later one; nothing when no such row is left.
std::optional<qint64> openFrom(const QList<roster::DuesRow> &rows, int year)
{
    std::optional<qint64> sum;
    for (const roster::DuesRow &row : rows)
        if (row.year >= year && unpaidMonth(row) && row.amount)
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
    const QList<roster::DuesRow> &rows;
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

QString namedItem(const QString &item, SlipContext &s, MemberState &ms)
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
        return amountText(arrearsWithLateFee(s.rows, s.at, s.run.rules), comma ? "##,###,###" : "########",
                          kAmountWidth);
    if (plain == u"납기후 금액")
        return s.due.due == 0 ? QString() : amountFormat(s.due.afterDue, comma);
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
    return {};
}

// The items this table computes; an amount item's "_" twin gets the plain item's text.
bool computedItem(const QString &item)
{
    static const QStringList items = {QStringLiteral("금액"), QStringLiteral("미수포함금액"),
                                      QStringLiteral("미수금액"), QStringLiteral("납기후 금액"),
                                      QStringLiteral("납입후잔액"), QStringLiteral("우편번호"),
                                      QStringLiteral("회차"), QStringLiteral("회차자동증가"),
                                      QStringLiteral("총금액"), QStringLiteral("총회차")};
    const QString plain = item.startsWith(u'_') && item.size() > 1 ? item.mid(1) : item;
    return items.contains(item) || (plain != item && items.mid(0, 4).contains(plain));
}

QString rowText(const QString &content, const QStringList &itemList, SlipContext &s, MemberState &ms)
{
    const GiroContent c = parseContent(content, itemList);
    if (c.kind == GiroContent::Field) {
        if (c.number >= 3 && c.number <= 8 && !content.endsWith(u'_'))
            return addressField(s.member, c.number);
        return fieldText(s.member, c.number);
    }
    if (computedItem(content))
        return namedItem(content, s, ms);
    return c.kind == GiroContent::Named ? QString() : TrimSpaces(content);
}

PreparedSlip slip(const PreparedMember &member, const QList<roster::DuesRow> &rows, const QStringList &contents,
                  const QStringList &itemList, const PreparedRun &run, const roster::DuesRow &row, MemberState &ms)
{
    SlipContext s{member, rows, run, OutputMonth{row.year, row.month}, row.amount.value_or(0), row.amount.has_value(),
                  amountDue(contents, rows, OutputMonth{row.year, row.month}, run.rules), false};
    PreparedSlip out;
    out.year = row.year;
    out.month = row.month;
    out.amount = s.due.due;
    out.afterDue = s.due.afterDue;
    for (const QString &content : contents)
        out.texts.append(rowText(content, itemList, s, ms));
    const QString code = fieldText(member, kMemberCodePosition);
    const QString date = QString::number(row.year) + QString::number(row.month + 1).rightJustified(2, u'0');
    out.paymentNumber = run.dateFirstNumber ? date + code : code + date;
    return out;
}

} // namespace

void applyRules(PreparedRun &run, const Rules &rules, const QString &loginId, const QString &organisation)
{
    run.dateFirstNumber = rules.containsCaseSensitive(QStringLiteral("giro.dateFirstNumber"), organisation);
    run.twoMonthsAYear = rules.equalsOneOf(QStringLiteral("giro.twoMonthsAYear"), loginId);
}

QList<PreparedSlip> preparedSlips(const PreparedMember &member, const QList<roster::DuesRow> &rows,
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
            if (const roster::DuesRow *row = rowOf(rows, year, month)) {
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
