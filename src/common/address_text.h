#pragma once
// Rewriting Korean postal addresses: short province and city names to their official long forms and back, and
// breaking a long address over the three address lines of a member and of printed envelopes and labels.
#include <QString>

// The official long form ("서울 " gives "서울특별시 ") when the whole text is one of the short forms, the old
// long forms of renamed provinces included ("강원도 " gives "강원특별자치도 "); otherwise the text without
// double-quote characters. The names carry their one trailing space.
QString gfJusoConv(const QString &text);

// The text with a long province or city name at its very start replaced by the short form
// ("서울특별시 중구" gives "서울 중구"); old and new long forms are both recognised.
QString gfJusoConv2(const QString &text);

// The short name of the province or metropolitan city that one word names in its long or short form ("서울특별시"
// and "서울" give "서울", "세종시" gives "세종"); empty when the word names none.
QString provinceShortName(const QString &word);

struct AddressLines {
    QString line1, line2, line3;
};

// An address over 40 bytes rewrapped: line 1 up to 45 bytes (a part in brackets moves to the start of line 2),
// lines 2 and 3 up to 49 bytes, each filled word by word. Nothing is lost: words that fit on no line are kept at
// the end of line 3, even when that makes it longer than 49 bytes.
AddressLines splitAddressLines(const QString &address);

// The same on the address boxes: line 1 in and out, lines 2 and 3 out. Callers run it with the busy flag set and
// the hourglass shown, and end both after it with EndBusyPointer (common/ui/window_helpers.h).
void SplitAddressLine(QString &line1, QString &line2, QString &line3);
