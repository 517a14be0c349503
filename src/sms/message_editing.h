#pragma once
// The rules of the message box: its byte counter, the long-message flag, the 2000-byte limit, the merge-field
// button's cycle and the saved-message list's deletion. Bytes of code page 949 throughout.
#include <QString>

namespace smsedit {

inline constexpr int kShortBytes = 90;
inline constexpr int kLongBytes = 2000;

// "<bytes>/90" for a short message, "<bytes>/2000" for a long one.
QString counterText(int bytes, bool longMessage);
// A text longer than 90 bytes is a long message.
bool isLong(const QString &text);

// The text cut to the long limit: its first 2000 bytes, or 1999 when byte 2000 starts a two-byte character.
QString cutToLongLimit(const QString &text);
QString overLimitText();   // "장문문자의 경우 2000byte를 초과할 수 없습니다."

// Leaving the box: a text of exactly 91 bytes whose last character sits across the 90-byte line becomes its
// first 89 bytes; any other text stays.
QString leavingCut(const QString &text);

// The merge button: the next step of {성명란} -> {성명란}{직책} -> {성명란}{애칭} -> {직책} -> {성명란}, or
// {성명란} appended; the text unchanged when the field would take it past 2000 bytes.
QString nextMergeText(const QString &text);

// The notice of a saved long message applied.
QString longPriceNotice(int longPrice);

// After deleting the entry at `deleted` from a list that now holds `remaining` entries: the entry to make
// current (-1 for none). The following entry, or the first when the last one was deleted.
int currentAfterDelete(int deleted, int remaining);

} // namespace smsedit
