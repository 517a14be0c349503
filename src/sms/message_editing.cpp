/*
 * Pure text and index rules for the message box: the functions work from their arguments alone and
 * keep nothing between calls, with lengths measured in bytes through LenH, LeftH and WhatByte.
 */
#include "sms/message_editing.h"

#include "common/byte_text.h"

#include <array>
#include <utility>

namespace smsedit {

QString counterText(int bytes, bool longMessage)
{
    return QString::number(bytes) + (longMessage ? QStringLiteral("/2000") : QStringLiteral("/90"));
}

bool isLong(const QString &text) { return LenH(text) > kShortBytes; }

QString cutToLongLimit(const QString &text)
{
    if (LenH(text) <= kLongBytes)
        return text;
    return LeftH(text, WhatByte(text, kLongBytes) == 1 ? kLongBytes - 1 : kLongBytes);
}

QString overLimitText() { return QStringLiteral("장문문자의 경우 2000byte를 초과할 수 없습니다."); }

QString leavingCut(const QString &text)
{
    // 89 bytes plus a two-byte character make 91, so dropping that character brings the text back
    // to a short message.
    if (LenH(text) == kShortBytes + 1 && WhatByte(text, kShortBytes) == 1)
        return LeftH(text, kShortBytes - 1);
    return text;
}

QString nextMergeText(const QString &text)
{
    const QString name = QStringLiteral("{성명란}");
    if (LenH(text + name) > kLongBytes)
        return text;
    // The first match wins, so the pairs must stand before the single fields: with {성명란} tested
    // first, "{성명란}{직책}" would grow to "{성명란}{직책}{직책}".
    static const std::array<std::pair<const char16_t *, const char16_t *>, 4> rules{{
        {u"{성명란}{직책}", u"{성명란}{애칭}"},
        {u"{성명란}{애칭}", u"{직책}"},
        {u"{직책}", u"{성명란}"},
        {u"{성명란}", u"{성명란}{직책}"},
    }};
    for (const auto &[from, to] : rules) {
        const QString pattern = QString::fromUtf16(from);
        if (text.contains(pattern)) {
            QString out = text;
            return out.replace(pattern, QString::fromUtf16(to));
        }
    }
    return text + name;
}

QString longPriceNotice(int longPrice)
{
    return QStringLiteral("90byte를 초과하는 장문문자(LMS)서비스 요금은 건당 ") + QString::number(longPrice)
        + QStringLiteral("원입니다.");
}

int currentAfterDelete(int deleted, int remaining)
{
    if (remaining <= 0)
        return -1;
    // With 3 entries left, deleting index 1 gives 1, the entry that moved up; deleting index 3
    // gives 0.
    return deleted >= remaining ? 0 : deleted;
}

} // namespace smsedit
