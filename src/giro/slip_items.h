#pragma once
// What the prepared and the live giro slips draw alike: the placeholder items, the ending test of the code and
// memo items, and the measures of the window's own texts (giro number, notices, memo lines, date of issue) and of
// the member's photo.
#include "print/primitives.h"

#include <QString>
#include <QStringList>

namespace giro {

// "[항목1]".."[항목8]", "[상호]", "[전화]", "[주소]", "[기타]", "[기타2]": the texts of the window's boxes xTxtHang(0..12).
const QStringList &placeholderItems();
// The box of a placeholder item (compared as the whole text); -1 for any other.
int placeholderIndex(const QString &content);
inline constexpr int kBusinessNamePlaceholder = 8;   // "[상호]"

// Whether the row's 내용 ends in the item text, compared in bytes of code page 949 so a double-byte character is
// never split: "  고객코드" ends in "고객코드", "(고객코드)" does not.
bool endsWithItem(const QString &content, const QString &item);

// "지로번호": the giro number right-aligned in 7, its characters 5.2 mm apart, bold, in 굴림체.
inline constexpr int kGiroNumberWidth = 7;
inline constexpr double kGiroNumberPitch = 5.2;
inline const QString kGiroNumberFace = QStringLiteral("굴림체");

// "전체알림마당": the notice lines 4 mm apart up to size 8, 5 mm at 9 and 6 mm otherwise.
double noticePitch(double size);
// "메모": the window's four memo lines, 6 mm apart.
inline constexpr int kWindowMemoLines = 4;
inline constexpr double kWindowMemoPitch = 6;
// "작성일자" is bold while its top lies above this, mm.
inline constexpr double kBoldDateBelow = 110;

// "그림": the photo stretched to 3375 x 2531 twips.
inline constexpr double kPhotoWidthMm = 3375 / print::kTwipsPerMm;
inline constexpr double kPhotoHeightMm = 2531 / print::kTwipsPerMm;

} // namespace giro
