/*
 * Builds the recipient list by pulling members one at a time through the caller's row function.
 * recipientLine both formats and filters: its empty text tells collectRecipients to leave that
 * member out.
 */
#include "members/message_recipients.h"

#include "common/byte_text.h"

namespace members {

namespace {
constexpr int kNameBytes = 10;
constexpr int kNameColumn = 11;
} // namespace

QString maxRecipientsMessage()
{
    return QStringLiteral("최대 5000명까지 보낼 수 있습니다");
}

QString recipientLine(const MemberContact &member)
{
    if (!member.mobile.startsWith(QStringLiteral("01")))
        return QString();
    // A character the code page lacks stays, so the send can name it before it turns into "?".
    const QString name = LeftHKeep(member.name, kNameBytes);
    // The name is cut to 10 bytes, so the column of 11 keeps at least one space: a 6-byte name
    // gets 5.
    return name + QString(kNameColumn - LenH(name), QLatin1Char(' ')) + member.mobile;
}

Recipients collectRecipients(int selectedCount, const std::function<MemberContact(int)> &row)
{
    Recipients r;
    for (int i = 0; i < selectedCount; ++i) {
        const MemberContact member = row(i);
        const QString line = recipientLine(member);
        // Skipping before both appends keeps lines and memberKeys matched by index.
        if (line.isEmpty())
            continue;
        r.lines << line;
        r.memberKeys << member.key;
        if (r.lines.size() >= kMaxRecipients) {
            r.limitReached = true;
            break;
        }
    }
    return r;
}

} // namespace members
