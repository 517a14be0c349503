#pragma once
// The text of a message send, worked out before the request: the recipient lines of the message window, the merge
// fields filled, the text cut to the kind's byte limit (bytes of code page 949, never half a character), the long
// messages' subject. Pure: the window hands in its texts and the clock's time.
#include "sms/recipient_lines.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace sms {

// What a send carries: a short message (90 bytes, type 0) or a long one (2000 bytes, type 5, with a subject),
// picture messages included.
enum class MessageKind { Short, Long };
int byteLimit(MessageKind kind);
int messageType(MessageKind kind);

// A line of the recipient list: the name column of 11 bytes ("추가" for a line added by hand), then the number.
struct Recipient {
    QString name;      // the name column without its blanks
    QString number;    // the digits of the number field (what is sent when it is sendable)
    QString field;     // the number field as the line holds it
    smsrecipients::NumberFault fault = smsrecipients::NumberFault::Empty;
    bool byHand() const { return name == u"추가"; }
    // Only a whole field that is a mobile number (smsrecipients::mobileNumber) is sent to.
    bool sendable() const { return fault == smsrecipients::NumberFault::None; }
};
Recipient recipientOf(const QString &line);

// The text once for all recipients: trimmed, {성명란}/{애칭}/{직책} turned into the markers a recipient's text
// fills, {시간} the time "HH:mm" and {월분} the month "MM월분" at `now`.
QString preparedText(const QString &text, const QDateTime &now);
// One recipient's text: the markers filled (the name for a member's line; nothing for a line added by hand, whose
// name is unknown; the nickname and title are never known), then cut to the kind's limit, one byte less when the
// byte at the limit starts a two-byte character. Apostrophes stay: the text is data.
QString recipientText(const QString &prepared, const Recipient &to, MessageKind kind);

// recipientText for many recipients of one prepared text: the text is cut at its name markers once, so each
// recipient's text is a single join.
class MergeText {
public:
    explicit MergeText(const QString &prepared);
    QString textFor(const Recipient &to, MessageKind kind) const;
    // The recipient's text before the cut.
    QString merged(const Recipient &to) const;

private:
    QStringList parts_;   // the text between the name markers, the nickname and title markers removed
};

// A long message's subject: its first 39 bytes (a two-byte character cut at the 39th byte becomes a blank).
QString subjectOf(const QString &text);

// The reservation time as the service takes it: "yyyy-MM-dd HH:mm:ss".
QString reservationText(const QDateTime &at);
// What the list calls a recipient: the name, with "(예)" for a reserved message.
QString labelOf(const Recipient &to, bool reserved);

} // namespace sms
