#pragma once
// The date of advertising consent, written into the 기타메모 (메모2) of the members a message went to: only the
// ticked members of the recipient list, each once per date, in one transaction. A Null memo gets the line too.
#include <QDate>
#include <QList>
#include <QString>

namespace db { class Database; }

namespace smsconsent {

// " 광고수신동의일 : yyyy-MM-dd", the text appended to a memo.
QString consentLine(const QDate &day);
QString questionText(int members);
QString doneText(const QDate &day, int written);

// Appends the line to the memo of each member key (0 and repeated keys skipped) whose memo does not hold it yet.
// Returns how many memos were changed. Throws AppError; then nothing is changed.
int writeConsent(db::Database &member, const QList<qint64> &memberKeys, const QDate &day);

} // namespace smsconsent
