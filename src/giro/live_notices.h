#pragma once
// The live slips' memo, notice and placeholder items: the member's two memos line by line, the billing month as
// the month box shows it and its quarter, and the texts typed in the giro window that every slip of a run shares
// (the notice, the memo lines, the payment item, the due date, the writing date and the thirteen placeholders).
#include "giro/live_slip.h"

namespace giro {

// "인물메모", "기타메모" (a row ending in them), "월분", "분기".
void drawMemo(ItemCall &call);
// "전체알림마당", "메모", "납부항목"/"납입내역", "납부기한"/"납입기한", "작성일자".
void drawNotice(ItemCall &call);
// "[항목1]" .. "[항목8]", "[상호]", "[전화]", "[주소]", "[기타]", "[기타2]": their boxes as typed, "[상호]" bold.
void drawPlaceholder(ItemCall &call);

// The due date the slip shows for the box's text: a day (a text under three characters whose leading number is 1
// or more) of the output month in the work year, carried into the next month past the month's end; nothing for an
// empty box; any other text ("말일", "25일", a whole date) as typed.
QString dueDateText(const QString &box, int workYear, int outputMonth);

} // namespace giro
