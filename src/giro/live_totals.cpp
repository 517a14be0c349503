#include "giro/live_totals.h"

#include "common/text_helpers.h"
#include "platform/vb.h"

namespace giro {

namespace {

constexpr int kAmountWidth = 10;
constexpr int kMonths = 12;

QString byName(const LiveMember &m, const char16_t *name) { return m.text(QString::fromUtf16(name)); }

void drawText(RowPen &pen, double x, double y, const QString &text)
{
    if (!text.isEmpty())
        pen.textAt(x, y, text);
}

// --- the lifetime fee and the instalment plan ---

QString amountText(qint64 value, bool comma)
{
    return vb::Format(value, comma ? QStringLiteral("##,###,##0") : QStringLiteral("#######0"));
}

// 2 mm under size 10; from 10 up the number the item carries (평생회비5: 5 mm), else the amount gap.
double lifetimeFeePitch(const RowPen &pen, const QString &content, const QString &amountGap)
{
    constexpr double kSmallPitch = 2;
    if (pen.sizeValue() < 10)
        return kSmallPitch;
    const double carried = vb::Val(Su(content));
    return carried != 0 ? carried : vb::Val(amountGap);
}

void drawLifetimeFee(ItemCall &call)
{
    const LiveRun &run = call.run;
    // Only members billed for the output month get the fee; paid or not plays no part.
    if (!call.member.row(run.workYear, run.outputMonth - 1))
        return;
    const qint64 fee = vb::CLng(vb::Val(run.rules.match(QStringLiteral("giro.lifetimeFee"))));
    call.pen.spaced(amountText(fee, run.options.comma).rightJustified(kAmountWidth),
                    lifetimeFeePitch(call.pen, call.row.content, run.options.amountGap));
}

// The instalment of the output month, the month of 참고9 (yyyy-mm or yyyymm) being the first.
qint64 instalmentNumber(const QString &firstMonth, int workYear, int outputMonth)
{
    const double year = vb::Val(vb::Format(firstMonth.left(4), QStringLiteral("0000")));
    const double month = vb::Val(vb::Format(firstMonth.right(2), QStringLiteral("00")));
    return vb::CLng((workYear - year) * kMonths + (outputMonth - month) + 1);
}

} // namespace

void drawInstalment(ItemCall &call)
{
    const QString &content = call.row.content;
    const LiveMember &m = call.member;
    if (content.startsWith(u"평생회비"))
        drawLifetimeFee(call);
    else if (content == u"회차")
        call.pen.text(QString::number(instalmentNumber(byName(m, u"참고9"), call.run.workYear, call.run.outputMonth)));
    else if (content == u"총금액")
        call.pen.text(amountText(vb::CLng(vb::Val(Su(byName(m, u"참고10")))), call.run.options.comma));
    else if (content == u"총회차")
        drawText(call.pen, call.pen.x(), call.pen.y(), byName(m, u"참고11"));
}

} // namespace giro
