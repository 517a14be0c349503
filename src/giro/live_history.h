#pragma once
// The live slip items that tell the member's payment history and the months billed: the last payment, the
// withdrawal date and the billed month and year; the unpaid months as a list, a period, a count or the remarks
// line; the work year, the output month and the billing period.
#include "giro/dues_history.h"
#include "giro/live_slip.h"

#include <QString>

namespace giro {

// 최종입금일&입금액, 인출일자, 청구한달, 청구년도.
void drawLastPayment(ItemCall &call);
// 미납포함월분, 미납월분, 미납포함월분기간, 미납포함월분기간년도제외, 미납포함월수, 미납월수, 적요(월분).
void drawUnpaidMonths(ItemCall &call);
// 년, 월, 기간.
void drawPeriod(ItemCall &call);


} // namespace giro
