#pragma once
// The recipients of a text message sent from the main screen: the selected members whose mobile number begins
// with "01", one line each (an 11-byte name column, then the number as stored), at most 5000.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace members {

constexpr int kMaxRecipients = 5000;
QString maxRecipientsMessage();   // "최대 5000명까지 보낼 수 있습니다"

struct MemberContact {
    QString name;     // 성명
    QString mobile;   // 전화5
    qint64 key = 0;   // codeman: the message window moves the main screen to this member when its line is clicked
};

// The recipient line of one member, or an empty text when the member has no usable mobile number.
QString recipientLine(const MemberContact &member);

struct Recipients {
    QStringList lines;
    QList<qint64> memberKeys;    // the member of each line, in the same order
    bool limitReached = false;   // the walk stopped at kMaxRecipients lines (the caller shows the message)
};

// Walks the selection in its order (row(i) reads the i-th selected member) and stops as soon as the list holds
// kMaxRecipients lines: the rows after that are not read.
Recipients collectRecipients(int selectedCount, const std::function<MemberContact(int)> &row);

} // namespace members
