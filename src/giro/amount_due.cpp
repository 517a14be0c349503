/*
 * Computes what a member owes from dues rows and two typed percentages. readPercent turns the text
 * into units over a power of ten, and the readers group the database rows by member. The sums then
 * run in 128-bit whole numbers over a common denominator, and roundHalfEven is applied once to
 * each result. An overflow is carried along in Figure and comes out as an empty result or the
 * overflow flag, not as a wrong amount. The row tests before, isMonth and arrearsBefore are
 * shared, so the due test and the amounts pick their rows by the same rules.
 */
#include "giro/amount_due.h"

#include "common/rules.h"
#include "common/text_helpers.h"
#include "giro/giro_options.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/vb.h"

#include <limits>

namespace giro {

namespace {

using Big = __int128;

// Nine places keep each denominator at 100 x 10^9 = 10^11 or less and the product of two at 10^22,
// which leaves 128 bits room for amounts of about 10^16 won.
constexpr int kMaxScale = 9;
// Fits qint64, and one more digit, about 10^19, still fits Big, so the limit can be tested after
// the multiplication.
constexpr qint64 kMaxUnits = 1'000'000'000'000'000'000LL;   // 10^18

Big pow10(int n)
{
    Big p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Exact figures over one denominator; any step past what 128 bits hold marks the figure as overflowed.
struct Figure {
    // n means nothing once overflow is set. The flag passes on through times and plus, so it is
    // enough to test it at the end.
    Big n = 0;
    bool overflow = false;

    static Figure of(Big v) { return Figure{v, false}; }
    Figure times(Big k) const
    {
        Figure f{0, overflow};
        f.overflow = f.overflow || __builtin_mul_overflow(n, k, &f.n);
        return f;
    }
    Figure plus(const Figure &o) const
    {
        Figure f{0, overflow || o.overflow};
        f.overflow = f.overflow || __builtin_add_overflow(n, o.n, &f.n);
        return f;
    }
};

// n / d (d > 0) to the nearest whole number, a half to the even neighbour; nothing when it leaves 64 bits.
std::optional<qint64> roundHalfEven(Big n, Big d)
{
    // Division truncates toward zero, so a negative remainder is moved up to make q the floor.
    // With d = 2, 5 gives 2, 7 gives 4 and -5 gives first q = -3, r = 1, then -2.
    Big q = n / d;
    Big r = n % d;
    if (r < 0) {
        r += d;
        q -= 1;
    }
    const Big twice = r * 2;
    if (twice > d || (twice == d && (q % 2 != 0)))
        q += 1;
    if (q > std::numeric_limits<qint64>::max() || q < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return qint64(q);
}

// These are dropped anywhere in the text, so "1 5" reads as 15.
bool isBlankForVal(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }

} // namespace

// "2.50" is collected as 250 with scale 2 and reduced to 25 with scale 1. Reading stops at the
// first character that does not belong to the number, so "3%" is 3.
Percent readPercent(const QString &text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (!isBlankForVal(c))
            s += c;
    Percent p;
    if (s.startsWith(u'&')) {   // "&H..." and "&O..." are whole numbers
        try {
            p.units = qint64(vb::Val(s));
        } catch (const AppError &) {
            p.tooLarge = true;
            p.units = 1;
        }
        return p;
    }
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        negative = s[i++] == u'-';
    Big units = 0;
    int scale = 0;
    bool big = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (!isAsciiDigit(c))
            break;
        // Further decimals are cut off, not rounded; the loop goes on so that an exponent behind
        // them is still found.
        if (point && scale >= kMaxScale)
            continue;   // past the ninth decimal place
        units = units * 10 + (c.unicode() - '0');
        if (point)
            ++scale;
        // units is held at the limit so that a long run of digits cannot overflow; big remembers
        // that the value is lost.
        if (units > kMaxUnits)
            big = true, units = kMaxUnits;
    }
    // D marks an exponent just as E does. A letter without digits after it counts as exponent 0.
    if (i < s.size() && (s[i] == u'E' || s[i] == u'e' || s[i] == u'D' || s[i] == u'd')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
            expNegative = s[i++] == u'-';
        int exponent = 0;
        // The cap of 1000 keeps the exponent within int and bounds the scaling loops below.
        for (; i < s.size() && isAsciiDigit(s[i]); ++i)
            exponent = qMin(exponent * 10 + (s[i].unicode() - '0'), 1000);
        scale += expNegative ? exponent : -exponent;
    }
    // A negative scale is multiplied out: "2.5E3" has units 25 and scale 1 - 3 = -2, and becomes
    // 2500 with scale 0.
    while (scale < 0 && !big) {
        units *= 10;
        ++scale;
        if (units > kMaxUnits)
            big = true;
    }
    if (big)
        scale = 0;
    // A negative exponent can push the scale past nine; the extra digits are cut off, so "15E-10"
    // becomes 1 with scale 9.
    while (scale > kMaxScale) {
        units /= 10;
        --scale;
    }
    // Trailing zeros are taken off to keep the denominators of the later sums small.
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    if (units == 0)
        scale = 0;
    p.tooLarge = big;
    // A number that is too large keeps only its sign, as 1 or -1, which comparePercent reads.
    p.units = qint64(big ? 1 : units);
    if (negative)
        p.units = -p.units;
    p.scale = scale;
    return p;
}

int comparePercent(const Percent &p, qint64 whole)
{
    if (p.tooLarge)
        return p.units < 0 ? -1 : 1;
    // Both sides are brought to the percentage's scale: 2.5 against 2 compares 25 with 20.
    const Big left = p.units;
    const Big right = Big(whole) * pow10(p.scale);
    return left < right ? -1 : left > right ? 1 : 0;
}

AmountItem amountItemOf(const QString &item)
{
    // One leading underscore is removed, so a text with two of them is no amount item.
    const QString plain = item.startsWith(u'_') ? item.mid(1) : item;
    if (plain == u"금액")
        return AmountItem::Month;
    if (plain == u"미수포함금액")
        return AmountItem::WithArrears;
    if (plain == u"미수금액")
        return AmountItem::Arrears;
    return AmountItem::None;
}

bool flatArrearsAccount(const Rules &rules, const QString &loginId)
{
    return rules.beginsWith(QStringLiteral("giro.flatArrears"), loginId);
}

AmountRules amountRulesOf(const GiroOptions &options, const Rules &rules, const QString &loginId)
{
    return {readPercent(options.lateFeePercent), readPercent(options.overPercent), flatArrearsAccount(rules, loginId)};
}

QString amountMask(bool comma) { return comma ? QStringLiteral("##,###,##0") : QStringLiteral("#######0"); }
QString blankZeroMask(bool comma) { return comma ? QStringLiteral("##,###,###") : QStringLiteral("########"); }

bool hasArrearsItem(const QStringList &items)
{
    for (const QString &item : items) {
        const AmountItem a = amountItemOf(item);
        if (a == AmountItem::WithArrears || a == AmountItem::Arrears)
            return true;
    }
    return false;
}

// Columns are read by position, so the order must match the query behind forEachGiroDuesRow. A
// null amount stays empty, and the sums skip such a row.
members::DuesRow giroDuesRow(const db::Database::RowView &r)
{
    members::DuesRow row;
    row.member = r.integer(0);
    row.year = int(r.integer(1));
    row.month = int(r.integer(2));
    if (!r.isNull(3))
        row.amount = r.integer(3);
    if (!r.isNull(4))
        row.paid = int(r.integer(4));
    row.date = r.text(5);
    return row;
}

QHash<qint64, QList<members::DuesRow>> readMembersDues(db::Database &member, const QList<qint64> &keys,
                                                      ZeroAmounts zeros, DuesMonths months)
{
    QHash<qint64, QList<members::DuesRow>> out;
    forEachGiroDuesRow(
        member, keys, std::nullopt, zeros,
        [&](const db::Database::RowView &r) {
            members::DuesRow row = giroDuesRow(r);
            out[row.member].append(row);
        },
        months);
    return out;
}

// A member without rows has no entry in the hash, and value() then gives an empty list.
QList<members::DuesRow> readMemberDues(db::Database &member, qint64 codeman, ZeroAmounts zeros)
{
    return readMembersDues(member, {codeman}, zeros).value(codeman);
}

namespace {

// Rows of 월 12 and above are not months: no sum, list or test of a giro run counts them.
bool aMonth(const members::DuesRow &row) { return row.month >= 0 && row.month < 12; }

// For an output month of year 2024, index 2, the rows 2023/11 and 2024/1 are before it and 2024/2
// is not.
bool before(const members::DuesRow &row, const OutputMonth &at)
{
    return aMonth(row) && (row.year < at.year || (row.year == at.year && row.month < at.month));
}

bool isMonth(const members::DuesRow &row, const OutputMonth &at) { return row.year == at.year && row.month == at.month; }

// Returns the first match, or null. The pointer goes into rows and holds only while that list is
// unchanged.
const members::DuesRow *monthRow(const QList<members::DuesRow> &rows, const OutputMonth &at)
{
    for (const members::DuesRow &row : rows)
        if (isMonth(row, at))
            return &row;
    return nullptr;
}

// The unpaid rows before the month: their sum and their number.
std::pair<Big, Big> arrearsBefore(const QList<members::DuesRow> &rows, const OutputMonth &at)
{
    Big sum = 0;
    Big count = 0;
    // A row with amount 0 adds nothing to the sum but is counted, which matters where a flat
    // amount per row is billed.
    for (const members::DuesRow &row : rows)
        if (before(row, at) && row.paid == 0 && row.amount) {
            sum += *row.amount;
            ++count;
        }
    return {sum, count};
}

} // namespace

bool isDue(const QList<members::DuesRow> &rows, const OutputMonth &at, bool arrearsItem)
{
    if (!arrearsItem) {
        const members::DuesRow *row = monthRow(rows, at);
        return row && row->amount && *row->amount > 0 && row->paid != 1;
    }
    // Summed in Big so that adding up amounts of 64 bits cannot overflow.
    Big sum = 0;
    for (const members::DuesRow &row : rows)
        if ((before(row, at) || isMonth(row, at)) && row.paid == 0 && row.amount)
            sum += *row.amount;
    return sum > 0;
}

// Example: late fee 2.5 %, surcharge 3 %, arrears 20,000, unpaid month 10,000. lateDen is 1000,
// overDen 100 and d 100,000. "미수포함금액" offers 20,000 x 1025 x 100 + 10,000 x d, which is 30,500
// won; the surcharge 10,000 x 3 x 1000 is 300 won, so afterDue is 30,800.
AmountDue amountDue(const QStringList &items, const QList<members::DuesRow> &rows, const OutputMonth &at,
                    const AmountRules &rules)
{
    // Every figure is a count of 1/D won, D the product of both percentages' denominators.
    const Big lateDen = 100 * pow10(rules.lateFee.scale);
    const Big overDen = 100 * pow10(rules.afterDue.scale);
    const Big d = lateDen * overDen;

    const auto [arrears, arrearsRows] = arrearsBefore(rows, at);
    // The factor lateDen + units gives the arrears and their fee in one step; overDen brings the
    // product to the denominator d. An overflow here counts only if an item offers this figure.
    const Figure withLateFee = rules.lateFee.tooLarge
        ? Figure{0, true}
        : Figure::of(arrears).times(lateDen + rules.lateFee.units).times(overDen);
    const Figure flat = Figure::of(arrearsRows).times(kFlatArrearsAmount).times(d);

    const members::DuesRow *month = monthRow(rows, at);
    const bool hasMonth = month && month->amount;
    const qint64 monthAmount = hasMonth ? *month->amount : 0;
    const bool monthUnpaid = month && month->paid != 1;

    Figure amount;
    Figure surcharge;
    // Items compete, they are not added up: the largest offer wins. amount starts at 0, so a
    // negative figure is not taken, and one overflowed offer spoils the result whatever the others
    // are.
    auto offer = [&](const Figure &f) {
        if (f.overflow)
            amount.overflow = true;
        else if (f.n > amount.n)
            amount.n = f.n;
    };
    for (const QString &item : items) {
        switch (amountItemOf(item)) {
        case AmountItem::None:
            break;
        case AmountItem::Month:
            // A paid month is not billed again, even for a member who is due by older arrears.
            if (hasMonth && monthUnpaid)
                offer(Figure::of(monthAmount).times(d));
            surcharge = Figure{};
            break;
        case AmountItem::WithArrears: {
            // The late-fee figure is used here even for a flat-arrears account; the flat amount
            // applies to the "미수금액" item alone.
            Figure f = withLateFee;
            if (hasMonth && monthUnpaid) {
                f = f.plus(Figure::of(monthAmount).times(d));
                surcharge = rules.afterDue.tooLarge
                    ? Figure{0, true}
                    : Figure::of(monthAmount).times(rules.afterDue.units).times(lateDen);
            }
            offer(f);
            break;
        }
        case AmountItem::Arrears:
            offer(rules.flatArrears ? flat : withLateFee);
            break;
        }
    }
    // The surcharge is added before rounding, so due and afterDue are each rounded once from their
    // exact values.
    const Figure after = amount.plus(surcharge);
    AmountDue out;
    const std::optional<qint64> due = amount.overflow ? std::nullopt : roundHalfEven(amount.n, d);
    const std::optional<qint64> afterDue = after.overflow ? std::nullopt : roundHalfEven(after.n, d);
    // If either figure fails, both stay 0, so a caller must look at overflow before using the
    // amounts.
    if (!due || !afterDue) {
        out.overflow = true;
        return out;
    }
    out.due = *due;
    out.afterDue = *afterDue;
    return out;
}

namespace {

// The late fee on the arrears rows in 1/d won, d being 100 x the rate's denominator: the rate once on each row's
// amount, or the flat amount a row.
Figure lateFeeFigure(Big arrears, Big arrearsRows, const AmountRules &rules, Big d)
{
    // Tested first, so a flat account does not depend on the late-fee rate, not even on one that
    // is too large.
    if (rules.flatArrears)
        return Figure::of(arrearsRows).times(kFlatArrearsAmount).times(d);
    if (rules.lateFee.tooLarge)
        return Figure{0, true};
    return Figure::of(arrears).times(rules.lateFee.units);
}

} // namespace

// With arrears of 20,000, a 2.5 % fee and added 10,000, d is 1000 and the sum 500,000 + 10,000,000
// + 20,000,000 gives 30,500 won. A flat account with three unpaid rows and nothing added gives
// 1,200.
std::optional<qint64> arrearsWithLateFee(const QList<members::DuesRow> &rows, const OutputMonth &at,
                                         const AmountRules &rules, qint64 added)
{
    const Big d = 100 * pow10(rules.lateFee.scale);
    const auto [arrears, arrearsRows] = arrearsBefore(rows, at);
    // The flat amount stands for the row and its fee.
    Figure sum = lateFeeFigure(arrears, arrearsRows, rules, d).plus(Figure::of(added).times(d));
    if (!rules.flatArrears)
        sum = sum.plus(Figure::of(arrears).times(d));
    return sum.overflow ? std::nullopt : roundHalfEven(sum.n, d);
}

// Rounded on its own, so the arrears plus this fee can differ by a won from arrearsWithLateFee: 25
// won at 2 % has a fee of 0.5, rounded to 0, while 25.5 rounds to 26.
std::optional<qint64> lateFeeBefore(const QList<members::DuesRow> &rows, const OutputMonth &at,
                                    const AmountRules &rules)
{
    const Big d = 100 * pow10(rules.lateFee.scale);
    const auto [arrears, arrearsRows] = arrearsBefore(rows, at);
    const Figure fee = lateFeeFigure(arrears, arrearsRows, rules, d);
    return fee.overflow ? std::nullopt : roundHalfEven(fee.n, d);
}

} // namespace giro
