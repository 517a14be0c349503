#pragma once
// Address lines re-divided to the printed width: line 1 at most 40 bytes of code page 949 (20 Hangul syllables),
// line 2 at most 50; the words that fit on neither go in front of 회사명, which prints as the third address line.
#include "addresses/member_batch.h"

#include <QList>
#include <QString>

namespace addresses {

struct FittedLines {
    bool change = false;   // false: the group stays as it is
    QString line1;         // each word followed by one blank
    QString line2;
    QString rest;          // the words for the front of 회사명, each followed by one blank; may be empty
};

inline constexpr int kLine1Bytes = 40;
inline constexpr int kLine2Bytes = 50;

// One group's two lines (Null as empty text). Cuts fall only on ordinary blanks; two blanks in a row make the rest
// of the text one word. Nothing is dropped: the words after the fifteenth and the words that fit on neither line
// are all in `rest`.
FittedLines fitAddressLines(const QString &line1, const QString &line2);

// 주소줄 자동조정: the company group, then the home group, of every member of listKeys (the main list, in its order).
// Writes only members that change, all in one transaction. A group whose new line or 회사명 would exceed its field
// stays unchanged and is counted in `left`. An empty list does nothing and says nothing.
BatchOutcome mnuJul(AppState &state, const QList<qint64> &listKeys);

} // namespace addresses
