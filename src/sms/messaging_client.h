#pragma once
// The messaging requests of the online service: sign-in to the prepaid messaging account, sending a batch,
// cancelling sent messages, the sender-number check, the Aligo link and its balance. Every call is synchronous
// (the web client's local event loop) and returns what happened as plain values; the caller shows the texts.
//
// Bodies are JSON objects written key by key in the service's order. An answer says for sure how a request went
// only when its status is 2xx and its body is one whole JSON object (JsonIsWholeObject: nothing after it, no key
// twice) whose own "ok" is true (the bare value or the string "true": success) or false (a refusal); a nested
// "ok" or one in text that is not such an object never counts, and every key of a reply is read from its own
// object only. A request whose body carries a sign-in secret (the password, a social sign-in's token, the Aligo
// key) is sent only where login::mayCarryPassword allows it; elsewhere nothing is sent and `failure` is the main
// sign-in's refusal.
//
// The calls the user waits on take a watch (web::Watch): the window's wait window with 취소, and the longest
// silence (60 s); the time-outs below bound each whole call. A send that timed out may still have been carried
// out: it is never sent again here.
//
// A send or cancel whose answer says nothing sure (an error status, an error page, JSON cut off or followed by
// text, an array, nesting too deep, a repeated key) may have been carried out all the same: it gets the no-reply
// text, which sends the user to the results first, never the refusal's. The Aligo link shows the "message" of
// any answer that is one whole JSON object, whatever its status.
#include "common/web_client.h"
#include "sms/sms_session.h"

#include <QString>
#include <QStringList>

struct AppState;

namespace sms {

// The time-outs of the requests, in milliseconds.
inline constexpr int kRequestTimeoutMs = 8000;
inline constexpr int kSendTimeoutMs = 300000;

// The outcome of a request.
struct Reply {
    bool answered = false;   // an answer came (any status)
    bool ok = false;         // the answer said "ok": true (surely)
    bool settled = false;    // the answer says for sure how the request went: ok, or surely refused
    int status = 0;          // its HTTP status (0 without an answer)
    QString body;            // its text
    QString failure;         // when !ok: the text to show the user (empty for calls that report only by result)
    QString reason;          // when !answered: why (the web client's failure, for web::failureText)
    bool unsafeAddress = false;   // not sent: the service's address may not carry the password
};

struct LoginReply : Reply {
    QString id;              // SmsLoginToken: the account id under "id"
    qint64 payment = 0;      // the account's balance in won under "payment"
    QString mphone;
    QString email;
};

struct CountReply : Reply {
    int sentCount = 0;           // "sentCount"
    int remainingBalance = 0;    // "remainingBalance"
};

// Sign-in by id and password; on success the provider link is read from the same reply.
LoginReply SmsLogin(const AppState &state, const QString &accountId, const QString &password, ProviderLink &link,
                    const web::Watch &watch = {});
// Sign-in with a social sign-in's access token; on success also the account id. The token is a secret as the
// password is: refused (unsafeAddress) where the password would be.
LoginReply SmsLoginToken(const AppState &state, const QString &accessToken, ProviderLink &link,
                         const web::Watch &watch = {});

// Sends the messages (a JSON array of JsonMsg objects); provider "aligo" or "" for the service's own sending.
// On failure `failure` holds the text of the warning titled "문자발송": the service's message of a sure refusal,
// else the no-reply text that sends the user to the results window first (with why, when the answer was an error
// status or could not be read). A send that timed out or that the user gave up on may have been carried out all
// the same: its failure is sendUnknownText(), with the reason. A reservation is a send.
CountReply SmsSend(const AppState &state, const QString &accountId, const QString &password,
                   const QString &sendPhone, int pricePerMsg, const QString &messages, const QString &provider,
                   const web::Watch &watch = {});

// Cancels sent messages (cmids: a JSON array of message ids); on failure `failure` holds the text of the warning
// titled "취소": the service's message of a sure refusal (or the start of its answer), else the no-reply text.
CountReply SmsCancel(const AppState &state, const QString &accountId, const QString &password, int kubun,
                     int pricePerMsg, const QString &cmids, const web::Watch &watch = {});

// Whether the sender number is registered for the account; `settled` tells a sure "no" apart from no answer or
// an answer that says nothing sure.
Reply TelnoOk(const AppState &state, const QString &id, const QString &telno);

// Links Aligo. `failure` (and on success the service's message in `body`) as the caller shows it; on success the
// link takes the user id, the masked key (first 4 characters and 20 "*"), the balance, and no error.
Reply SmsAligoSave(const AppState &state, const QString &accountId, const QString &password,
                   const QString &aligoUserId, const QString &aligoKey, ProviderLink &link, QString &message);

// Reads the Aligo balance into the link.
Reply SmsAligoRemain(const AppState &state, const QString &accountId, const QString &password, ProviderLink &link);

// Copies the provider-link keys of a reply into the link; a missing key gives "", 0 or no.
void ReadAligoInfo(const QString &reply, ProviderLink &link);

// One message object: {"destPhone":..,"msgBody":..,"subject":..,"etc1":..,"msgType":n,"faxFile":..,"sendTime":..}.
// The arguments come phone, text, label, subject as the callers have always passed them.
QString JsonMsg(const QString &destPhone, const QString &msgBody, const QString &etc1, const QString &subject,
                int msgType, const QString &faxFile, const QString &sendTime);
// "[" + objects joined by "," + "]".
QString JsonMessages(const QStringList &objects);

// A query value percent-encoded as UTF-8.
QString ApiUrlEnc(const QString &text);

// The element at index, or "" when the index lies outside the list.
QString SafeArrayItem(const QStringList &items, int index);

// A number of a reply by the leading-number rule, rounded half to even to a 32-bit whole number ("12.5" is 12).
int replyNumber(const QString &reply, const QString &key);

// The texts shown when no answer came: the general one, and those of a send and a cancel. Each is shown through
// web::failureText with the reply's reason, so a time-out, a reply too large or a refused redirect says so.
QString networkFailureText();
QString sendNoReplyText();
QString sendUnknownText();
QString cancelNoReplyText(const QString &supportPhone);

} // namespace sms
