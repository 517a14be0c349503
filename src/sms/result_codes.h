#pragma once
// The carrier's result code of a sent message, as the send results list it, and the short reason the results
// window shows for it.
#include <QString>

namespace sms {

// The reason of a result code: "" for a message without a result yet and for the two delivered codes (4100, 6600);
// the table's reason for a code it holds, compared as the whole text; "기타오류(" + the code as received + ")" for
// any other.
QString resultReason(const QString &code);

} // namespace sms
