#pragma once
// Password and social sign-in against the online service: the requests, the verdicts and the account profile.
#include <QString>

#include "common/app_state.h"

namespace login {

// {"homepageId":"...","password":"..."}: valid JSON for any id and password (quotes, backslashes and control
// characters escaped).
QString loginBody(const QString &id, const QString &password);

// A password goes only over an encrypted connection, or to a service on this computer (the stand-in).
// The same rule for every sign-in secret: the password, a social sign-in's code and token, an API key.
bool mayCarryPassword(const QString &base);
QString insecureServiceText();
// The social sign-in's refusal on such an address.
QString insecureSocialText();

// The HTTP status of the sign-in request, 0 when no answer arrived (`failure`, when given, then says why). Where
// the password may not go (mayCarryPassword) nothing is sent: 0, and `failure` is insecureServiceText().
int TryLoginStatus(const AppState &state, const QString &id, const QString &password, QString *failure = nullptr);

// A refused sign-in: the service said the id or password is wrong (400, 401, 403), or the refuse-start flag
// makes every failure read so.
bool isWrongPassword(int status, bool refuseStart);

AppState::AccountProfile parseProfile(const QString &reply);
// An account id names the per-account files and tables: one holding a control character (a NUL in the service's
// answer, a pasted tab or line break) is not taken.
bool acceptableAccountId(const QString &id);
QString badAccountIdText();
// Sets gsLoginId and reads the profile; an empty reply leaves the profile as it was. An id that is not
// acceptable changes nothing and asks nothing: false.
bool GetUserInfo(AppState &state, const QString &id);

// The placeholder the id box shows for a remembered social sign-in (구글 로그인 회원 ...).
QString socialPlaceholder(const QString &provider);

// Social sign-in addresses: the browser's start page, and the exchange of the code (percent-encoded).
QString desktopStartAddress(const QString &base, const QString &provider, int port, const QString &state);
QString exchangeAddress(const QString &base, const QString &code);
// The account id of an exchange reply; empty when the social account is linked to none.
QString exchangedId(const QString &reply);

// Texts of the sign-in window's messages. A sign-in that got no answer (status 0) tells the reason of `failure`
// (web::failureText).
QString wrongPasswordText();
QString noAnswerText(int status, const QString &failure = QString());
QString errorText(int number, const QString &description, const QString &source);
QString socialPlaceholderText(const QString &provider);

} // namespace login
