#pragma once
// The live slips' code and zip items: the member code (spaced, plain, with the year and month), the electronic
// payment number in the OCR face, the association's giro number, the member's zip spread over the print
// environment's gaps and the zip's delivery route code.
#include "giro/live_slip.h"
#include "giro/slip_items.h"

namespace giro {

// "고객코드" and "(고객코드)" (a row ending in them), "고객코드(년월포함)", "전자납부번호", "지로번호".
void drawCode(ItemCall &call);
// "우편번호", "_우편번호", "집배코드", "집배코드(자택)", "집배코드(회사)".
void drawZip(ItemCall &call);

// The text at the row's place in bold, and bold off again after it.
void boldText(RowPen &pen, const QString &text);

} // namespace giro
