// The endpoints of the stand-in online service, one install function per area.
#include "standin_json.h"

#include <QRandomGenerator>

namespace standin {
namespace {

// Guards the state value that is pasted unescaped into the redirect address: a '&', '%' or '#' in
// it would change that address. An empty value fails too.
bool lettersAndDigits(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
              || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
            return false;
    return true;
}

// Makes both the one-time codes and the access tokens. bounded(62) yields 0 to 61, which matches
// the 26 + 26 + 10 characters and stays clear of the terminating zero; a changed alphabet needs a
// changed bound.
QString newCode()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString code;
    for (int i = 0; i < 32; ++i)
        code += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(62)]);
    return code;
}

// Both texts are escaped before they enter the markup. The two-argument arg() fills the places in
// one pass, so a "%2" inside the title stays as it is.
Response page(const QString &title, const QString &text)
{
    const QString html = QStringLiteral("<!doctype html><html lang=\"ko\"><meta charset=\"utf-8\"><title>%1</title>"
                                        "<body><h1>%1</h1><p>%2</p></body></html>")
                             .arg(title.toHtmlEscaped(), text.toHtmlEscaped());
    return Response::text(200, html.toUtf8(), "text/html; charset=utf-8");
}

} // namespace

// Routes are stored under method and path, so two areas registering the same pair would leave the
// later one in force. Apart from that the order of these calls does not matter.
void installRoutes(Service &service)
{
    installAccountRoutes(service);
    installFileRoutes(service);
    installAddressRoutes(service);
    installSmsRoutes(service);
    installSmsResultRoutes(service);
    installSmsUploadRoutes(service);
}

// The handlers keep a reference to the service that stores them, so they see its current data at
// each request. A social sign-in runs through three steps: desktop-start files a code in
// issuedCodes, exchange trades it for a token in accessTokens, and the messaging sign-in looks
// that token up.
void installAccountRoutes(Service &s)
{
    s.route("POST", QStringLiteral("/api/auth/login"), [&s](const Request &r) {
        QJsonObject body;
        // A missing or non-string field is a malformed request (400), kept apart from credentials
        // that do not match (401).
        if (!bodyObject(r, body) || !body.value(QStringLiteral("homepageId")).isString()
            || !body.value(QStringLiteral("password")).isString())
            return message(400, QStringLiteral("잘못된 요청입니다."));
        const QString id = body.value(QStringLiteral("homepageId")).toString();
        const auto account = s.data().accounts.constFind(id);
        // An unknown id and a wrong password get the same reply. The end check must come first,
        // since the iterator cannot be read there.
        if (account == s.data().accounts.constEnd()
            || account->password != body.value(QStringLiteral("password")).toString())
            return message(401, QStringLiteral("아이디 또는 비밀번호가 맞지 않습니다."));
        return Response::json(200, jsonOf({{QStringLiteral("result"), QStringLiteral("success")},
                                           {QStringLiteral("homepageId"), id}}));
    });

    s.route("GET", QStringLiteral("/api/auth/userinfo"), [&s](const Request &r) {
        const auto account = s.data().accounts.constFind(r.queryValue(QStringLiteral("id")));
        if (account == s.data().accounts.constEnd())
            return message(404, QStringLiteral("회원 정보가 없습니다."));
        // Works on a copy, so the stored profile stays unchanged; the insert replaces a homepageId
        // the profile may already hold.
        QJsonObject profile = account->profile;
        profile.insert(QStringLiteral("homepageId"), account->homepageId);
        return Response::json(200, jsonOf(profile));
    });

    s.route("GET", QStringLiteral("/api/auth/version"), [&s](const Request &) {
        return Response::text(200, s.data().versionStamp.toUtf8());
    });

    // The browser's start page of a social sign-in: the stand-in signs the provider's linked member in at once
    // and sends the browser back to the program's loopback receiver. Only loopback ports of the receiver's
    // range are accepted, so the page cannot be used to send a code anywhere else.
    s.route("GET", QStringLiteral("/oauth/desktop-start"), [&s](const Request &r) {
        const QString provider = r.queryValue(QStringLiteral("provider"));
        const QString state = r.queryValue(QStringLiteral("state"));
        bool portOk = false;
        const int port = r.queryValue(QStringLiteral("port")).toInt(&portOk);
        // The port must be a number from 34500 to 34599, both included; a missing one parses as
        // empty text and leaves portOk false. An unknown provider or an unusable state is refused
        // before a code is issued.
        if (!s.data().oauthLinks.contains(provider) || !portOk || port < 34500 || port > 34599
            || !lettersAndDigits(state))
            return message(400, QStringLiteral("잘못된 요청입니다."));
        const QString code = newCode();
        s.data().issuedCodes.insert(code, s.data().oauthLinks.value(provider));
        const QString target = QStringLiteral("http://127.0.0.1:%1/?code=%2&state=%3").arg(port).arg(code, state);
        Response moved = page(QStringLiteral("로그인 완료"), QStringLiteral("프로그램으로 돌아갑니다."));
        // The page becomes the body of the redirect, shown by a client that does not follow
        // Location.
        moved.status = 302;
        moved.headers.append({"Location", target.toLatin1()});
        return moved;
    });

    s.route("POST", QStringLiteral("/api/auth/oauth2/exchange"), [&s](const Request &r) {
        const QString code = r.queryValue(QStringLiteral("code"));
        if (code.isEmpty() || !s.data().issuedCodes.contains(code))
            return message(401, QStringLiteral("유효하지 않은 코드입니다."));
        // take() removes the code, so it works once; a second exchange of the same code ends in
        // the 401 above.
        const QString id = s.data().issuedCodes.take(code);
        // A provider linked to an empty member id still gets a code. The exchange then succeeds
        // with a null homepageId and no token, which tells "signed in, but no member" from a bad
        // code.
        if (id.isEmpty())
            return Response::json(200, jsonOf({{QStringLiteral("homepageId"), QJsonValue(QJsonValue::Null)}}));
        // The access token signs the member in to the messaging service.
        const QString token = newCode();
        s.data().accessTokens.insert(token, id);
        return Response::json(200, jsonOf({{QStringLiteral("homepageId"), id}, {QStringLiteral("accessToken"), token}}));
    });

    s.route("GET", QStringLiteral("/Member/Agree2.asp"), [](const Request &) {
        return page(QStringLiteral("회원 가입"),
                    QStringLiteral("체험용 서버입니다. 데모 계정(아이디 demo, 비밀번호 demo1234)으로 로그인하세요."));
    });
    s.route("GET", QStringLiteral("/"), [](const Request &) {
        return page(QStringLiteral("동문회원관리 체험용 서버"), QStringLiteral("이 서버는 실제 서비스가 아닙니다."));
    });
}

// The public folders: notice files and the update stamp, served as stored (code page 949 text).
void installFileRoutes(Service &s)
{
    // One handler serves both folders. The full decoded path is the key into the stored files, so
    // nothing is read from disk and the query plays no part.
    const auto serve = [&s](const Request &r) {
        const auto file = s.data().files.constFind(r.path);
        if (file == s.data().files.constEnd())
            return Response::text(404, "not found");
        QByteArray bytes = file.value();
        // The port is known only once the service listens, so the address is filled in at each
        // request, on a copy that leaves the stored bytes with their placeholder.
        bytes.replace("{base}", s.baseAddress().toLatin1());
        return Response::text(200, bytes, "text/plain; charset=euc-kr");
    };
    // Folder routes are tried after exact ones, so "/Member/Agree2.asp" still reaches its own page
    // in the account routes.
    s.route("GET", QStringLiteral("/Member/*"), serve);
    s.route("GET", QStringLiteral("/update/*"), serve);
}

void installAddressRoutes(Service &s)
{
    s.route("POST", QStringLiteral("/api/admin/address/search"), [&s](const Request &r) {
        QJsonObject body;
        if (!bodyObject(r, body) || !body.value(QStringLiteral("query")).isString())
            return message(400, QStringLiteral("잘못된 요청입니다."));
        return Response::text(200, s.data().searchAddresses(body.value(QStringLiteral("query")).toString()));
    });

    // Delivery codes: the whole list for the program's table, and one zip code's code.
    s.route("GET", QStringLiteral("/api/auth/jbcode"), [&s](const Request &) {
        return Response::text(200, s.data().deliveryCodeList());
    });
    // The fields are checked by type as well: mailDivCd must be the string "2", since a JSON
    // number 2 reads as empty text and is refused. addr must be present as a string, but the
    // lookup goes by zip alone.
    s.route("POST", QStringLiteral("/api/admin/address/jbcode"), [&s](const Request &r) {
        QJsonObject body;
        if (!bodyObject(r, body) || !body.value(QStringLiteral("zip")).isString()
            || !body.value(QStringLiteral("addr")).isString()
            || body.value(QStringLiteral("mailDivCd")).toString() != QLatin1String("2"))
            return message(400, QStringLiteral("잘못된 요청입니다."));
        return Response::text(200, s.data().deliveryCodeOf(body.value(QStringLiteral("zip")).toString()));
    });
}

} // namespace standin
