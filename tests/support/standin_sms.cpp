// The messaging endpoints of the stand-in: sign-in to a prepaid messaging account (by password or by the access
// token of a social sign-in), send, cancel, the sender-number check, the Aligo link and its balance. Nothing is
// delivered: each accepted message is kept in data().sentMessages and written to the service's record.
#include "standin_json.h"

#include "platform/codec.h"

#include <QDateTime>
#include <QJsonArray>

namespace standin {
namespace {

const QString kStamp = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kAligo = QStringLiteral("aligo");

// What one message of each kind costs at Aligo, for the counts its balance allows.
constexpr int kAligoShort = 9;
constexpr int kAligoLong = 29;
constexpr int kAligoPicture = 60;

Response refused(int status, const QString &text)
{
    return Response::json(status, jsonOf({{QStringLiteral("ok"), false}, {QStringLiteral("message"), text}}));
}

// A send or cancel the service refuses is answered 200 {"ok":false,"message":...}: the program takes a verdict on
// a send only from a success status (an error status may follow a send that went all the same), so the refusal
// and its message reach the user.
Response asSureAnswer(Response r)
{
    if (r.status >= 400 && r.status < 500)
        r.status = 200;
    return r;
}

Response badRequest() { return refused(400, QStringLiteral("잘못된 요청입니다.")); }

QString maskOf(const QString &key) { return key.isEmpty() ? QString() : key.left(4) + QString(20, QLatin1Char('*')); }

// The provider-link keys every sign-in and balance reply carries.
QJsonObject withAligoInfo(QJsonObject o, const SmsAccount &a)
{
    o.insert(QStringLiteral("aligoUserId"), a.aligoUserId);
    o.insert(QStringLiteral("provider"), a.provider);
    o.insert(QStringLiteral("dastrelStop"), a.ownSendingStopped ? QStringLiteral("Y") : QStringLiteral("N"));
    o.insert(QStringLiteral("aligoKeyMask"), maskOf(a.aligoKey));
    o.insert(QStringLiteral("aligoPoint"), a.aligoPoint);
    o.insert(QStringLiteral("smsCnt"), a.aligoPoint / kAligoShort);
    o.insert(QStringLiteral("lmsCnt"), a.aligoPoint / kAligoLong);
    o.insert(QStringLiteral("mmsCnt"), a.aligoPoint / kAligoPicture);
    o.insert(QStringLiteral("aligoError"), QString());
    return o;
}

Response signedInReply(const SmsAccount &a)
{
    return Response::json(200, jsonOf(withAligoInfo({{QStringLiteral("ok"), true},
                                                      {QStringLiteral("id"), a.accountId},
                                                      {QStringLiteral("payment"), a.balance},
                                                      {QStringLiteral("mphone"), a.mphone},
                                                      {QStringLiteral("email"), a.email}},
                                                     a)));
}

// The account a body's accountId and password name, or nullptr when they do not match one.
SmsAccount *accountOf(Data &d, const QJsonObject &body)
{
    const auto it = d.smsAccounts.find(body.value(QStringLiteral("accountId")).toString());
    if (it == d.smsAccounts.end() || !body.value(QStringLiteral("password")).isString()
        || it->password != body.value(QStringLiteral("password")).toString())
        return nullptr;
    return &it.value();
}

Response wrongPassword() { return refused(401, QStringLiteral("아이디 또는 비밀번호가 맞지 않습니다.")); }

bool allDigits(const QString &s)
{
    for (const QChar c : s)
        if (!c.isDigit())
            return false;
    return !s.isEmpty();
}

// The carrier's result of a message that was sent, by a fixed rule on the number so tests know which fail:
// a number ending in 99 is not in service, one ending in 7 reaches a switched-off phone, any other is delivered.
QString resultFor(const SentMessage &m)
{
    const bool isShort = m.msgType == 0;
    if (m.destPhone.endsWith(QLatin1String("99")))
        return isShort ? QStringLiteral("4414") : QStringLiteral("6606");
    if (m.destPhone.endsWith(QLatin1Char('7')))
        return isShort ? QStringLiteral("4401") : QStringLiteral("6604");
    return QStringLiteral("4100");
}

// Reservations whose time has come are sent: they get their result.
void settleDue(Data &d, const QDateTime &now)
{
    for (SentMessage &m : d.sentMessages)
        if (m.resultCode.isEmpty() && !m.cancelled && QDateTime::fromString(m.sendTime, kStamp) <= now)
            m.resultCode = resultFor(m);
}

// One message object of a send, checked; false with the reason when the service would refuse it.
bool readMessage(const QJsonValue &v, SentMessage &m, QString &why)
{
    const QJsonObject o = v.toObject();
    m.destPhone = o.value(QStringLiteral("destPhone")).toString();
    m.msgBody = o.value(QStringLiteral("msgBody")).toString();
    m.subject = o.value(QStringLiteral("subject")).toString();
    m.etc1 = o.value(QStringLiteral("etc1")).toString();
    m.faxFile = o.value(QStringLiteral("faxFile")).toString();
    m.sendTime = o.value(QStringLiteral("sendTime")).toString();
    const QJsonValue type = o.value(QStringLiteral("msgType"));
    m.msgType = type.isDouble() ? type.toInt(-1) : -1;
    if (!v.isObject() || !allDigits(m.destPhone) || m.destPhone.size() < 10 || m.destPhone.size() > 11) {
        why = QStringLiteral("받는 번호가 맞지 않습니다: ") + m.destPhone;
        return false;
    }
    if (m.msgType != 0 && m.msgType != 5) {
        why = QStringLiteral("메시지 종류가 맞지 않습니다.");
        return false;
    }
    const qsizetype bytes = codec::toAnsi(m.msgBody).size();
    if ((m.msgType == 0 && bytes > 90) || bytes > 2000) {
        why = QStringLiteral("메시지가 너무 깁니다: ") + m.destPhone;
        return false;
    }
    if (!m.sendTime.isEmpty() && !QDateTime::fromString(m.sendTime, kStamp).isValid()) {
        why = QStringLiteral("예약시간이 맞지 않습니다: ") + m.sendTime;
        return false;
    }
    return true;
}

QString oneLine(QString text) { return text.replace(QLatin1Char('\n'), QStringLiteral(" / ")); }

Response send(Service &s, const Request &r)
{
    QJsonObject body;
    if (!bodyObject(r, body) || !body.value(QStringLiteral("messages")).isArray()
        || !body.value(QStringLiteral("pricePerMsg")).isDouble() || !body.value(QStringLiteral("sendPhone")).isString())
        return badRequest();
    SmsAccount *a = accountOf(s.data(), body);
    if (!a)
        return wrongPassword();
    const QString sendPhone = body.value(QStringLiteral("sendPhone")).toString();
    const QString provider = body.value(QStringLiteral("provider")).toString();
    const qint64 price = body.value(QStringLiteral("pricePerMsg")).toInteger(-1);
    const QJsonArray messages = body.value(QStringLiteral("messages")).toArray();
    if (messages.isEmpty() || price <= 0 || (!provider.isEmpty() && provider != kAligo))
        return badRequest();

    const QDateTime now = QDateTime::currentDateTime();
    settleDue(s.data(), now);
    QList<SentMessage> accepted;
    for (const QJsonValue &v : messages) {
        SentMessage m;
        QString why;
        if (!readMessage(v, m, why))
            return refused(400, why);
        m.accountId = a->accountId;
        m.sendPhone = sendPhone;
        m.price = int(price);
        m.provider = provider;
        const bool reserved = !m.sendTime.isEmpty() && QDateTime::fromString(m.sendTime, kStamp) > now;
        if (!reserved)
            m.sendTime = now.toString(kStamp);
        m.requestTime = m.sendTime;
        m.resultCode = reserved ? QString() : resultFor(m);
        accepted << m;
    }

    const qint64 cost = price * accepted.size();
    if (provider == kAligo) {
        if (a->aligoUserId.isEmpty())
            return refused(400, QStringLiteral("알리고 연동이 되어 있지 않습니다."));
        if (cost > a->aligoPoint)
            return refused(400, QStringLiteral("알리고 잔액이 부족합니다."));
        a->aligoPoint -= int(cost);
    } else {
        if (a->ownSendingStopped)
            return refused(403, QStringLiteral("Dastrel 문자서비스는 당분간 제공되지 않습니다."));
        if (!a->senderNumbers.contains(sendPhone))
            return refused(400, QStringLiteral("등록되지 않은 발신번호입니다."));
        if (cost > a->balance)
            return refused(400, QStringLiteral("잔액이 부족합니다. 충전 후 이용해 주세요."));
        a->balance -= cost;
    }
    for (SentMessage &m : accepted) {
        m.key = s.data().nextMessageKey++;
        s.data().sentMessages << m;
        s.record(QStringLiteral("문자 %1 %2 %3 -> %4 [%5] %6%7: %8")
                     .arg(QString::number(m.key), provider.isEmpty() ? QStringLiteral("dastrel") : provider, sendPhone,
                          m.destPhone, QString::number(m.msgType), m.etc1,
                          m.resultCode.isEmpty() ? QStringLiteral(" 예약 ") + m.sendTime : QString(),
                          oneLine(m.msgBody)));
    }
    return Response::json(200, jsonOf({{QStringLiteral("ok"), true},
                                       {QStringLiteral("sentCount"), int(accepted.size())},
                                       {QStringLiteral("remainingBalance"),
                                        provider == kAligo ? qint64(a->aligoPoint) : a->balance}}));
}

// Kinds 1 and 3 cancel reservations not yet sent (refunded); kinds 0 and 2 delete the records of sent or
// cancelled messages. Kinds 0 and 1 are short messages, 2 and 3 long ones.
Response cancel(Service &s, const Request &r)
{
    QJsonObject body;
    if (!bodyObject(r, body) || !body.value(QStringLiteral("cmids")).isArray()
        || !body.value(QStringLiteral("kubun")).isDouble())
        return badRequest();
    SmsAccount *a = accountOf(s.data(), body);
    if (!a)
        return wrongPassword();
    const int kubun = body.value(QStringLiteral("kubun")).toInt(-1);
    if (kubun < 0 || kubun > 3)
        return badRequest();
    const int type = kubun < 2 ? 0 : 5;
    const bool pending = kubun == 1 || kubun == 3;

    settleDue(s.data(), QDateTime::currentDateTime());
    int handled = 0;
    bool aligoRefund = false;
    for (const QJsonValue &id : body.value(QStringLiteral("cmids")).toArray()) {
        const qint64 key = id.isString() ? id.toString().toLongLong() : id.toInteger();
        for (SentMessage &m : s.data().sentMessages) {
            if (m.key != key || m.accountId != a->accountId || m.msgType != type || m.deleted)
                continue;
            if (pending && m.resultCode.isEmpty() && !m.cancelled) {
                m.cancelled = true;
                aligoRefund = m.provider == kAligo;
                if (aligoRefund)
                    a->aligoPoint += m.price;
                else
                    a->balance += m.price;
                s.record(QStringLiteral("예약취소 %1 -> %2").arg(m.key).arg(m.destPhone));
                ++handled;
            } else if (!pending && (!m.resultCode.isEmpty() || m.cancelled)) {
                m.deleted = true;
                s.record(QStringLiteral("기록삭제 %1").arg(m.key));
                ++handled;
            }
        }
    }
    return Response::json(200, jsonOf({{QStringLiteral("ok"), true},
                                       {QStringLiteral("sentCount"), handled},
                                       {QStringLiteral("remainingBalance"),
                                        aligoRefund ? qint64(a->aligoPoint) : a->balance}}));
}

Response providerSave(Service &s, const Request &r)
{
    QJsonObject body;
    if (!bodyObject(r, body))
        return badRequest();
    SmsAccount *a = accountOf(s.data(), body);
    if (!a)
        return wrongPassword();
    const QString userId = body.value(QStringLiteral("aligoUserId")).toString().trimmed();
    const QString key = body.value(QStringLiteral("aligoKey")).toString().trimmed();
    if (body.value(QStringLiteral("provider")).toString() != kAligo || userId.isEmpty())
        return refused(400, QStringLiteral("알리고 아이디를 입력해 주세요."));
    if (key.size() < 8 || key.contains(QLatin1Char('*')) || key.contains(QLatin1Char(' ')))
        return refused(400, QStringLiteral("알리고 API Key가 맞지 않습니다."));
    if (a->aligoUserId.isEmpty())
        a->aligoPoint = 10000;   // a new link finds some balance at Aligo
    a->aligoUserId = userId;
    a->aligoKey = key;
    a->provider = kAligo;
    s.record(QStringLiteral("알리고 연동 %1 %2 %3").arg(a->accountId, userId, maskOf(key)));
    return Response::json(200, jsonOf({{QStringLiteral("ok"), true},
                                       {QStringLiteral("message"), QStringLiteral("알리고 연동을 저장했습니다.")},
                                       {QStringLiteral("remainingBalance"), a->aligoPoint}}));
}

} // namespace

void installSmsRoutes(Service &s)
{
    s.route("POST", QStringLiteral("/api/admin/sms/sms-login"), [&s](const Request &r) {
        QJsonObject body;
        if (!bodyObject(r, body))
            return badRequest();
        const SmsAccount *a = accountOf(s.data(), body);
        return a ? signedInReply(*a) : wrongPassword();
    });

    // The token of a social sign-in (from the code exchange) names a member of the service; the messaging
    // account linked to that member signs in.
    s.route("POST", QStringLiteral("/api/admin/sms/sms-login-token"), [&s](const Request &r) {
        QJsonObject body;
        if (!bodyObject(r, body))
            return badRequest();
        const QString token = body.value(QStringLiteral("accessToken")).toString();
        const QString member = s.data().accessTokens.value(token);
        if (!token.isEmpty() && !member.isEmpty())
            for (const SmsAccount &a : std::as_const(s.data().smsAccounts))
                if (a.homepageId == member)
                    return signedInReply(a);
        return refused(401, QStringLiteral("문자 서비스에 가입되지 않은 계정입니다."));
    });

    s.route("POST", QStringLiteral("/api/admin/sms/send"), [&s](const Request &r) { return asSureAnswer(send(s, r)); });
    s.route("POST", QStringLiteral("/api/admin/sms/cancel"), [&s](const Request &r) { return asSureAnswer(cancel(s, r)); });

    // Whether a sender number is registered for the account, named by its messaging id or by the member id the
    // program signed in with.
    s.route("GET", QStringLiteral("/api/admin/sms/telno-check"), [&s](const Request &r) {
        const QString id = r.queryValue(QStringLiteral("id"));
        const QString telno = r.queryValue(QStringLiteral("telno"));
        bool registered = false;
        for (const SmsAccount &a : std::as_const(s.data().smsAccounts))
            if (!id.isEmpty() && (a.accountId == id || a.homepageId == id))
                registered = registered || a.senderNumbers.contains(telno);
        return Response::json(200, jsonOf({{QStringLiteral("ok"), registered}}));
    });

    s.route("POST", QStringLiteral("/api/admin/sms/provider-save"), [&s](const Request &r) { return providerSave(s, r); });

    s.route("POST", QStringLiteral("/api/admin/sms/aligo-remain"), [&s](const Request &r) {
        QJsonObject body;
        if (!bodyObject(r, body))
            return badRequest();
        const SmsAccount *a = accountOf(s.data(), body);
        if (!a)
            return wrongPassword();
        if (a->aligoUserId.isEmpty())
            return refused(400, QStringLiteral("알리고 연동이 되어 있지 않습니다."));
        return Response::json(200, jsonOf(withAligoInfo({{QStringLiteral("ok"), true}}, *a)));
    });
}

} // namespace standin
