#pragma once
// The arrears items of the live slips: what a member still owes from the months before the output month, with or
// without the late fee, the amount payable after the due date and the surcharge. Every sum is whole won through
// amount_due, so a slip shows the figures its machine line and the bank file carry; rows of 월 12 and above never
// count. The items draw only: none of them changes the code line's amount.
#include "giro/live_slip.h"

namespace giro {

// "미수포함금액", "미수포함금액년", "미수금액" and their "_" twins.
void drawUnpaid(ItemCall &call);
// "미수금액원금", "납기후 금액", "가산금" and their "_" twins.
void drawArrearsPrincipal(ItemCall &call);
// "전월까지미납액", "전월까지연체료" and their "_" twins.
void drawPreviousArrears(ItemCall &call);

} // namespace giro
