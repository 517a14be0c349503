/*
 * Holds the requests, addresses, reply parsing and message texts for logging in to an account, by
 * password or through a social provider. TryLoginStatus reduces a password attempt to an HTTP
 * status, with 0 when there is none, and isWrongPassword and noAnswerText interpret that number.
 * The social path has an address to start at, an address that exchanges a code, and exchangedId to
 * take the account id from the reply. GetUserInfo then makes an id the current one and loads its
 * profile into the shared AppState.
 */
#include "shell/account_login.h"

#include "common/app_state.h"
#include "common/json_text.h"
#include "common/web_client.h"
#include "platform/db/table_def.h"
#include "shell/loopback_receiver.h"

#include <QHostAddress>
#include <QUrl>

namespace login {

QString loginBody(const QString &id, const QString &password)
{
    // The JSON is joined by hand, so both values must pass through pfJsonEsc; a raw quote in a
    // password would end the string early.
    return QStringLiteral("{\"homepageId\":\"") + pfJsonEsc(id) + QStringLiteral("\",\"password\":\"")
        + pfJsonEsc(password) + QStringLiteral("\"}");
}

bool mayCarryPassword(const QString &base)
{
    const QUrl url(base.trimmed());
    const QString scheme = url.scheme().toLower();
    // https is accepted for any host, and http only for this computer. An empty address or one
    // without a scheme matches neither and is refused.
    if (scheme == QLatin1String("https"))
        return true;
    // QHostAddress reads only numeric addresses and does not resolve names, so localhost needs its
    // own comparison.
    const QHostAddress host(url.host());
    return scheme == QLatin1String("http")
        && (host.isLoopback() || url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0);
}

QString insecureServiceText()
{
    return QStringLiteral("로그인 서버 주소가 보안 연결(https)이 아니어서 비밀번호를 보낼 수 없습니다.\n\n"
                          "설정의 서버 주소(service.txt)를 확인해 주십시요.");
}

QString insecureSocialText()
{
    return QStringLiteral("로그인 서버 주소가 보안 연결(https)이 아니어서 소셜 로그인을 할 수 없습니다.\n\n"
                          "설정의 서버 주소(service.txt)를 확인해 주십시요.");
}

int TryLoginStatus(const AppState &state, const QString &id, const QString &password, QString *failure)
{
    // Checked before the body is built, so a refused address sends nothing. The caller sees the
    // same 0 as for a failed connection, and only the failure text tells them apart.
    if (!mayCarryPassword(state.serviceBase)) {
        if (failure)
            *failure = insecureServiceText();
        return 0;
    }
    int status = 0;
    QString reply;
    if (!HttpSend(QStringLiteral("POST"), web::serviceAddress(state.serviceBase, QStringLiteral("/api/auth/login")),
                  loginBody(id, password), QStringLiteral("Content-Type"), QStringLiteral("application/json"),
                  web::kDefaultTimeoutMs, status, reply, web::kDefaultMaxReplyBytes, failure))
        return 0;
    // The reply's body is not used; the status alone goes back to the caller.
    return status;
}

bool isWrongPassword(int status, bool refuseStart)
{
    // A 0 or a 500 is not a wrong password unless refuseStart is set, so a connection or server
    // failure can be told apart from a rejected login.
    return status == 400 || status == 401 || status == 403 || refuseStart;
}

AppState::AccountProfile parseProfile(const QString &reply)
{
    AppState::AccountProfile p;
    p.kwanhan = JsonValue(reply, QStringLiteral("kwanhan"));
    p.lgId = JsonValue(reply, QStringLiteral("lgId"));
    bool ok = false;
    const double brevold = JsonValue(reply, QStringLiteral("lgBrevold")).trimmed().toDouble(&ok);
    // The range is tested before narrowing to 16 bits, so a large number cannot wrap. "12.6"
    // becomes 13, while "40000" and text that is no number become 0.
    p.lgBrevold = ok && brevold >= -32768 && brevold <= 32767 ? qint16(qRound(brevold)) : 0;
    p.fax = JsonValue(reply, QStringLiteral("fax"));
    // Only the first eight characters are kept.
    p.serviceId = JsonValue(reply, QStringLiteral("serviceId")).left(8);
    p.ravoNo = JsonValue(reply, QStringLiteral("ravoNo"));
    p.company = JsonValue(reply, QStringLiteral("company"));
    return p;
}

bool acceptableAccountId(const QString &id)
{
    // The id names the per-account tables, so it must be a name the database layer can quote.
    return !db::holdsControlCharacter(id);
}

QString badAccountIdText()
{
    return QStringLiteral("아이디에 쓸 수 없는 문자(제어 문자)가 들어 있어 로그인할 수 없습니다.\n\n"
                          "아이디를 확인한 뒤 다시 시도해 주십시요.");
}

bool GetUserInfo(AppState &state, const QString &id)
{
    // Tested first, so a refused id leaves both the login id and the profile in the state as they
    // were.
    if (!acceptableAccountId(id))
        return false;
    state.gsLoginId = id;
    const QString reply = HttpGet(web::serviceAddress(state.serviceBase, QStringLiteral("/api/auth/userinfo?id="))
                                  + UrlEncU8(id));
    // An empty reply keeps the earlier profile, and the result is still true: it says that the id
    // was accepted, not that a profile was loaded.
    if (!reply.isEmpty())
        state.profile = parseProfile(reply);
    return true;
}

QString socialPlaceholder(const QString &provider)
{
    return oauth::OAuthProvKo(provider) + QStringLiteral(" 로그인 회원");
}

QString desktopStartAddress(const QString &base, const QString &provider, int port, const QString &state)
{
    // The provider and state are joined as they are, unlike the code in exchangeAddress, so the
    // caller must pass text that needs no URL encoding.
    return web::serviceAddress(base, QStringLiteral("/oauth/desktop-start?provider=")) + provider
        + QStringLiteral("&port=") + QString::number(port) + QStringLiteral("&state=") + state;
}

QString exchangeAddress(const QString &base, const QString &code)
{
    return web::serviceAddress(base, QStringLiteral("/api/auth/oauth2/exchange?code=")) + UrlEncU8(code);
}

// Trimmed, so an id of blanks alone comes out empty.
QString exchangedId(const QString &reply) { return JsonValue(reply, QStringLiteral("homepageId")).trimmed(); }

QString wrongPasswordText()
{
    return QStringLiteral("아이디 또는 비밀번호가 맞지 않습니다.\n\n"
                          "※ 아이디와 비밀번호는 홈페이지 로그인 아이디/비밀번호와 같습니다.");
}

QString noAnswerText(int status, const QString &failure)
{
    // Status 0 is what TryLoginStatus returns without an answer, so only this case uses the
    // failure text. Any other status, such as 500, is shown by its number.
    if (status == 0)
        return web::failureText(
            QStringLiteral("로그인 서버에 연결할 수 없습니다.\n\n인터넷 연결을 확인한 뒤 다시 시도해 주십시요."), failure);
    return QStringLiteral("로그인 서버가 요청을 처리하지 못했습니다. (응답 ") + QString::number(status)
        + QStringLiteral(")\n\n잠시 후 다시 시도해 주십시요.");
}

QString errorText(int number, const QString &description, const QString &source)
{
    return QStringLiteral("로그인 처리 중 오류가 발생했습니다.\n\n오류번호: ") + QString::number(number)
        + QLatin1Char('\n') + description + QStringLiteral("\n위치: ") + source
        + QStringLiteral("\n\n이 화면을 캡처하여 본사로 알려주시기 바랍니다.");
}

QString socialPlaceholderText(const QString &provider)
{
    // The name is looked up once because the sentence uses it twice, for the kind of member and
    // for the button to press.
    const QString ko = oauth::OAuthProvKo(provider);
    return ko + QStringLiteral(" 로그인 회원입니다.\n아래 ") + ko + QStringLiteral(" 로그인 버튼을 눌러주세요.");
}

} // namespace login
