#pragma once
// The amounts the screens show by the thousand, without reading a mask each time.
#include <QString>

namespace vb {

// Format(value, "###,###,###"): digits grouped by thousands, a leading "-" below zero, 0 as the empty text. The
// same text for every amount under 10^15; past that the digits stay exact where the mask keeps fifteen.
QString FormatGrouped(qint64 value);

} // namespace vb
