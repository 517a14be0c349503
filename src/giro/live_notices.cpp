#include "giro/live_notices.h"

#include "giro/live_codes.h"
#include "print/personal_list.h"

namespace giro {

namespace {

constexpr double kMemoPitch = 5;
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

} // namespace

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

} // namespace giro
