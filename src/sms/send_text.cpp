#include "sms/send_text.h"

#include "common/byte_text.h"
#include "common/text_helpers.h"

namespace sms {

namespace {

constexpr int kNameBytes = 11;
constexpr int kSubjectBytes = 39;

const QString kNameMarker = QStringLiteral("[수신2]");
const QString kNicknameMarker = QStringLiteral("[애칭]");
const QString kTitleMarker = QStringLiteral("[직책]");

} // namespace

int byteLimit(MessageKind kind) { return kind == MessageKind::Short ? 90 : 2000; }
int messageType(MessageKind kind) { return kind == MessageKind::Short ? 0 : 5; }

Recipient recipientOf(const QString &line)
{
    const QString field = smsrecipients::numberField(line);
    const smsrecipients::MobileNumber number = smsrecipients::mobileNumber(field);
    return {LeftHKeep(line, kNameBytes).trimmed(), number.digits, field, number.fault};
}

QString preparedText(const QString &text, const QDateTime &now)
{
    QString t = text.trimmed();
    t.replace(QStringLiteral("{성명란}"), kNameMarker);
    t.replace(QStringLiteral("{애칭}"), kNicknameMarker);
    t.replace(QStringLiteral("{직책}"), kTitleMarker);
    t.replace(QStringLiteral("{시간}"), now.toString(QStringLiteral("HH:mm")));
    t.replace(QStringLiteral("{월분}"), now.toString(QStringLiteral("MM")) + QStringLiteral("월분"));
    return t;
}

QString recipientText(const QString &prepared, const Recipient &to, MessageKind kind)
{
    return MergeText(prepared).textFor(to, kind);
}

MergeText::MergeText(const QString &prepared)
{
    QString t = prepared;
    t.remove(kNicknameMarker);
    t.remove(kTitleMarker);
    parts_ = t.split(kNameMarker);
}

QString MergeText::merged(const Recipient &to) const { return parts_.join(to.byHand() ? QString() : to.name); }

QString MergeText::textFor(const Recipient &to, MessageKind kind) const
{
    QString t = merged(to);
    const int limit = byteLimit(kind);
    // No character takes more than two bytes, so a short text needs no count. A character the code page lacks
    // counts as the "?" it becomes at the service, and stays for the service to turn.
    if (t.size() * 2 > limit && LenH(t) > limit)
        t = LeftHKeep(t, WhatByte(t, limit) == 1 ? limit - 1 : limit);
    return t;
}

// The cut walks only the characters before it: the rest of a long text is not converted.
QString subjectOf(const QString &text) { return LeftHKeep(text, kSubjectBytes); }

QString reservationText(const QDateTime &at) { return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QString labelOf(const Recipient &to, bool reserved) { return reserved ? to.name + QStringLiteral("(예)") : to.name; }

} // namespace sms
