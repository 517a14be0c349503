#pragma once
// The live slip items that count: the lifetime fee and the instalment plan of the member's record, the
// association's paid totals of the month before the output month and of the year to it, the member's payments of
// the year as a small table, the school marks, and the member's photo.
#include "giro/live_slip.h"

#include <QString>

namespace giro {

// 평생회비 (and any 내용 that begins with it), 회차, 총금액, 총회차.
void drawInstalment(ItemCall &call);
// 전월누계액, 년누계액, 후원금 납부내역, 초중고, 초중고15.
void drawTotal(ItemCall &call);
// 그림.
void drawPicture(ItemCall &call);

// The member's photo for a slip: the first of <photo>.jpg, .gif, .bmp and the bare name the member screen stores
// that exists; "" when none does, or when the one found holds no picture the slip can show (that is logged).
QString slipPhotoFile(const QString &appPath, const QString &dbName, qint64 codeman);

} // namespace giro
