/*
 * Draws a member's two memos, the billing month and quarter, and the texts the run's options hold
 * for every slip. Each handler compares the row's content with its own item names and draws
 * nothing when none matches. Lines below the first are placed by an offset added to the pen's y,
 * so the pen itself does not move.
 */
#include "giro/live_notices.h"

#include "giro/live_codes.h"
#include "giro/slip_items.h"
#include "platform/vb.h"
#include "print/personal_list.h"

namespace giro {

namespace {

constexpr double kMemoPitch = 5;
constexpr int kPaymentItem = 4;
constexpr int kDueDate = 5;
constexpr int kWritingDate = 6;
constexpr int kShortDue = 3;
const QString kMemoEnd = QStringLiteral("<--->");

// Every line of the memo from the row's place down, 5 mm apart at any size, as stored; a line that is the end
// marker ends the memo there.
void drawMemoLines(ItemCall &call, const QString &memo)
{
    const QStringList lines = print::memoLines(memo);
    double d = 0;
    // The end marker is the only way out: n has no upper bound, so pfMemoSplit must return the
    // marker once the lines run out.
    for (qint64 n = 1;; ++n, d += kMemoPitch) {
        const QString line = print::pfMemoSplit(n, lines);
        if (line == kMemoEnd)
            return;
        call.pen.textAt(call.pen.x(), call.pen.y() + d, line);
    }
}

} // namespace

// Length is tested before the number, so "25일" stays as typed while "5일", two characters long,
// becomes the 5th. In month 4 of 2024, "31" gives 2024년05월01일.
QString dueDateText(const QString &box, int workYear, int outputMonth)
{
    if (box.size() >= kShortDue)
        return box;
    // An empty box is no day: it prints no date rather than the last day of the month before.
    if (box.isEmpty())
        return {};
    const double day = vb::Val(box);
    // "말일" reads as 0 and leaves here; as day 0, DateSerial would give the last day of the month
    // before.
    if (day < 1)
        return box;
    return vb::Format(vb::DateSerial(workYear, outputMonth, vb::CInt(day)), QStringLiteral("yyyy년mm월dd일"));
}

// The quarter relies on whole-number division: month 5 gives 4 / 3 + 1 = 2.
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
        for (int i = 0; i < kWindowMemoLines; ++i)
            pen.textAt(pen.x(), pen.y() + kWindowMemoPitch * i, o.online.at(size_t(i)));
    } else if (content == u"납부항목" || content == u"납입내역") {
        pen.text(o.online.at(kPaymentItem));
    } else if (content == u"납부기한" || content == u"납입기한") {
        const QString due = dueDateText(o.online.at(kDueDate), call.run.workYear, call.run.outputMonth);
        if (!due.isEmpty())
            pen.text(due);
    } else if (content == u"작성일자") {
        if (pen.y() < kBoldDateBelow)
            boldText(pen, o.online.at(kWritingDate));
        else
            pen.text(o.online.at(kWritingDate));
    }
}

void drawPlaceholder(ItemCall &call)
{
    const int i = placeholderIndex(call.row.content);
    // The test must come before the cast to size_t, which would turn a negative index into a huge
    // one.
    if (i < 0)
        return;
    const QString &text = call.run.options.itemTexts.at(size_t(i));
    if (i == kBusinessNamePlaceholder)
        boldText(call.pen, text);
    else
        call.pen.text(text);
}

} // namespace giro
