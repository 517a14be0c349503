#include "giro/live_arrears.h"

#include "platform/app_error.h"
#include "platform/vb.h"

namespace giro {

namespace {

constexpr int kAmountWidth = 10;

// How an item puts its formatted amount on the slip.
enum class Drawn {
    Spaced,   // right-aligned in ten cells, one character a cell
    Padded,   // right-aligned in ten characters, as one text
    Whole,    // as one text, as formatted
};

void draw(ItemCall &call, const QString &text, Drawn how)
{
    switch (how) {
    case Drawn::Spaced: call.pen.spacedAmount(text, call.run.options.amountGap); break;
    case Drawn::Padded: call.pen.text(text.rightJustified(kAmountWidth)); break;
    case Drawn::Whole: call.pen.text(text); break;
    }
}

// The item text without its "_", and whether it had one.
struct Item {
    QString plain;
    bool twin = false;
};
Item itemOf(const QString &content)
{
    const bool twin = content.startsWith(u'_');
    return {twin ? content.mid(1) : content, twin};
}

OutputMonth outputMonth(const LiveRun &run) { return {run.workYear, run.outputMonth - 1}; }

// The month after the output month: what lies before it runs through the output month.
OutputMonth monthAfter(const OutputMonth &at)
{
    constexpr int kDecember = 11;
    return at.month >= kDecember ? OutputMonth{at.year + 1, 0} : OutputMonth{at.year, at.month + 1};
}

// A sum too large to compute fails the item: the frame skips and logs it rather than drawing a wrong figure.
[[noreturn]] void tooLarge()
{
    throw AppError(AppError::Overflow, QStringLiteral("미납 금액이 너무 커서 계산할 수 없습니다."));
}

qint64 whole(const std::optional<qint64> &sum)
{
    if (!sum)
        tooLarge();
    return *sum;
}

// The unpaid months before `at`, each with the late fee (never the flat amount), plus `added`.
qint64 withLateFee(const QList<members::DuesRow> &rows, const OutputMonth &at, const LiveRun &run, qint64 added = 0)
{
    AmountRules rules = run.amounts;
    rules.flatArrears = false;
    return whole(arrearsWithLateFee(rows, at, rules, added));
}

// The unpaid months before `at`, without any fee.
qint64 principal(const QList<members::DuesRow> &rows, const OutputMonth &at)
{
    return whole(arrearsWithLateFee(rows, at, AmountRules{}));
}

QList<members::DuesRow> rowsOfYear(const QList<members::DuesRow> &rows, int year)
{
    QList<members::DuesRow> out;
    for (const members::DuesRow &row : rows)
        if (row.year == year)
            out.append(row);
    return out;
}

// The output month's own amount when it is unpaid, else 0; it carries no late fee.
qint64 unpaidMonthAmount(const LiveMember &member, const OutputMonth &at)
{
    const members::DuesRow *row = member.row(at.year, at.month);
    return row && row->paid == 0 && row->amount ? *row->amount : 0;
}

} // namespace

void drawUnpaid(ItemCall &call)
{
    const Item item = itemOf(call.row.content);
    const OutputMonth at = outputMonth(call.run);
    const bool comma = call.run.options.comma;
    const Drawn how = item.twin ? Drawn::Padded : Drawn::Spaced;
    if (item.plain == u"미수포함금액" || item.plain == u"미수포함금액년") {
        const QList<members::DuesRow> rows =
            item.plain == u"미수포함금액" ? call.member.rows : rowsOfYear(call.member.rows, at.year);
        const qint64 total = withLateFee(rows, at, call.run, unpaidMonthAmount(call.member, at));
        draw(call, vb::Format(total, item.twin ? amountMask(true) : amountMask(comma)), how);
    } else if (item.plain == u"미수금액") {
        // The accounts the rules table names bill a flat amount per month here, as their amount due does.
        const qint64 total = whole(arrearsWithLateFee(call.member.rows, at, call.run.amounts));
        draw(call, vb::Format(total, item.twin ? blankZeroMask(true) : blankZeroMask(comma)), how);
    }
}

void drawArrearsPrincipal(ItemCall &call)
{
    const Item item = itemOf(call.row.content);
    const OutputMonth at = outputMonth(call.run);
    const bool comma = call.run.options.comma;
    if (item.plain == u"미수금액원금") {
        const qint64 total = principal(call.member.rows, at);
        draw(call, vb::Format(total, item.twin ? blankZeroMask(true) : blankZeroMask(comma)),
             item.twin ? Drawn::Padded : Drawn::Spaced);
    } else if (item.plain == u"납기후 금액") {
        // The bank file's amount after the due date, from the one formula (amountDue), so slip and file agree to
        // the won; deliberately not an arrears sum with a second late fee on the earlier months.
        const AmountDue due = amountDue(call.run.layoutItems, call.member.rows, at, call.run.amounts);
        if (due.overflow)
            tooLarge();
        if (due.afterDue != 0)
            draw(call, vb::Format(due.afterDue, blankZeroMask(comma)), item.twin ? Drawn::Whole : Drawn::Spaced);
    } else if (item.plain == u"가산금") {
        // The late fee alone of every unpaid month through the output month.
        const OutputMonth through = monthAfter(at);
        const qint64 fee = withLateFee(call.member.rows, through, call.run) - principal(call.member.rows, through);
        if (fee != 0)
            draw(call, vb::Format(fee, amountMask(comma)), item.twin ? Drawn::Whole : Drawn::Spaced);
    }
}

void drawPreviousArrears(ItemCall &call)
{
    const Item item = itemOf(call.row.content);
    const OutputMonth at = outputMonth(call.run);
    qint64 total = 0;
    if (item.plain == u"전월까지미납액")
        total = principal(call.member.rows, at);
    else if (item.plain == u"전월까지연체료")
        total = withLateFee(call.member.rows, at, call.run);
    else
        return;
    draw(call, vb::Format(total, amountMask(call.run.options.comma)), item.twin ? Drawn::Whole : Drawn::Spaced);
}

} // namespace giro
