#pragma once
// The send button: whether a send may go (the provider, the registered sender number, the reservation time), the
// kind of message and its price, the run that carries it, and the consent button afterwards. The registration
// button's notice and page belong here too.
#include "sms/send_run.h"

#include <QString>

struct AppState;

namespace sms {

// Whether the sender number is registered for the account: the check goes under the program's signed-in id, or
// the messaging id while the program has none (the program's id is never changed).
struct SenderCheck {
    bool answered = false;    // the service answered the check for sure (its own "ok" true or false)
    bool registered = false;
    QString reason;           // when no answer came: why (the web client's failure)
};
SenderCheck checkSenderNumber(const AppState &state, const SmsSession &session, const QString &number);

// A press of the send button with the session's sender number. Asks the service about the sender number unless
// the own sending is switched off and Aligo is not chosen; sends nothing when the number is not registered and
// Aligo does not send, when the check got no answer, or when a reservation lies before `now`.
SendOutcome sendCommand(const AppState &state, SmsSession &session, const SendInput &in);

// The registration button: its notice and the online service's home page it opens.
QString registrationNotice();
QString registrationPage(const AppState &state);

} // namespace sms
