#pragma once
// A number cell's text as a workbook's number format shows it, for the formats members' sheets use: General,
// text ("@"), digits with thousands separators and fixed decimals ("#,##0", "0.00", "0%"), digits with literals
// ("000-000", "0\"원\""), sections for negative and zero, and dates and times ("yyyy-mm-dd", "yyyy.mm.dd",
// "yyyy\"년\" m\"월\" d\"일\"", "hh:mm:ss"). Colours, conditions and fill characters are left out of the text.
#include <QString>

namespace sheet {

// The format code of one of the workbook's built-in formats (by number, as an .xlsx names them), as a Korean
// office program shows it; the empty text for General or a number it does not know.
QString builtInFormat(int id);

// True when the format shows a day or a time rather than a number.
bool isDateFormat(const QString &code);

// The value as the format shows it. A day number is counted as the workbook's 1900 date system counts them, or
// from 1904-01-01 as day 0 when the workbook says it uses the 1904 system (as Excel for the Mac once did).
QString formatNumber(double value, const QString &code, bool date1904 = false);

// A number as General shows it: whole numbers without decimals, any other in plain decimal.
QString generalText(double value);

} // namespace sheet
