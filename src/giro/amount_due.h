#pragma once
// What a member owes on a giro run, from the member's dues rows read once: who is due for the output month, and
// the amount due with its after-due surcharge. Money is whole won; percentages are read as exact decimals and
// every figure is computed exactly and rounded once, at the end, half to even, so the slips, their machine line
// and the bank file agree to the won.
#include "giro/export_members.h"
#include "members/record_display.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Rules;
namespace db { class Database; }

namespace giro {

struct GiroOptions;

// A percentage as the text box holds it, read exactly: its leading number as units / 10^scale. Blanks inside are
// skipped and an exponent is applied, as a typed number has always been read; a text without a number is 0.
// Decimal places past the ninth are dropped. A number too large to hold is marked tooLarge.
struct Percent {
    qint64 units = 0;
    int scale = 0;
    bool tooLarge = false;

    bool isZero() const { return units == 0 && !tooLarge; }
};
Percent readPercent(const QString &text);
// -1, 0 or 1 as the percentage is below, equal to or above a whole number.
int comparePercent(const Percent &p, qint64 whole);

// The slips' amount format: "##,###,##0" with the comma box ticked, "#######0" without; 0 shows as "0".
QString amountMask(bool comma);
// Its twin without a "0" place ("##,###,###" / "########"): nothing owed shows as "".
QString blankZeroMask(bool comma);

// The amount items of a layout row: the plain items and their "_" twins, which print the same figure.
enum class AmountItem { None, Month, WithArrears, Arrears };
AmountItem amountItemOf(const QString &item);
// True when the layout has an arrears item ("미수포함금액" or "미수금액", or a twin): a member is then due on the
// unpaid sum up to the output month, not on the month's own row.
bool hasArrearsItem(const QStringList &items);

// A row as forEachGiroDuesRow hands it over.
members::DuesRow giroDuesRow(const db::Database::RowView &row);
// The member's dues rows of the months 0..11 (forEachGiroDuesRow); rows of amount 0 left out when they count as
// absent.
QList<members::DuesRow> readMemberDues(db::Database &member, qint64 codeman, ZeroAmounts zeros);
// The same for the members of the keys at once, by member (a member without rows has none), a few hundred keys a
// statement; rows of 월 12 and above too when every row is asked for.
QHash<qint64, QList<members::DuesRow>> readMembersDues(db::Database &member, const QList<qint64> &keys,
                                                      ZeroAmounts zeros, DuesMonths months = DuesMonths::Calendar);

// The output month: the working year and the month index 0 (January) .. 11.
struct OutputMonth {
    int year = 0;
    int month = 0;
};
// Whether the member is due: without an arrears item the output month's row has an amount above 0 and is not paid
// (납입여부 other than 1); with one, the unpaid rows (납입여부 0) up to and including the output month sum above 0.
bool isDue(const QList<members::DuesRow> &rows, const OutputMonth &at, bool arrearsItem);

struct AmountRules {
    Percent lateFee;          // txtPersent: added to every arrears row
    Percent afterDue;         // xTxtOver: the surcharge, per cent of the month's amount
    bool flatArrears = false; // an account that bills a fixed 400 per arrears row for a "미수금액" row
};
inline constexpr qint64 kFlatArrearsAmount = 400;
// The accounts of the rules table that bill the flat amount per arrears row.
bool flatArrearsAccount(const Rules &rules, const QString &loginId);
// The rules of the giro window's options for the account: its late-fee and after-due rates, the flat arrears.
AmountRules amountRulesOf(const GiroOptions &options, const Rules &rules, const QString &loginId);

struct AmountDue {
    qint64 due = 0;        // the largest amount the layout's amount rows offer, 0 when none does
    qint64 afterDue = 0;   // due plus the surcharge the last "금액" or "미수포함금액" row left
    bool overflow = false; // too large to compute; due and afterDue are 0 then
};
// The amount due of one member, walking the layout's items in order: "금액" offers the month's amount when it is
// unpaid and leaves no surcharge; "미수포함금액" the arrears with late fee before the month plus the month's amount
// when it is unpaid, and leaves the after-due percentage of the amount it added (the surcharge stays as it was when it added none);
// "미수금액" the arrears with late fee and leaves the surcharge as it was.
// afterDue is also what the slips print as "납기후 금액" (live and prepared slips take it from here): one formula for
// the slip and the bank file's amount after the due date, so the two agree to the won. By design it is not the
// arrears sum of the unpaid months (each month before the output month with the late fee twice) that would print
// a figure the bank never asks for.
AmountDue amountDue(const QStringList &items, const QList<members::DuesRow> &rows, const OutputMonth &at,
                    const AmountRules &rules);

// The member's unpaid rows before the month with the late fee (or the flat amount per row when flatArrears), plus
// `added`, in whole won rounded once; nothing when too large to compute.
std::optional<qint64> arrearsWithLateFee(const QList<members::DuesRow> &rows, const OutputMonth &at,
                                         const AmountRules &rules, qint64 added = 0);
// The late fee alone on those rows: the rate once on each row's amount, or the flat amount a row when flatArrears;
// in whole won rounded once; nothing when too large to compute.
std::optional<qint64> lateFeeBefore(const QList<members::DuesRow> &rows, const OutputMonth &at,
                                    const AmountRules &rules);

} // namespace giro
