#pragma once
// The messaging account's sign-in as the message window runs it: by id and password, or with the token of a
// social sign-in's code exchange. The outcome goes into the window's SmsSession; the window shows the texts.
#include "sms/messaging_client.h"
#include "sms/sms_session.h"

#include <QString>

struct AppState;

namespace smssignin {

// Which box must be filled before a request is sent, and its message; None when both hold text.
enum class Missing { None, Id, Password };
Missing missingField(const QString &id, const QString &password);
QString missingText(Missing field);

QString wrongPasswordText();      // "아이디 또는 비밀번호가 정확하지 않습니다."
QString balanceText(qint64 won);  // "##,###,##0"
QString accountPageText();

// The sender number after a sign-in: sendno.brv's first line, the file created with the mobile number's digits
// when it is missing; the digits when the line is empty.
QString senderNumberAfterSignIn(const QString &programFolder, const QString &mobile);

// Signs in by id and password. On success the session is signed in with the account's balance, mobile number,
// e-mail, provider link and sender number; on failure it is signed out with no balance (its other values stay).
// `watch`: the wait window over the request.
sms::LoginReply signInWithPassword(const AppState &state, sms::SmsSession &session, const QString &id,
                                   const QString &password, const web::Watch &watch = {});

// What the code exchange of a social sign-in answered.
struct Exchange {
    QString accessToken;
    QString name;
    QString email;
};
Exchange readExchange(const QString &reply);
// The name the signed-in panel greets: the exchange's name, else its e-mail, else the account's e-mail, else
// the account id.
QString greetingName(const Exchange &exchange, const QString &accountEmail, const QString &accountId);

// Texts of the social sign-in.
QString portFailureText();
QString cancelledText();
QString noExchangeAnswerText();
QString notLinkedText(const QString &siteShown);
QString notRegisteredText();

// Signs in with the exchange's token; on success the session holds the account id, an empty password and the
// account's values, as after a sign-in by password. On failure the session is left as it was.
sms::LoginReply signInWithToken(const AppState &state, sms::SmsSession &session, const QString &accessToken,
                                const web::Watch &watch = {});

} // namespace smssignin
