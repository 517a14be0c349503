#include "giro/live_totals.h"

#include "common/text_helpers.h"
#include "giro/slip_items.h"
#include "platform/error_log.h"
#include "platform/vb.h"
#include "print/primitives.h"
#include "members/photos.h"

#include <QFileInfo>
#include <algorithm>

namespace giro {

namespace {

using members::DuesRow;

constexpr int kAmountWidth = 10;
constexpr int kTotalWidth = 15;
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
    return vb::Format(value, amountMask(comma));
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

// --- the association's totals and the member's payments ---

QString grouped(qint64 value) { return vb::Format(value, QStringLiteral("###,###,##0")); }

// What every member paid in the month before the output month, or from January through it; none when no paid
// row falls there. January has no month before it in the year, which shows as 0.
void drawPaidTotal(ItemCall &call, bool fromJanuary)
{
    const LiveRun &run = call.run;
    if (run.outputMonth <= 1) {
        call.pen.text(grouped(0).rightJustified(kTotalWidth));
        return;
    }
    const std::optional<qint64> sum = paidBefore(run.paidTotals, run.workYear, run.outputMonth - 1, fromJanuary);
    if (sum)
        call.pen.text(grouped(*sum).rightJustified(kTotalWidth));
}

// The member's paid months of the work year through the output month, the latest first.
QList<const DuesRow *> paidThisYear(const QList<DuesRow> &rows, int year, int lastMonth)
{
    QList<const DuesRow *> paid;
    for (const DuesRow &row : rows)
        if (row.year == year && row.paid == 1 && row.month >= 0 && row.month <= lastMonth)
            paid.append(&row);
    std::sort(paid.begin(), paid.end(), [](const DuesRow *a, const DuesRow *b) { return a->month > b->month; });
    return paid;
}

// The year; a line 5 mm apart from 14 mm below it for each payment (date, amount, and the member's 전화4 on the
// first); the total and the count at 75 mm.
void drawPaymentHistory(ItemCall &call)
{
    constexpr double kFirstLine = 14;
    constexpr double kLinePitch = 5;
    constexpr double kTotalLine = 75;
    constexpr double kAmountColumn = 15;
    constexpr double kTelColumn = 45;
    constexpr double kCountColumn = 46;
    const LiveRun &run = call.run;
    RowPen &pen = call.pen;
    if (run.outputMonth <= 1)
        return;
    pen.text(QString::number(run.workYear));
    const QList<const DuesRow *> paid = paidThisYear(call.member.rows, run.workYear, run.outputMonth - 1);
    if (paid.isEmpty())
        return;
    const double x = pen.x();
    qint64 total = 0;
    for (qsizetype k = 0; k < paid.size(); ++k) {
        const DuesRow &row = *paid.at(k);
        const double y = pen.y() + kFirstLine + kLinePitch * double(k);
        drawText(pen, x, y, row.date.right(5));
        if (row.amount)
            pen.textAt(x + kAmountColumn, y, grouped(*row.amount).rightJustified(kAmountWidth));
        if (k == 0)
            drawText(pen, x + kTelColumn, y, byName(call.member, u"전화4"));
        total += row.amount.value_or(0);
    }
    const double y = pen.y() + kTotalLine;
    pen.textAt(x + kAmountColumn, y, grouped(total).rightJustified(kAmountWidth));
    pen.textAt(x + kCountColumn, y, QString::number(paid.size()));
}

// A circle at one of three places by the member's exact 직책: 초, 중 or 고.
void drawSchoolMark(ItemCall &call, double middle, double high)
{
    const QString title = byName(call.member, u"직책");
    const double shift = title == u"초" ? 0 : title == u"중" ? middle : title == u"고" ? high : -1;
    if (shift >= 0)
        call.pen.textAt(call.pen.x() + shift, call.pen.y(), QStringLiteral("○"));
}

bool showable(photos::PictureFormat format)
{
    using photos::PictureFormat;
    return format == PictureFormat::Jpeg || format == PictureFormat::Gif || format == PictureFormat::Bmp
        || format == PictureFormat::Png;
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

void drawTotal(ItemCall &call)
{
    const QString &content = call.row.content;
    if (content == u"전월누계액")
        drawPaidTotal(call, false);
    else if (content == u"년누계액")
        drawPaidTotal(call, true);
    else if (content == u"후원금 납부내역")
        drawPaymentHistory(call);
    else if (content == u"초중고")
        drawSchoolMark(call, 12, 14);
    else if (content == u"초중고15")
        drawSchoolMark(call, 18, 36);
}

void drawPicture(ItemCall &call)
{
    // 3375 x 2531 twips, stretched whatever the photo's own proportions.
    const LiveRun &run = call.run;
    if (!run.rules.containsCaseSensitive(QStringLiteral("giro.slipPhotos"), run.organisation) || !run.photoFile)
        return;
    const QString path = run.photoFile(call.member.codeman);
    if (!path.isEmpty())
        call.pen.picture({path, call.pen.x(), call.pen.y(), kPhotoWidthMm, kPhotoHeightMm});
}

QString slipPhotoFile(const QString &appPath, const QString &dbName, qint64 codeman)
{
    const QString base = photos::photoPath(appPath, dbName, codeman);
    for (const char *extension : {".jpg", ".gif", ".bmp", ""}) {
        const QString path = base + QLatin1String(extension);
        if (!QFileInfo(path).isFile())
            continue;
        if (showable(photos::detectFileFormat(path)))
            return path;
        LogLine(QStringLiteral("Bomprn"), QStringLiteral("PrintGiroLive"),
                QStringLiteral("지로 용지에 넣을 사진을 읽을 수 없습니다: ") + path);
        return {};
    }
    return {};
}

} // namespace giro
