#pragma once
// The live slip items that address the member: the address lines and the company of the side the mail goes to,
// the fitted forms that shrink their text to a width written in the item, the name with title and honorific as
// one text or as fixed-width pieces, and the short texts built from the member's fields (club marks, building and
// unit, subscriptions).
#include "giro/live_slip.h"

#include <QString>

namespace giro {

// 회사명(창봉투), 주소1 & 주소2, 주소1, 주소2, 회사명&직책, 회사명, and the fitted 주소1 & 주소2(, 주소1(, 주소2(,
// 회사명(, 성명(.
void drawAddress(ItemCall &call);
// 성명 & 존칭, 성명>, 직책>, 존칭>, 회별, 분담금.
void drawRecipientName(ItemCall &call);
// 성명 & 직책, 성명 & 직책2, 헬스, 골프, 동호수, 신문월간지.
void drawNameMark(ItemCall &call);

// The size a fitted text is drawn in: the first from `startSize` (5 when it is below 2) down to 2 points at which
// the text, blanks around it left out, is at most `limitCm` centimetres wide; 2 when none is.
int fittedSize(const QString &text, int startSize, int limitCm, const TextWidth &width, const QString &font);

// The text followed by blanks up to `bytes` code-page bytes; a longer text stays whole.
QString padBytes(const QString &text, int bytes);

} // namespace giro
