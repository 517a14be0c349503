// The stand-in online service answers the program's account requests with the fields the program reads, and
// records what it is asked.
#include "common/json_text.h"
#include "common/web_client.h"
#include "support/standin_service.h"
#include "support/strict_json.h"
#include "support/temp_program.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <QtTest>

namespace {
// A status of 0 means that no HTTP answer came, since HttpSend reports failure that way.
struct Answer {
    int status = 0;
    QString body;
};

// The bool result of HttpSend is dropped, so callers judge by the status alone. Unlike HttpGet and
// HttpPost, which give an empty text for a refused request, this keeps the status and body of a
// 4xx answer.
Answer send(const QString &method, const QString &url, const QString &body = QString())
{
    Answer a;
    HttpSend(method, url, body, QStringLiteral("Content-Type"), QStringLiteral("application/json"), 3000, a.status,
             a.body);
    return a;
}

// The start page's redirect, read without following it.
QUrl redirectOf(const QString &url)
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    // Following the redirect would lead to the loopback port, where nothing listens in these
    // tests, and the address with its code and state would be lost.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    // Connected before the loop runs: get only starts the request, and a finished signal with no
    // receiver would leave the loop waiting forever.
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // With another status the result is an empty address, so the caller's check of the host fails
    // rather than reading a missing header.
    const QUrl target = status == 302 ? QUrl(QString::fromLatin1(reply->rawHeader("Location"))) : QUrl();
    // The loop has returned by now, so the reply is not deleted from within its own signal.
    delete reply;
    return target;
}
} // namespace

// Each test has its own TempProgram and service, so issued codes and recorded requests do not
// carry over from one row to the next. The service must be started before baseAddress is used to
// build an address.
class TestStandinService : public QObject {
    Q_OBJECT
private slots:
    void signIn_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("demo account") << QStringLiteral("{\"homepageId\":\"demo\",\"password\":\"demo1234\"}") << 200;
        QTest::newRow("wrong password") << QStringLiteral("{\"homepageId\":\"demo\",\"password\":\"demo\"}") << 401;
        QTest::newRow("unknown id") << QStringLiteral("{\"homepageId\":\"nobody\",\"password\":\"demo1234\"}") << 401;
        // An empty id is still a complete request, so it is refused as a wrong sign-in with 401,
        // while a missing field gives 400.
        QTest::newRow("empty id") << QStringLiteral("{\"homepageId\":\"\",\"password\":\"x\"}") << 401;
        // The text breaks off after the comma, so it cannot be parsed at all.
        QTest::newRow("not JSON") << QStringLiteral("{\"homepageId\":\"demo\",") << 400;
        QTest::newRow("password missing") << QStringLiteral("{\"homepageId\":\"demo\"}") << 400;
    }
    void signIn()
    {
        QFETCH(QString, body);
        QFETCH(int, status);
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        const Answer a = send(QStringLiteral("POST"), s.baseAddress() + QStringLiteral("/api/auth/login"), body);
        QCOMPARE(a.status, status);
        bool ok = false;
        // Run for every row: error answers must be strict JSON too, not just the successful one.
        strictjson::parse(a.body.toUtf8(), &ok);
        QVERIFY(ok);
        if (status == 200)
            QCOMPARE(JsonValue(a.body, QStringLiteral("homepageId")), QStringLiteral("demo"));
        else
            QVERIFY(!JsonValue(a.body, QStringLiteral("message")).isEmpty());
        // The password never reaches the service's log.
        QVERIFY(!s.recorded().join(QLatin1Char('\n')).contains(QStringLiteral("demo1234")));
    }

    void profileHasEveryFieldTheProgramReads()
    {
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        const QString reply = HttpGet(s.baseAddress() + QStringLiteral("/api/auth/userinfo?id=") + UrlEncU8("demo"));
        QVERIFY(!reply.isEmpty());
        bool ok = false;
        const QVariantMap profile = strictjson::parse(reply.toUtf8(), &ok).toMap();
        QVERIFY(ok);
        // Only the presence of a key is checked, so a field may be empty. The key is passed as the
        // message, which names the missing one when a check fails.
        for (const char *key : {"kwanhan", "lgId", "lgPass", "lgBrevold", "fax", "serviceId", "ravoNo", "company"})
            QVERIFY2(profile.contains(QLatin1String(key)), key);
        QCOMPARE(JsonValue(reply, QStringLiteral("company")), QStringLiteral("한빛고등학교 총동문회"));
        // HttpGet gives an empty text for a refused request, so an unknown id looks the same as no
        // answer to this caller.
        QCOMPARE(HttpGet(s.baseAddress() + QStringLiteral("/api/auth/userinfo?id=nobody")), QString());
    }

    void versionAndUpdateStamp()
    {
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        const QString stamp = HttpGet(s.baseAddress() + QStringLiteral("/api/auth/version?id=demo")).trimmed();
        // Four dotted groups of 4, 2, 2 and 3 digits, as in 2026.12.20.001. The anchors reject
        // anything around them.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}\\.\\d{2}\\.\\d{2}\\.\\d{3}$")).match(stamp).hasMatch());
        // Both addresses have to give the same stamp.
        QCOMPARE(HttpGet(s.baseAddress() + QStringLiteral("/update/ver_server.txt")).trimmed(), stamp);
    }

    // The browser's round: the start page sends the browser to the loopback receiver with a code and the state;
    // the code is exchanged once for the linked member's id.
    void socialSignIn_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("homepageId");
        QTest::newRow("google, linked") << QStringLiteral("google") << QStringLiteral("demo");
        QTest::newRow("kakao, linked") << QStringLiteral("kakao") << QStringLiteral("demo");
        // The exchange still succeeds for this provider, but the member id in its answer is empty.
        QTest::newRow("naver, no linked member") << QStringLiteral("naver") << QString();
    }
    void socialSignIn()
    {
        QFETCH(QString, provider);
        QFETCH(QString, homepageId);
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        const QUrl back = redirectOf(s.baseAddress() + QStringLiteral("/oauth/desktop-start?provider=") + provider
                                     + QStringLiteral("&port=34517&state=Ab12Cd34"));
        QCOMPARE(back.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(back.port(), 34517);
        const QUrlQuery query(back);
        // The state has to come back unchanged, because it ties the browser's return to the
        // sign-in that was started.
        QCOMPARE(query.queryItemValue(QStringLiteral("state")), QStringLiteral("Ab12Cd34"));
        const QString code = query.queryItemValue(QStringLiteral("code"));
        QVERIFY(!code.isEmpty());

        const QString exchange = s.baseAddress() + QStringLiteral("/api/auth/oauth2/exchange?code=") + code;
        const QString reply = HttpPost(exchange, QString());
        // Needed besides the next check: for naver the expected id is empty, and a failed call
        // would give an empty id as well.
        QVERIFY(!reply.isEmpty());
        QCOMPARE(JsonValue(reply, QStringLiteral("homepageId")), homepageId);
        // Uses send, because HttpPost would hide the 401 behind an empty text.
        QCOMPARE(send(QStringLiteral("POST"), exchange).status, 401);   // a code is good for one exchange
    }

    void startPageRefusesOtherTargets_data()
    {
        QTest::addColumn<QString>("query");
        // Each row spoils one parameter and leaves the others acceptable, so the 400 can be traced
        // to that one. Port 34500 in the other rows lies within the range.
        QTest::newRow("port outside the receiver's range") << QStringLiteral("provider=google&port=80&state=abc");
        QTest::newRow("unknown provider") << QStringLiteral("provider=x&port=34500&state=abc");
        // %2F decodes to a slash, so the state is a/b once the query is read.
        QTest::newRow("state with other characters") << QStringLiteral("provider=google&port=34500&state=a%2Fb");
        QTest::newRow("no state") << QStringLiteral("provider=google&port=34500");
    }
    void startPageRefusesOtherTargets()
    {
        QFETCH(QString, query);
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        QCOMPARE(send(QStringLiteral("GET"), s.baseAddress() + QStringLiteral("/oauth/desktop-start?") + query).status,
                 400);
        // A refusal must come before a code is made, or a usable code would remain without a
        // browser to receive it.
        QVERIFY(s.data().issuedCodes.isEmpty());
    }

    void unknownPathsAndMethods()
    {
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        QCOMPARE(send(QStringLiteral("GET"), s.baseAddress() + QStringLiteral("/api/nothing")).status, 404);
        // The path exists but takes POST, hence 405 rather than 404.
        QCOMPARE(send(QStringLiteral("GET"), s.baseAddress() + QStringLiteral("/api/auth/login")).status, 405);
        QCOMPARE(send(QStringLiteral("GET"), s.baseAddress() + QStringLiteral("/Member/none.txt")).status, 404);
    }

    void requestsAreRecordedInItsLog()
    {
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        const QString log = p.home() + QStringLiteral("standin.log");
        // Set before the request, so that the request falls within the logged time.
        s.setLogFile(log);
        HttpPost(s.baseAddress() + QStringLiteral("/api/admin/address/search"), QStringLiteral("{\"query\":\"a\"}"));
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file is read as soon as the call returns, so the entry has to be on disk by then.
        QVERIFY(f.readAll().contains("POST /api/admin/address/search"));
    }
};

// Creates a QCoreApplication without a GUI; the event loop and network classes used above need
// one.
QTEST_GUILESS_MAIN(TestStandinService)
#include "tst_standin_service.moc"
