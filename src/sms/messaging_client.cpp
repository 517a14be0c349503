#include "sms/messaging_client.h"

#include "common/app_state.h"
#include "common/json_text.h"
#include "common/logged_call.h"
#include "common/web_client.h"
#include "platform/vb.h"
#include "shell/account_login.h"
#include "sms/sms_settings.h"

namespace sms {
namespace {

const QString kSource = QStringLiteral("Api");

// A reply's own keys only: a key of a nested object ({"error":{"ok":true}}) or text in an error page says
// nothing about this request.
QString field(const QString &reply, const QString &key) { return JsonTopValue(reply, key); }

// One request to a path of the online service. Any status is an answer; only a failed connection, a time-out or
// the user's cancel is none. `limitMs` bounds the whole call; the watch's silence ends it sooner.
Reply request(const AppState &state, const QString &method, const QString &path, const QString &body, int limitMs,
              const web::Watch &watch)
{
    Reply r;
    QString reply;
    int status = 0;
    r.answered = web::HttpSendWatched(method, web::serviceAddress(state.serviceBase, path), body,
                                      method == QLatin1String("POST") ? QStringLiteral("Content-Type") : QString(),
                                      QStringLiteral("application/json"), limitMs, watch, status, reply,
                                      web::kDefaultMaxReplyBytes, &r.reason);
    r.status = status;
    r.body = reply;
    // Only a success status with one whole JSON object whose own "ok" is true or false says how the request went;
    // anything else (an error status, a page, text cut off or trailing, a repeated key) may follow a request the
    // service carried out all the same.
    const JsonOk verdict = r.answered && status >= 200 && status < 300 ? JsonOkOf(reply) : JsonOk::Unreadable;
    r.settled = verdict != JsonOk::Unreadable;
    r.ok = verdict == JsonOk::Yes;
    return r;
}

// A request whose body carries a sign-in secret (the password, a social sign-in's token, the Aligo key): sent
// only where the main sign-in would send its password; elsewhere it is refused before anything leaves this
// computer, with the sign-in's text.
Reply postWithSecret(const AppState &state, const QString &path, const JsonObjectWriter &body,
                     int limitMs = kRequestTimeoutMs, const web::Watch &watch = {})
{
    if (!login::mayCarryPassword(state.serviceBase)) {
        Reply refused;
        refused.unsafeAddress = true;
        refused.failure = login::insecureServiceText();
        return refused;
    }
    return request(state, QStringLiteral("POST"), path, body.toString(), limitMs, watch);
}

// The service's "message" of an answer that is one whole JSON object (whatever its status), else "".
QString message(const Reply &r)
{
    return r.answered && JsonIsWholeObject(r.body) ? field(r.body, QStringLiteral("message")) : QString();
}

// A send that timed out or was given up may still have been carried out by the service.
bool outcomeUnknown(const Reply &r)
{
    return !r.answered && (r.reason == web::timedOutMessage() || r.reason == web::cancelledMessage());
}

// An answer with nothing in it says no more than none: the user gets the no-reply text.
bool saidNothing(const Reply &r) { return !r.answered || r.body.trimmed().isEmpty(); }

// The no-reply text of a reply that said nothing, with the reason when no answer came.
QString noReplyText(const Reply &r, const QString &noReply) { return web::failureText(noReply, r.reason); }

// Why an answer says nothing sure: its error status, or text that is not the reply; nothing for an empty one.
QString unsettledReason(const Reply &r)
{
    if (saidNothing(r))
        return QString();
    return r.status >= 200 && r.status < 300 ? web::unreadableReplyMessage() : web::errorStatusMessage(r.status);
}

// What a send or cancel that did not surely succeed shows: the no-reply text (with why) unless the service surely
// refused it, and then its message, else the start of its answer after `refused`.
QString failureText(const Reply &r, const QString &noReply, const QString &refused)
{
    if (r.unsafeAddress)
        return r.failure;
    if (!r.settled)
        return web::failureText(noReply, r.answered ? unsettledReason(r) : r.reason);
    const QString said = message(r);
    return !said.isEmpty() ? said : refused + r.body.left(200);
}

void readLogin(const Reply &r, LoginReply &out, ProviderLink &link)
{
    static_cast<Reply &>(out) = r;
    if (!r.ok)
        return;
    out.payment = replyNumber(r.body, QStringLiteral("payment"));
    out.mphone = field(r.body, QStringLiteral("mphone"));
    out.email = field(r.body, QStringLiteral("email"));
    ReadAligoInfo(r.body, link);
}

void readCounts(const Reply &r, CountReply &out)
{
    static_cast<Reply &>(out) = r;
    if (!r.ok)
        return;
    out.sentCount = replyNumber(r.body, QStringLiteral("sentCount"));
    out.remainingBalance = replyNumber(r.body, QStringLiteral("remainingBalance"));
}

} // namespace

int replyNumber(const QString &reply, const QString &key)
{
    double v = 0;
    try {
        v = vb::Val(field(reply, key));
    } catch (const AppError &) {
        return 0;   // a number too large for a double reads as none
    }
    if (v > 2147483647.0 || v < -2147483648.0)
        return 0;
    return int(vb::CLng(v));
}

LoginReply SmsLogin(const AppState &state, const QString &accountId, const QString &password, ProviderLink &link,
                    const web::Watch &watch)
{
    return LoggedCall(kSource, QStringLiteral("SmsLogin"), [&] {
        LoginReply out;
        readLogin(postWithSecret(state, QStringLiteral("/api/admin/sms/sms-login"),
                                 JsonObjectWriter().text(QStringLiteral("accountId"), accountId)
                                     .text(QStringLiteral("password"), password),
                                 kRequestTimeoutMs, watch),
                  out, link);
        return out;
    });
}

LoginReply SmsLoginToken(const AppState &state, const QString &accessToken, ProviderLink &link,
                         const web::Watch &watch)
{
    return LoggedCall(kSource, QStringLiteral("SmsLoginToken"), [&] {
        LoginReply out;
        readLogin(postWithSecret(state, QStringLiteral("/api/admin/sms/sms-login-token"),
                                 JsonObjectWriter().text(QStringLiteral("accessToken"), accessToken),
                                 kRequestTimeoutMs, watch),
                  out, link);
        if (out.ok)
            out.id = field(out.body, QStringLiteral("id"));
        return out;
    });
}

CountReply SmsSend(const AppState &state, const QString &accountId, const QString &password,
                   const QString &sendPhone, int pricePerMsg, const QString &messages, const QString &provider,
                   const web::Watch &watch)
{
    return LoggedCall(kSource, QStringLiteral("SmsSend"), [&] {
        CountReply out;
        readCounts(postWithSecret(state, QStringLiteral("/api/admin/sms/send"),
                        JsonObjectWriter()
                            .text(QStringLiteral("accountId"), accountId)
                            .text(QStringLiteral("password"), password)
                            .text(QStringLiteral("sendPhone"), sendPhone)
                            .number(QStringLiteral("pricePerMsg"), pricePerMsg)
                            .raw(QStringLiteral("messages"), messages)
                            .text(QStringLiteral("provider"), provider),
                        kSendTimeoutMs, watch),
                   out);
        if (!out.ok)
            out.failure = failureText(out, outcomeUnknown(out) ? sendUnknownText() : sendNoReplyText(),
                                      QStringLiteral("발송하지 못했습니다. 서버 응답: "));
        return out;
    });
}

CountReply SmsCancel(const AppState &state, const QString &accountId, const QString &password, int kubun,
                     int pricePerMsg, const QString &cmids, const web::Watch &watch)
{
    return LoggedCall(kSource, QStringLiteral("SmsCancel"), [&] {
        CountReply out;
        readCounts(postWithSecret(state, QStringLiteral("/api/admin/sms/cancel"),
                        JsonObjectWriter()
                            .text(QStringLiteral("accountId"), accountId)
                            .text(QStringLiteral("password"), password)
                            .number(QStringLiteral("kubun"), kubun)
                            .number(QStringLiteral("pricePerMsg"), pricePerMsg)
                            .raw(QStringLiteral("cmids"), cmids),
                        kRequestTimeoutMs, watch),
                   out);
        if (!out.ok)
            out.failure = failureText(out, cancelNoReplyText(smssettings::load(state).supportPhone),
                                      QStringLiteral("취소하지 못했습니다. 서버 응답: "));
        return out;
    });
}

Reply TelnoOk(const AppState &state, const QString &id, const QString &telno)
{
    return LoggedCall(kSource, QStringLiteral("TelnoOk"), [&] {
        return request(state, QStringLiteral("GET"),
                       QStringLiteral("/api/admin/sms/telno-check?id=") + ApiUrlEnc(id) + QStringLiteral("&telno=")
                           + ApiUrlEnc(telno),
                       QString(), kRequestTimeoutMs, {});
    });
}

Reply SmsAligoSave(const AppState &state, const QString &accountId, const QString &password,
                   const QString &aligoUserId, const QString &aligoKey, ProviderLink &link, QString &messageOut)
{
    return LoggedCall(kSource, QStringLiteral("SmsAligoSave"), [&] {
        Reply r = postWithSecret(state, QStringLiteral("/api/admin/sms/provider-save"),
                                 JsonObjectWriter()
                                     .text(QStringLiteral("accountId"), accountId)
                                     .text(QStringLiteral("password"), password)
                                     .text(QStringLiteral("provider"), QStringLiteral("aligo"))
                                     .text(QStringLiteral("aligoUserId"), aligoUserId)
                                     .text(QStringLiteral("aligoKey"), aligoKey));
        messageOut = r.unsafeAddress ? r.failure : saidNothing(r) ? noReplyText(r, networkFailureText()) : message(r);
        if (r.ok) {
            link.aligoUserId = aligoUserId;
            link.aligoKeyMask = aligoKey.left(4) + QString(20, QLatin1Char('*'));
            link.aligoPoint = replyNumber(r.body, QStringLiteral("remainingBalance"));
            link.aligoError.clear();
        } else {
            r.failure = messageOut;
        }
        return r;
    });
}

Reply SmsAligoRemain(const AppState &state, const QString &accountId, const QString &password, ProviderLink &link)
{
    return LoggedCall(kSource, QStringLiteral("SmsAligoRemain"), [&] {
        const Reply r = postWithSecret(state, QStringLiteral("/api/admin/sms/aligo-remain"),
                             JsonObjectWriter().text(QStringLiteral("accountId"), accountId)
                                 .text(QStringLiteral("password"), password));
        if (r.ok)
            ReadAligoInfo(r.body, link);
        return r;
    });
}

void ReadAligoInfo(const QString &reply, ProviderLink &link)
{
    link.aligoUserId = field(reply, QStringLiteral("aligoUserId"));
    link.provider = field(reply, QStringLiteral("provider"));
    link.ownSendingStopped = field(reply, QStringLiteral("dastrelStop")) == QLatin1String("Y");
    link.aligoKeyMask = field(reply, QStringLiteral("aligoKeyMask"));
    link.aligoPoint = replyNumber(reply, QStringLiteral("aligoPoint"));
    link.aligoSmsCount = replyNumber(reply, QStringLiteral("smsCnt"));
    link.aligoLmsCount = replyNumber(reply, QStringLiteral("lmsCnt"));
    link.aligoMmsCount = replyNumber(reply, QStringLiteral("mmsCnt"));
    link.aligoError = field(reply, QStringLiteral("aligoError"));
}

QString JsonMsg(const QString &destPhone, const QString &msgBody, const QString &etc1, const QString &subject,
                int msgType, const QString &faxFile, const QString &sendTime)
{
    return JsonObjectWriter()
        .foldedText(QStringLiteral("destPhone"), destPhone)
        .foldedText(QStringLiteral("msgBody"), msgBody)
        .foldedText(QStringLiteral("subject"), subject)
        .foldedText(QStringLiteral("etc1"), etc1)
        .number(QStringLiteral("msgType"), msgType)
        .foldedText(QStringLiteral("faxFile"), faxFile)
        .foldedText(QStringLiteral("sendTime"), sendTime)
        .toString();
}

QString JsonMessages(const QStringList &objects)
{
    return QLatin1Char('[') + objects.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString ApiUrlEnc(const QString &text) { return UrlEncU8(text); }

QString SafeArrayItem(const QStringList &items, int index)
{
    return index >= 0 && index < items.size() ? items.at(index) : QString();
}

QString sendNoReplyText()
{
    return QStringLiteral("서버 응답이 없습니다.\r\n\r\n인터넷 연결을 확인하시고, 인원이 많으면 나눠서 보내주세요.\r\n"
                          "계속 같은 증상이면 발송되지 않았는지 [전송결과보기]에서 확인해 주세요.");
}

QString cancelNoReplyText(const QString &supportPhone)
{
    return QStringLiteral("서버 응답이 없습니다.\r\n\r\n인터넷 연결을 확인하신 뒤 다시 시도해 주세요.\r\n계속 같으면 Dastrel(")
        + supportPhone + QStringLiteral(")로 연락 주세요.");
}

QString sendUnknownText()
{
    return QStringLiteral("응답이 없어 발송 여부를 알 수 없습니다.\r\n발송결과에서 확인해 주십시오.");
}

QString networkFailureText() { return QStringLiteral("서버 응답이 없습니다. 인터넷 연결을 확인해 주세요."); }

} // namespace sms
