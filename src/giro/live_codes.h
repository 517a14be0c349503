#pragma once
// The live slips' code items: the member code (spaced, plain, with the year and month), the electronic payment
// number in the OCR face and the association's giro number.
#include "giro/live_slip.h"

namespace giro {

// "고객코드" and "(고객코드)" (a row ending in them), "고객코드(년월포함)", "전자납부번호", "지로번호".
void drawCode(ItemCall &call);

// Whether the row's 내용 ends in the item text, compared in bytes of code page 949 so a double-byte character is
// never split: "  고객코드" ends in "고객코드", "(고객코드)" does not.
bool endsWithItem(const QString &content, const QString &item);

// The face the electronic payment number is set in.
QString ocrFace();

} // namespace giro
