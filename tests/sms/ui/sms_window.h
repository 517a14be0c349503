/*
 * Gives the message window's tests a frmSms that talks to a service inside the test. The fixture's
 * constructor starts the service, points the program at it, installs three sign-in routes and adds
 * one account, and a test then makes windows from it. In a social sign-in, open plays the browser:
 * a thread follows the start page's redirect to the program's receiver, the exchange route turns
 * the code into a token, and the token route finds the account.
 */
#pragma once
// The message window's tests: the stand-in's sign-in routes, typing into a box and a program with the window
// opened over it.
#include "common/byte_text.h"
#include "platform/codec.h"
#include "platform/db/database.h"
#include "shell/account_login.h"
#include "shell/ui/browser_wait.h"
#include "shell/remembered_login.h"
#include "sms/message_files.h"
#include "sms/ui/frm_sms.h"
#include "sms/ui/sms_message_box.h"
#include "sms/ui/sms_recipient_list.h"
#include "sms/ui/sms_saved_messages.h"
#include "sms/ui/sms_sign_in_panels.h"
#include "support/dialog_answers.h"
#include "support/fake_secret_store.h"
#include "support/member_fixture.h"
#include "support/raw_get.h"
#include "support/standin_service.h"
#include "support/temp_program.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>
#include <thread>

using namespace std::chrono_literals;

inline QByteArray json(const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// The messaging sign-ins of the stand-in, as far as this window needs them (the service's whole messaging side
// is the send command's), and the code exchange answering with an access token.
inline void installSignInRoutes(standin::Service &s)
{
    // The handlers outlive this function, so they copy these two lambdas. They hold the service by
    // reference, which works because the service itself keeps the routes.
    const auto signedIn = [](const standin::SmsAccount &a) {
        return standin::Response::json(200, json({{QStringLiteral("ok"), true},
                                                  {QStringLiteral("id"), a.accountId},
                                                  {QStringLiteral("payment"), a.balance},
                                                  {QStringLiteral("mphone"), a.mphone},
                                                  {QStringLiteral("email"), a.email}}));
    };
    const auto refused = [] {
        return standin::Response::json(401, json({{QStringLiteral("ok"), false},
                                                  {QStringLiteral("message"), QStringLiteral("로그인 실패")}}));
    };
    s.route("POST", QStringLiteral("/api/admin/sms/sms-login"), [&s, signedIn, refused](const standin::Request &r) {
        const QJsonObject body = QJsonDocument::fromJson(r.body).object();
        const auto a = s.data().smsAccounts.constFind(body.value(QStringLiteral("accountId")).toString());
        // An unknown id and a wrong password get the same 401. A body that is not JSON yields an
        // empty id, which the fixture's data does not hold.
        if (a == s.data().smsAccounts.constEnd() || a->password != body.value(QStringLiteral("password")).toString())
            return refused();
        return signedIn(*a);
    });
    s.route("POST", QStringLiteral("/api/admin/sms/sms-login-token"),
            [&s, signedIn, refused](const standin::Request &r) {
        const QString token = QJsonDocument::fromJson(r.body).object().value(QStringLiteral("accessToken")).toString();
        // "token-" has six characters, so "token-demo" gives "demo". The prefix is tested as well,
        // or any six characters before a known id would pass.
        const auto a = s.data().smsAccounts.constFind(token.mid(6));
        if (!token.startsWith(QStringLiteral("token-")) || a == s.data().smsAccounts.constEnd())
            return refused();
        return signedIn(*a);
    });
    s.route("POST", QStringLiteral("/api/auth/oauth2/exchange"), [&s](const standin::Request &r) {
        const QString code = r.queryValue(QStringLiteral("code"));
        if (!s.data().issuedCodes.contains(code))
            return standin::Response::json(401, "{}");
        // take removes the code, so a second exchange of it gets 401. A code issued with an empty
        // id answers 200 with an empty token, which stands for a provider linked to no member.
        const QString id = s.data().issuedCodes.take(code);
        return standin::Response::json(200, json({{QStringLiteral("accessToken"),
                                                   id.isEmpty() ? QString() : QStringLiteral("token-") + id}}));
    });
}

// Windows made here refer to the program's state, the keyring and the fixture itself, so a test
// must destroy them before the fixture.
struct Fixture {
    TempProgram program;
    standin::Service service;
    DialogAnswers answers;
    FakeSecretStore keyring;
    // There is one thread for the whole fixture. Join it before a second followed sign-in, since
    // assigning to a joinable std::thread ends the process.
    std::thread browser;
    QList<QUrl> opened;
    bool follow = true;   // the browser brings the sign-in back (else the user leaves it open)

    Fixture()
    {
        service.listen();
        program.state.serviceBase = service.baseAddress();
        installSignInRoutes(service);
        standin::SmsAccount demo;
        demo.accountId = QStringLiteral("demo");
        demo.password = QStringLiteral("demo1234");
        demo.balance = 12345;
        demo.mphone = QStringLiteral("010-5555-6666");
        demo.email = QStringLiteral("demo@example.kr");
        service.data().smsAccounts.insert(demo.accountId, demo);
    }
    ~Fixture()
    {
        // Destroying a joinable std::thread ends the process too, so the thread is waited for
        // here, while the other members still exist.
        if (browser.joinable())
            browser.join();
    }
    // The user's browser: follows the start page to the program's receiver.
    bool open(const QUrl &url)
    {
        // The address is noted before the test of follow, so a page left open is recorded as well.
        opened << url;
        if (!follow || url.path() != QLatin1String("/oauth/desktop-start"))
            return true;
        // What is left is the path and query, the part that an HTTP request line needs.
        const QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
        const quint16 port = quint16(url.port());
        // The thread gets its own copies, as url may be gone by the time it runs. open returns at
        // once, so the window can go on to wait for the answer.
        browser = std::thread([target, port] {
            const QByteArray start = rawGet(port, target);
            const qsizetype at = start.indexOf("Location: ");
            if (at < 0)
                return;
            // "Location: " has ten characters, so the address runs from at + 10 to the end of that
            // header line.
            const QUrl back(QString::fromLatin1(start.mid(at + 10, start.indexOf("\r\n", at) - at - 10)));
            rawGet(quint16(back.port()), back.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority));
        });
        return true;
    }
    std::unique_ptr<frmSms> window()
    {
        auto w = std::make_unique<frmSms>(program.state, keyring);
        w->signIn->openUrl = [this](const QUrl &u) { return open(u); };
        // Bounds the wait, so a sign-in that gets no answer fails the test within seconds.
        w->signIn->socialTimeout = 5s;
        return w;
    }
    QString perComputer(const QString &stem) const
    {
        // A computer without a name uses "aaa", so the stem vadiv gives vadivaaa.sms.
        const QString name = GetCompName();
        return stem + (name.isEmpty() ? QStringLiteral("aaa") : name) + QStringLiteral(".sms");
    }
    // One of the window's per-computer files, as an earlier opening left it.
    void writePerComputer(const QString &stem, const QString &text)
    {
        program.writeFile(QStringLiteral("옵션/") + perComputer(stem), codec::toAnsi(text));
    }
    void remember(const QString &id, const QString &password, const QString &provider = QString())
    {
        remembered::write(program.state, keyring, id, password, true, provider);
    }
    int signIns() const { return service.count(QStringLiteral("/api/admin/sms/sms-login")); }
};
