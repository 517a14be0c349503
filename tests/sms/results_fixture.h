#pragma once
// Send results for the tests: a messaging account on the stand-in, messages it has accepted, and a cancel
// endpoint that records what it was asked and changes the records as the service does (a cancel refunds the
// price named per message, a delete only removes the records).
#include "support/standin_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace resultsfixture {

inline const QString kAccount = QStringLiteral("smsdemo");
inline const QString kPassword = QStringLiteral("pa\"ss\\1");

inline void addAccount(standin::Service &s, qint64 balance = 10000)
{
    standin::SmsAccount a;
    a.accountId = kAccount;
    a.password = kPassword;
    a.balance = balance;
    s.data().smsAccounts.insert(a.accountId, a);
}

struct Sent {
    qint64 key;
    int msgType;              // 0 short, 5 long or picture
    QString requestTime;
    QString sendTime;
    QString code;
    QString label;
    QString phone;
    QString body;
    QString faxFile = {};
    QString account = kAccount;
};

inline void addSent(standin::Service &s, const Sent &m)
{
    standin::SentMessage sent;
    sent.key = m.key;
    sent.accountId = m.account;
    sent.msgType = m.msgType;
    sent.requestTime = m.requestTime;
    sent.sendTime = m.sendTime;
    sent.resultCode = m.code;
    sent.etc1 = m.label;
    sent.destPhone = m.phone;
    sent.msgBody = m.body;
    sent.faxFile = m.faxFile;
    s.data().sentMessages << sent;
}

// The cancel endpoint: every body it gets goes into `bodies`; `refuse` answers ok false with the message, once
// `acceptFirst` requests have been handled.
struct CancelEndpoint {
    QList<QJsonObject> bodies;
    QString refuse;
    int acceptFirst = 0;

    void install(standin::Service &s)
    {
        s.route("POST", QStringLiteral("/api/admin/sms/cancel"), [this, &s](const standin::Request &r) {
            const QJsonObject body = QJsonDocument::fromJson(r.body).object();
            bodies << body;
            auto account = s.data().smsAccounts.find(body.value(QStringLiteral("accountId")).toString());
            if ((!refuse.isEmpty() && bodies.size() > acceptFirst) || account == s.data().smsAccounts.end()
                || account->password != body.value(QStringLiteral("password")).toString())
                return standin::Response::json(
                    200, QJsonDocument(QJsonObject{{QStringLiteral("ok"), false},
                                                   {QStringLiteral("message"),
                                                    refuse.isEmpty() ? QStringLiteral("로그인 정보가 맞지 않습니다.")
                                                                     : refuse}})
                             .toJson(QJsonDocument::Compact));
            const int kubun = body.value(QStringLiteral("kubun")).toInt();
            const int price = body.value(QStringLiteral("pricePerMsg")).toInt();
            QStringList wanted;
            for (const QJsonValue &k : body.value(QStringLiteral("cmids")).toArray())
                wanted << k.toString();
            int handled = 0;
            for (standin::SentMessage &m : s.data().sentMessages)
                if (m.accountId == account->accountId && wanted.contains(QString::number(m.key))) {
                    (kubun == 1 || kubun == 3 ? m.cancelled : m.deleted) = true;
                    ++handled;
                }
            if (kubun == 1 || kubun == 3)
                account->balance += qint64(price) * handled;
            return standin::Response::json(
                200, QJsonDocument(QJsonObject{{QStringLiteral("ok"), true},
                                               {QStringLiteral("sentCount"), handled},
                                               {QStringLiteral("remainingBalance"), double(account->balance)}})
                         .toJson(QJsonDocument::Compact));
        });
    }
};

} // namespace resultsfixture
