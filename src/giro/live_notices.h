#pragma once
// The live slips' memo, month and quarter items: the member's two memos line by line, the billing month as the
// month box shows it and its quarter.
#include "giro/live_slip.h"

namespace giro {

// "인물메모", "기타메모" (a row ending in them), "월분", "분기".
void drawMemo(ItemCall &call);

} // namespace giro
