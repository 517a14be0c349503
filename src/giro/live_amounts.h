#pragma once
// The live slip's member-field rows (a field of the member record named by its position) and its amount rows (the
// output month's dues, the amount received for the month before, and the amount due split into supply value and
// tax). Money is whole won.
#include "giro/live_slip.h"

namespace giro {

// A row whose 내용 is three digits, a blank and a caption.
void drawMemberField(ItemCall &call);
// 금액, 영수금액 and the supply and tax items, with their "_" twins.
void drawAmount(ItemCall &call);

} // namespace giro
