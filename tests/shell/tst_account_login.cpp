// The sign-in requests against the stand-in service, and the profile.
#include "shell/account_login.h"
#include "shell/social_round.h"
#include "support/plain_http_hosts.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QtTest>

using namespace std::chrono_literals;

// Drives the sign-in functions from the JSON body of a password login to the addresses of the
// social one, and checks what they return, send and store. Tests that talk to a server start one
// of their own on this computer and put its address in serviceBase of a fresh TempProgram before
// the call, so no state passes from one test to the next. TryLoginStatus only reports a status,
// while GetUserInfo also writes gsLoginId and the profile into the state. A function ending in
// _data fills the rows that the test of the same name then runs through, one at a time.
class TestAccountLogin : public QObject {
    Q_OBJECT
private slots:
    void bodyIsValidJsonForAnyPassword_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << "demo" << "demo1234";
        // The password ends in a backslash: copied unescaped, it would escape the closing quote of
        // the JSON string and the body would no longer parse.
        QTest::newRow("quote and backslash") << "de\"mo" << "a\\\"b\\";
        QTest::newRow("control characters") << "demo" << QStringLiteral("a\tb\r\nc") + QChar(1);
        QTest::newRow("hangul") << "홍길동" << "비밀번호";
        QTest::newRow("empty") << "" << "";
    }
    void bodyIsValidJsonForAnyPassword()
    {
        QFETCH(QString, id);
        QFETCH(QString, password);
        const QString body = login::loginBody(id, password);
        QJsonParseError err;
        const QJsonDocument doc = QJsonDocument::fromJson(body.toUtf8(), &err);
        // Checked before the values, because a failed parse gives an empty document and the two
        // comparisons below would then hide the real cause.
        QCOMPARE(err.error, QJsonParseError::NoError);
        QCOMPARE(doc.object().value(QStringLiteral("homepageId")).toString(), id);
        QCOMPARE(doc.object().value(QStringLiteral("password")).toString(), password);
        QVERIFY(body.startsWith(QStringLiteral("{\"homepageId\":")));
        // A blank may only come from the id or the password themselves, which pins the compact
        // form with none between the JSON tokens.
        QVERIFY(!body.contains(QLatin1Char(' ')) || id.contains(QLatin1Char(' ')) || password.contains(QLatin1Char(' ')));
    }

    void statusFromService()
    {
        standin::Service service;
        QVERIFY(service.listen());
        TempProgram p;
        p.state.serviceBase = service.baseAddress();
        QCOMPARE(login::TryLoginStatus(p.state, QStringLiteral("demo"), QStringLiteral("demo1234")), 200);
        QCOMPARE(login::TryLoginStatus(p.state, QStringLiteral("demo"), QStringLiteral("wrong")), 401);
        // Nothing is expected to listen on port 1, so there is no HTTP answer at all; that is
        // reported as 0, which no real status uses.
        p.state.serviceBase = QStringLiteral("http://127.0.0.1:1");
        QCOMPARE(login::TryLoginStatus(p.state, QStringLiteral("demo"), QStringLiteral("demo1234")), 0);
    }

    void passwordOnlyOverSafeConnections_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("ok");
        QTest::newRow("https") << "https://service.example" << true;
        QTest::newRow("local stand-in") << "http://127.0.0.1:34480" << true;
        QTest::newRow("localhost") << "http://localhost:8080" << true;
        // Same scheme as the two accepted rows above it, so here it is the host alone that
        // decides.
        QTest::newRow("plain http elsewhere") << "http://service.example" << false;
        // The loopback host does not help a scheme other than http or https.
        QTest::newRow("other scheme") << "ftp://127.0.0.1" << false;
    }
    void passwordOnlyOverSafeConnections()
    {
        QFETCH(QString, base);
        QTEST(login::mayCarryPassword(base), "ok");
    }

    // The sign-in secrets (the password, the social sign-in's code and the token it buys) go over plain http to no
    // host but this computer: nothing is sent, not even a connection, no loopback port is opened and no browser
    // shown. The hosts are those of the messaging password tests.
    void secretsNotSentInTheClear_data() { plainhttp::addHosts(); }
    void secretsNotSentInTheClear()
    {
        QFETCH(QString, host);
        QTcpServer server;
        // Listens on all interfaces, on a port the system picks, so that a connection made to this
        // computer under another of its addresses would be counted too.
        QVERIFY(server.listen(QHostAddress::Any));
        int connections = 0;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            // Empties the queue while counting; the sockets belong to the server and are deleted
            // with it.
            while (server.nextPendingConnection())
                ++connections;
        });
        TempProgram p;
        p.state.serviceBase = QStringLiteral("http://%1:%2").arg(host).arg(server.serverPort());
        // The precondition of the row: with a host that may carry a password, the refusals below
        // would prove nothing.
        QVERIFY(!login::mayCarryPassword(p.state.serviceBase));

        QString failure;
        // An unreachable service gives 0 as well, so it is the failure text that shows the request
        // was refused beforehand.
        QCOMPARE(login::TryLoginStatus(p.state, QStringLiteral("demo"), QStringLiteral("demo1234"), &failure), 0);
        QCOMPARE(failure, login::insecureServiceText());

        oauth::OAuthListener listener;
        QList<QUrl> opened;
        // The lambda reads serviceBase at each call, so it can run again after the address
        // changes. The opener only records the URL and returns true, as if a browser had been
        // shown.
        const auto round = [&] {
            return oauth::socialRound(
                listener, p.state.serviceBase, QStringLiteral("google"),
                [&](const QUrl &u) {
                    opened << u;
                    return true;
                },
                200ms, [] { return false; });
        };
        QCOMPARE(round().status, oauth::SocialRound::Insecure);
        QVERIFY(opened.isEmpty());
        QVERIFY(!listener.isListening());
        // The server notices connections through the event loop; without this turn a connection
        // could be waiting while the count still reads 0.
        QCoreApplication::processEvents();
        QCOMPARE(connections, 0);
        QVERIFY(!server.hasPendingConnections());

        // The same round to this computer's address goes as far as the browser: the guard above is what stopped it.
        p.state.serviceBase = QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
        // No browser ever calls back with a code, so the round ends as Cancelled; what matters is
        // that it is not Insecure and that one URL was opened.
        QCOMPARE(round().status, oauth::SocialRound::Cancelled);
        QCOMPARE(opened.size(), 1);
    }

    void verdicts()
    {
        QVERIFY(login::isWrongPassword(401, false));
        QVERIFY(login::isWrongPassword(400, false));
        QVERIFY(login::isWrongPassword(403, false));
        QVERIFY(!login::isWrongPassword(500, false));
        // The second argument overrides the status: 500 alone is a fault of the service, but with
        // true it counts as a wrong password.
        QVERIFY(login::isWrongPassword(500, true));
        // 0 is what TryLoginStatus gives when no answer came, and a lost connection must not be
        // blamed on the password.
        QVERIFY(!login::isWrongPassword(0, false));
    }

    void profile()
    {
        const auto p = login::parseProfile(QStringLiteral(
            "{\"kwanhan\":\"A\",\"lgId\":\"demo\",\"lgPass\":\"secret\",\"fax\":null,"
            "\"serviceId\":\"123456789012\",\"ravoNo\":\"7\",\"company\":\"동문회\"}"));
        QCOMPARE(p.lgId, QStringLiteral("demo"));
        // The key is absent from this JSON, so the number falls back to 0; the last line of the
        // test shows it read when present.
        QCOMPARE(p.lgBrevold, qint16(0));
        // Cut to its first eight characters: 123456789012 becomes 12345678.
        QCOMPARE(p.serviceId, QStringLiteral("12345678"));
        // A JSON null becomes an empty string, not the word "null".
        QCOMPARE(p.fax, QString());
        QCOMPARE(p.company, QStringLiteral("동문회"));
        QCOMPARE(login::parseProfile(QStringLiteral("{\"lgBrevold\":12}")).lgBrevold, qint16(12));
    }

    void userInfoFromService()
    {
        standin::Service service;
        QVERIFY(service.listen());
        TempProgram p;
        p.state.serviceBase = service.baseAddress();
        login::GetUserInfo(p.state, QStringLiteral("demo"));
        QCOMPARE(p.state.gsLoginId, QStringLiteral("demo"));
        // One filled field is enough to show that the answer reached the profile.
        QVERIFY(!p.state.profile.lgId.isEmpty() || !p.state.profile.company.isEmpty());
        // A failing profile request still sets the id and keeps the profile as it was.
        const QString company = p.state.profile.company;
        service.setFault(QStringLiteral("/api/auth/userinfo"), standin::Fault{0, 500, "{}"});
        login::GetUserInfo(p.state, QStringLiteral("홍길동"));
        QCOMPARE(p.state.gsLoginId, QStringLiteral("홍길동"));
        QCOMPARE(p.state.profile.company, company);
        // Shows that the failing request really went out, and that the Hangul id came through the
        // encoding of the query unchanged.
        QCOMPARE(service.requests().last().queryValue(QStringLiteral("id")), QStringLiteral("홍길동"));
    }

    void accountIdsWithControlCharactersAreRefused_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "demo" << true;
        QTest::newRow("hangul") << "홍길동" << true;
        QTest::newRow("dot and dash") << "kim.lee-01" << true;
        // Joined from pieces because a plain literal converted to QString would end at the NUL,
        // leaving "de", an id without any control character.
        QTest::newRow("NUL from the service") << QStringLiteral("de") + QChar(0) + QStringLiteral("mo") << false;
        QTest::newRow("tab") << "de\tmo" << false;
        // The break stands at the end, so an id must be refused rather than trimmed into a good
        // one.
        QTest::newRow("line break") << "demo\r\n" << false;
        // DEL lies apart from the control characters below 0x20, so a check of that range alone
        // would miss it.
        QTest::newRow("DEL") << QStringLiteral("demo") + QChar(0x7f) << false;
    }
    void accountIdsWithControlCharactersAreRefused()
    {
        QFETCH(QString, id);
        QFETCH(bool, accepted);
        QCOMPARE(login::acceptableAccountId(id), accepted);
        // Signing in with such an id changes nothing: the id is not taken and no profile is asked for.
        standin::Service service;
        QVERIFY(service.listen());
        TempProgram p;
        p.state.serviceBase = service.baseAddress();
        // A known earlier id, so that a refusal can be told from an id that was cleared.
        p.state.gsLoginId = QStringLiteral("before");
        QCOMPARE(login::GetUserInfo(p.state, id), accepted);
        QCOMPARE(p.state.gsLoginId, accepted ? id : QStringLiteral("before"));
        QCOMPARE(service.count(QStringLiteral("/api/auth/userinfo")), accepted ? 1 : 0);
        QVERIFY(login::badAccountIdText().contains(QStringLiteral("아이디")));
    }

    void socialAddresses()
    {
        QCOMPARE(login::desktopStartAddress(QStringLiteral("http://h:1"), QStringLiteral("kakao"), 34501,
                                            QStringLiteral("ab12")),
                 QStringLiteral("http://h:1/oauth/desktop-start?provider=kakao&port=34501&state=ab12"));
        // The & and = of the code must be escaped, or the service would read "a" as the code and
        // "b" as another parameter; the blank becomes %20, not a plus sign.
        QCOMPARE(login::exchangeAddress(QStringLiteral("http://h:1"), QStringLiteral("a&b=c d")),
                 QStringLiteral("http://h:1/api/auth/oauth2/exchange?code=a%26b%3Dc%20d"));
        // A null id gives an empty string, so callers can test for emptiness.
        QCOMPARE(login::exchangedId(QStringLiteral("{\"homepageId\":null}")), QString());
        QCOMPARE(login::exchangedId(QStringLiteral("{\"homepageId\":\"demo\"}")), QStringLiteral("demo"));
        QCOMPARE(login::socialPlaceholder(QStringLiteral("google")), QStringLiteral("구글 로그인 회원"));
    }
};

// Runs on a QCoreApplication, which is enough for sockets and needs no display.
QTEST_GUILESS_MAIN(TestAccountLogin)
#include "tst_account_login.moc"
