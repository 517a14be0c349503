#include "giro/live_notices.h"

#include "giro/live_codes.h"
#include "platform/vb.h"
#include "print/personal_list.h"

namespace giro {

namespace {

constexpr double kMemoPitch = 5;
constexpr double kOnlineMemoPitch = 6;
constexpr int kOnlineMemoLines = 4;
constexpr int kPaymentItem = 4;
constexpr int kDueDate = 5;
constexpr int kWritingDate = 6;
constexpr int kShortDue = 3;
// The writing date is bold in the upper part of the sheet only.
constexpr double kBoldWritingBelow = 110;
const QString kMemoEnd = QStringLiteral("<--->");

// Every line of the memo from the row's place down, 5 mm apart at any size, as stored; a line that is the end
// marker ends the memo there.
void drawMemoLines(ItemCall &call, const QString &memo)
{
    const QStringList lines = print::memoLines(memo);
    double d = 0;
    for (qint64 n = 1;; ++n, d += kMemoPitch) {
        const QString line = print::pfMemoSplit(n, lines);
        if (line == kMemoEnd)
            return;
        call.pen.textAt(call.pen.x(), call.pen.y() + d, line);
    }
}

// The notice lines stand 4 mm apart up to size 8, 5 mm at 9 and 6 mm otherwise.
double noticePitch(double size)
{
    if (size <= 8)
        return 4;
    return size == 9 ? 5 : 6;
}

} // namespace

QString dueDateText(const QString &box, int workYear, int outputMonth)
{
    if (box.size() >= kShortDue)
        return box;
    // An empty box is no day: it prints no date rather than the last day of the month before.
    if (box.isEmpty())
        return {};
    const double day = vb::Val(box);
    if (day < 1)
        return box;
    return vb::Format(vb::DateSerial(workYear, outputMonth, vb::CInt(day)), QStringLiteral("yyyy년mm월dd일"));
}

void drawMemo(ItemCall &call)
{
    const QString &content = call.row.content;
    if (endsWithItem(content, QStringLiteral("인물메모")))
        drawMemoLines(call, call.member.text(QStringLiteral("메모1")));
    else if (endsWithItem(content, QStringLiteral("기타메모")))
        drawMemoLines(call, call.member.text(QStringLiteral("메모2")));
    else if (content == u"월분")
        call.pen.text(call.run.monthText);
    else if (content == u"분기")
        call.pen.text(QString::number((call.run.outputMonth - 1) / 3 + 1));
}

void drawNotice(ItemCall &call)
{
    const QString &content = call.row.content;
    const GiroOptions &o = call.run.options;
    RowPen &pen = call.pen;
    if (content == u"전체알림마당") {
        const double pitch = noticePitch(pen.sizeValue());
        for (size_t i = 0; i < o.notices.size(); ++i)
            pen.textAt(pen.x(), pen.y() + double(i) * pitch, o.notices.at(i));
    } else if (content == u"메모") {
        for (int i = 0; i < kOnlineMemoLines; ++i)
            pen.textAt(pen.x(), pen.y() + kOnlineMemoPitch * i, o.online.at(size_t(i)));
    } else if (content == u"납부항목" || content == u"납입내역") {
        pen.text(o.online.at(kPaymentItem));
    } else if (content == u"납부기한" || content == u"납입기한") {
        const QString due = dueDateText(o.online.at(kDueDate), call.run.workYear, call.run.outputMonth);
        if (!due.isEmpty())
            pen.text(due);
    } else if (content == u"작성일자") {
        if (pen.y() < kBoldWritingBelow)
            boldText(pen, o.online.at(kWritingDate));
        else
            pen.text(o.online.at(kWritingDate));
    }
}

void drawPlaceholder(ItemCall &call)
{
    // In the order of the window's boxes xTxtHang(0..12).
    static const QStringList items = {
        QStringLiteral("[항목1]"), QStringLiteral("[항목2]"), QStringLiteral("[항목3]"), QStringLiteral("[항목4]"),
        QStringLiteral("[항목5]"), QStringLiteral("[항목6]"), QStringLiteral("[항목7]"), QStringLiteral("[항목8]"),
        QStringLiteral("[상호]"),  QStringLiteral("[전화]"),  QStringLiteral("[주소]"),  QStringLiteral("[기타]"),
        QStringLiteral("[기타2]")};
    constexpr qsizetype kBusinessName = 8;
    const qsizetype i = items.indexOf(call.row.content);
    if (i < 0)
        return;
    const QString &text = call.run.options.itemTexts.at(size_t(i));
    if (i == kBusinessName)
        boldText(call.pen, text);
    else
        call.pen.text(text);
}

} // namespace giro
