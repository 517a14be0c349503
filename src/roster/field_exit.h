#pragma once
// The checks made when the user leaves a field box of the main screen: the byte limit, the hyphen before the last
// four digits of a phone number, the form of a date and the resident registration number. They never keep the
// user in the box: the box gets its tidied text and the messages are shown afterwards.
#include "roster/field_typing.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace roster {

// The phone hyphen: 02-5678901 gives 02-567-8901, 5678901 gives 567-8901, 02-5678901~3 gives 02-567-8901~3, a
// box holding only an area code and its "-" is emptied. A number typed without any "-" has its area code or mobile
// prefix split off first when a whole local number follows: 0256789012 gives 02-5678-9012.
QString phoneHyphen(const QString &text);

// The date message for the first ten characters of the text ("" when they are empty or a date of the form
// yyyy.mm.dd with any separators), naming today as the example.
QString dateMessage(const QString &text, const QDate &today);

// The resident-number message: "" for an empty text or 13 digits with their check digit; the check-digit warning
// for 13 digits whose last one disagrees (numbers issued since October 2020 carry none); "주민등록번호가 올바르지
// 않습니다" for anything else.
QString residentMessage(const QString &text);

inline const QString kTooLongMessage = QStringLiteral("길이의 범위가 넘었습니다");

// txtData_LostFocus for the box at `position` holding `text`, whose byte limit is maxBytes (0: none).
struct LeftBox {
    QString text;            // what the box holds afterwards
    QString limitMessage;    // shown first (the text was cut to the limit)
    QStringList messages;    // the date and resident-number messages, shown after the duplicate check
    bool clearsAddrFilled = false;   // a box other than the address lines was left
};
LeftBox leaveBox(int position, const QString &text, int maxBytes, const BoxFlags &flags, const QDate &today);

// Whether leaving the box looks for members that hold the same value: a marked box at 0..19 during new-member
// entry whose text differs from the one it held when it got the focus.
bool wantsSameCheck(int position, const BoxFlags &flags, bool entering, const QString &text,
                    const QString &entryText);

} // namespace roster
