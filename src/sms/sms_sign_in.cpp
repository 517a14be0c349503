/*
 * Runs the two ways of signing in to the messaging account and supplies the texts around them.
 * Both send their request, treat an AppError as a refused sign-in and, on success, write the
 * account into the session and finish in signedIn, which copies the reply's values and settles the
 * sender number. They differ on failure: the password way signs the session out, the token way
 * leaves it alone.
 */
#include "sms/sms_sign_in.h"

#include "common/app_state.h"
#include "common/json_text.h"
#include "common/text_helpers.h"
#include "platform/vb.h"
#include "sms/message_files.h"

namespace smssignin {
namespace {

void signedIn(const AppState &state, sms::SmsSession &session, const sms::LoginReply &reply)
{
    session.signedIn = true;
    session.balance = reply.payment;
    session.mphone = reply.mphone;
    session.email = reply.email;
    session.senderNumber = senderNumberAfterSignIn(state.gsAppPath, reply.mphone);
}

} // namespace

// The id is asked for first when both are empty. Blanks count as text here, since nothing is
// trimmed.
Missing missingField(const QString &id, const QString &password)
{
    if (id.isEmpty())
        return Missing::Id;
    return password.isEmpty() ? Missing::Password : Missing::None;
}

QString missingText(Missing field)
{
    switch (field) {
    case Missing::Id: return QStringLiteral("아이디를 입력하세요");
    case Missing::Password: return QStringLiteral("비밀번호를 입력하세요");
    case Missing::None: break;
    }
    return QString();
}

QString wrongPasswordText() { return QStringLiteral("아이디 또는 비밀번호가 정확하지 않습니다."); }

// The commas group thousands and the last 0 keeps a digit for an empty balance: 1234567 gives
// "1,234,567" and 0 gives "0".
QString balanceText(qint64 won) { return vb::Format(won, QStringLiteral("##,###,##0")); }

QString accountPageText()
{
    return QStringLiteral("Dastrel 홈페이지에 접속됩니다. 로그인 후 회원정보를 변경하세요!!!");
}

QString senderNumberAfterSignIn(const QString &programFolder, const QString &mobile)
{
    const QString digits = Su(mobile);
    // Written only when the file is missing, so a sender number the user has stored survives later
    // sign-ins with a different mobile number.
    if (!smsfiles::senderNumberFileExists(programFolder)) {
        try {
            smsfiles::writeSenderNumber(programFolder, digits);
        } catch (const AppError &) {
            // Without the file the number still serves this opening; the close writes it again.
        }
    }
    const QString line = smsfiles::readSenderNumber(programFolder);
    return line.isEmpty() ? digits : line;
}

sms::LoginReply signInWithPassword(const AppState &state, sms::SmsSession &session, const QString &id,
                                   const QString &password, const web::Watch &watch)
{
    sms::LoginReply reply;
    try {
        reply = sms::SmsLogin(state, id, password, session.link, watch);
    } catch (const AppError &) {
        reply = sms::LoginReply();   // a request that broke counts as a refused sign-in
    }
    // The id is kept even when the sign-in is refused, but the password only after success.
    // Clearing signedIn below is what makes sendRun refuse until a sign-in succeeds.
    session.accountId = id;
    if (!reply.ok) {
        session.signedIn = false;
        session.balance = 0;
        return reply;
    }
    session.password = password;
    session.socialSignIn = false;
    signedIn(state, session, reply);
    return reply;
}

Exchange readExchange(const QString &reply)
{
    return {JsonValue(reply, QStringLiteral("accessToken")), JsonValue(reply, QStringLiteral("name")),
            JsonValue(reply, QStringLiteral("email"))};
}

QString greetingName(const Exchange &exchange, const QString &accountEmail, const QString &accountId)
{
    for (const QString &name : {exchange.name, exchange.email, accountEmail})
        if (!name.isEmpty())
            return name;
    return accountId;
}

QString portFailureText() { return QStringLiteral("소셜 로그인 준비에 실패했습니다. (로컬 포트 열기 실패)"); }
QString cancelledText() { return QStringLiteral("소셜 로그인이 취소되었거나 시간이 초과되었습니다."); }
QString noExchangeAnswerText() { return QStringLiteral("인증 서버 응답이 없습니다. 잠시 후 다시 시도해주세요."); }

QString notLinkedText(const QString &siteShown)
{
    return QStringLiteral("소셜 계정에 연결된 회원 정보가 없습니다.\n홈페이지(") + siteShown
        + QStringLiteral(")에서 회원가입/연동을 먼저 완료해주세요.");
}

QString notRegisteredText()
{
    return QStringLiteral("문자 서비스에 가입되지 않은 계정이거나 로그인에 실패했습니다.");
}

sms::LoginReply signInWithToken(const AppState &state, sms::SmsSession &session, const QString &accessToken,
                                const web::Watch &watch)
{
    // The request fills this copy, so a refused or broken attempt cannot leave a half-changed
    // provider link in the session; it is taken over only after reply.ok.
    sms::ProviderLink link = session.link;
    sms::LoginReply reply;
    try {
        reply = sms::SmsLoginToken(state, accessToken, link, watch);
    } catch (const AppError &) {
        return sms::LoginReply();
    }
    if (!reply.ok)
        return reply;
    session.link = link;
    session.accountId = reply.id;
    // Otherwise the password of an earlier sign-in would stay beside the new account's id, and
    // sendRun passes both to the service.
    session.password.clear();
    session.socialSignIn = true;
    signedIn(state, session, reply);
    return reply;
}

} // namespace smssignin
