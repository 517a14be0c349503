/*
 * Picks rows out of a member's dues list by comparing months as one running number, and words them
 * for the slips. lastPaidBefore finds the row that lastPaymentText turns into a sentence;
 * unpaidMonths returns a sorted list in the order monthList needs. No state is kept between calls.
 */
#include "giro/dues_history.h"

#include "platform/vb.h"

#include <algorithm>

namespace giro {

namespace {

using members::DuesRow;

// Year and month index as one ordered value; only rows of the months 0..11 are ever compared.
qint64 monthKey(int year, int month) { return qint64(year) * 12 + month; }
qint64 monthKey(const DuesRow &row) { return monthKey(row.year, row.month); }

bool isMonth(const DuesRow &row) { return row.month >= 0 && row.month < 12; }

} // namespace

// The result points into the caller's list, so it is valid only while that list lives unchanged.
// When two paid rows share the latest month, the first one in the list wins.
const DuesRow *lastPaidBefore(const QList<DuesRow> &rows, int year, int month)
{
    // December 2023 gives 2023 * 12 + 11 = 24287 and January 2024 gives 24288, so the comparison
    // crosses the year end without a special case.
    const qint64 limit = monthKey(year, month);
    const DuesRow *last = nullptr;
    for (const DuesRow &row : rows)
        if (isMonth(row) && row.paid == 1 && monthKey(row) < limit && (!last || monthKey(row) > monthKey(*last)))
            last = &row;
    return last;
}

QString lastPaymentText(const QList<DuesRow> &rows, int year, int month)
{
    const DuesRow *last = lastPaidBefore(rows, year, month);
    if (!last)
        return {};
    // The date as the dues screen or the receipt import stored it.
    const QString amount = last->amount ? vb::Format(*last->amount, QStringLiteral("##,###,###")) : QString();
    return QStringLiteral("지난 ") + last->date + QStringLiteral("에 ") + amount + QStringLiteral("원 보내주셨습니다");
}

QList<DuesRow> unpaidMonths(const QList<DuesRow> &rows, int year, int month, bool throughMonth)
{
    const qint64 limit = monthKey(year, month);
    QList<DuesRow> out;
    for (const DuesRow &row : rows)
        if (isMonth(row) && row.paid == 0 && row.amount.value_or(0) != 0
            && (monthKey(row) < limit || (throughMonth && monthKey(row) == limit)))
            out.append(row);
    // Rows of the same month compare equal, and std::sort does not promise to keep their order.
    std::sort(out.begin(), out.end(), [](const DuesRow &a, const DuesRow &b) { return monthKey(a) < monthKey(b); });
    return out;
}

QString monthList(const QList<DuesRow> &months)
{
    QString text;
    for (qsizetype i = 0; i < months.size(); ++i) {
        const DuesRow &row = months.at(i);
        // Only the neighbour before is compared, so the rows must come grouped by year; otherwise
        // a year would be printed again.
        if (i == 0 || row.year != months.at(i - 1).year) {
            if (!text.isEmpty())
                text += QStringLiteral(", ");
            text += QString::number(row.year) + u'년';
        } else {
            text += QStringLiteral(", ");
        }
        text += QString::number(row.month + 1) + u'월';
    }
    return text;
}

QString yearDotMonth(const DuesRow &row) { return QString::number(row.year) + u'.' + QString::number(row.month + 1); }

int billingMonths(const QString &code)
{
    // The numeric test comes first, so "2" gives 2 by its value while "C" falls through to the
    // letter rule and also gives 2.
    if (vb::IsNumeric(code))
        return vb::CInt(vb::Val(code));
    // A small letter or a Hangul syllable would count far from any billing period.
    return !code.isEmpty() && code.at(0) >= u'A' && code.at(0) <= u'Z' ? code.at(0).unicode() - u'A' : 0;
}

} // namespace giro
