// The web client against the stand-in online service: answers of every kind, time-outs, refused connections,
// and that a POST is never sent twice.
#include "common/web_client.h"
#include "platform/codec.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

#include <QDate>
#include <QTcpServer>
#include <QtTest>

class TestWebClient : public QObject {
    Q_OBJECT

    static int logLines(const TempProgram &p, const QString &procedure)
    {
        const QString log = codec::fromAnsi(
            p.readFile(QStringLiteral("Log/") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + ".log"));
        return int(log.count(QLatin1Char('\t') + procedure + QLatin1Char('\t')));
    }

private slots:
    void answerOfEveryStatusArrives_data()
    {
        QTest::addColumn<int>("faultStatus");
        QTest::addColumn<QByteArray>("faultBody");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::newRow("200 with body") << 0 << QByteArray() << 200 << QStringLiteral("2026.12.20.001");
        QTest::newRow("empty 200") << 200 << QByteArray() << 200 << QString();
        QTest::newRow("500 with body") << 500 << QByteArray(R"({"message":"점검 중"})") << 500
                                       << QStringLiteral(R"({"message":"점검 중"})");
    }
    void answerOfEveryStatusArrives()
    {
        QFETCH(int, faultStatus);
        QFETCH(QByteArray, faultBody);
        QFETCH(int, status);
        QFETCH(QString, reply);
        TempProgram p;
        standin::Service s;
        QVERIFY(s.listen());
        if (faultStatus)
            s.setFault(QStringLiteral("/api/auth/version"), {0, faultStatus, faultBody, false, false});
        const QString url = web::serviceAddress(s.baseAddress(), QStringLiteral("/api/auth/version?id=demo"));
        int gotStatus = -1;
        QString gotReply = QStringLiteral("x");
        QVERIFY(HttpSend(QStringLiteral("GET"), url, QString(), QString(), QString(), 2000, gotStatus, gotReply));
        QCOMPARE(gotStatus, status);
        QCOMPARE(gotReply, reply);
        QCOMPARE(HttpGet(url), status == 200 ? reply : QString());
        QCOMPARE(logLines(p, QStringLiteral("HttpSendWith")), 0);
    }

    void refusedSignInKeepsStatusAndBody()
    {
        TempProgram p;
        standin::Service s;
        QVERIFY(s.listen());
        const QString url = s.baseAddress() + QStringLiteral("/api/auth/login");
        const QString body = QStringLiteral(R"({"homepageId":"demo","password":"wrong"})");
        int status = 0;
        QString reply;
        QVERIFY(HttpSend(QStringLiteral("POST"), url, body, QStringLiteral("Content-Type"),
                         QStringLiteral("application/json"), 2000, status, reply));
        QCOMPARE(status, 401);
        QVERIFY(reply.contains(QStringLiteral("아이디 또는 비밀번호가 맞지 않습니다.")));
        QCOMPARE(HttpPost(url, body), QString());
        QCOMPARE(s.count(QStringLiteral("/api/auth/login")), 2);
    }

    void requestCarriesBodyOnlyForPost_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("headerName");
        QTest::addColumn<bool>("bodySent");
        QTest::newRow("POST") << QStringLiteral("POST") << QStringLiteral("X-Test") << true;
        QTest::newRow("post in lower case") << QStringLiteral("post") << QStringLiteral("X-Test") << true;
        QTest::newRow("GET drops the body") << QStringLiteral("GET") << QStringLiteral("X-Test") << false;
        QTest::newRow("no header name") << QStringLiteral("POST") << QString() << true;
    }
    void requestCarriesBodyOnlyForPost()
    {
        QFETCH(QString, method);
        QFETCH(QString, headerName);
        QFETCH(bool, bodySent);
        TempProgram p;
        standin::Service s;
        QVERIFY(s.listen());
        s.route("*", QStringLiteral("/echo"), [](const standin::Request &) { return standin::Response(); });
        int status = 0;
        QString reply;
        const QString body = QStringLiteral("{\"query\":\"한글 본문\"}");
        QVERIFY(HttpSend(method, s.baseAddress() + QStringLiteral("/echo"), body, headerName, QStringLiteral("값1"),
                         2000, status, reply));
        QCOMPARE(s.requests().size(), 1);
        const standin::Request got = s.requests().first();
        QCOMPARE(got.method, method.toLatin1());
        QCOMPARE(QString::fromUtf8(got.body), bodySent ? body : QString());
        QCOMPARE(got.headers.contains("x-test"), !headerName.isEmpty());
        if (!headerName.isEmpty())
            QCOMPARE(QString::fromUtf8(got.headers.value("x-test")), QStringLiteral("값1"));
    }

    void replyIsReadAsUtf8WhateverItDeclares()
    {
        TempProgram p;
        standin::Service s;
        QVERIFY(s.listen());
        s.route("GET", QStringLiteral("/declared"), [](const standin::Request &) {
            return standin::Response::text(200, QStringLiteral("\xFEFF똠방각하").toUtf8(), "text/plain; charset=euc-kr");
        });
        QCOMPARE(HttpGet(s.baseAddress() + QStringLiteral("/declared")), QStringLiteral("똠방각하"));
    }

    // A server that takes the request and then keeps silent, answers too late, hangs up or breaks off its answer
    // half-way: the call gives up
    // within its time-out, logs once, and sends nothing again, GET and POST alike.
    void noAnswerIsFailureAndNeverResent_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<bool>("cutOff");
        QTest::newRow("POST answered too late") << QStringLiteral("POST") << 5000 << false << false << false;
        QTest::newRow("POST never answered") << QStringLiteral("POST") << 0 << false << true << false;
        QTest::newRow("POST connection dropped") << QStringLiteral("POST") << 0 << true << false << false;
        QTest::newRow("POST dropped after a while") << QStringLiteral("POST") << 100 << true << false << false;
        QTest::newRow("GET answered too late") << QStringLiteral("GET") << 5000 << false << false << false;
        QTest::newRow("GET connection dropped") << QStringLiteral("GET") << 0 << true << false << false;
        QTest::newRow("POST answer cut off") << QStringLiteral("POST") << 0 << false << false << true;
        QTest::newRow("GET answer cut off") << QStringLiteral("GET") << 0 << false << false << true;
    }
    void noAnswerIsFailureAndNeverResent()
    {
        QFETCH(QString, method);
        QFETCH(int, delayMs);
        QFETCH(bool, drop);
        QFETCH(bool, silent);
        QFETCH(bool, cutOff);
        TempProgram p;
        standin::Service s;
        QVERIFY(s.listen());
        const QString path = QStringLiteral("/api/admin/address/search");
        s.setFault(path, {delayMs, cutOff ? 200 : 0, QByteArray(200, 'x'), drop, silent, cutOff});
        int status = -1;
        QString reply = QStringLiteral("x");
        QVERIFY(!HttpSend(method, s.baseAddress() + path, QStringLiteral(R"({"query":"테헤란로"})"),
                          QStringLiteral("Content-Type"), QStringLiteral("application/json"), 300, status, reply));
        QCOMPARE(status, 0);
        QCOMPARE(reply, QString());
        QCOMPARE(logLines(p, QStringLiteral("HttpSendWith")), 1);
        // Give a re-sent request every chance to arrive before counting.
        QTest::qWait(50);
        QCOMPARE(s.count(path), 1);
        s.clearFaults();
        if (method == QLatin1String("POST"))
            QVERIFY(!HttpPost(s.baseAddress() + path, QStringLiteral(R"({"query":"테헤란로"})")).isEmpty());
    }

    // Nothing listens: the request cannot have reached a server, so the second attempt is made; both are logged.
    void refusedConnectionIsTriedTwice()
    {
        TempProgram p;
        quint16 port = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            port = probe.serverPort();
        }
        int status = -1;
        QString reply = QStringLiteral("x");
        QVERIFY(!HttpSend(QStringLiteral("POST"), QStringLiteral("http://127.0.0.1:%1/api/auth/login").arg(port),
                          QStringLiteral("{}"), QString(), QString(), 2000, status, reply));
        QCOMPARE(status, 0);
        QCOMPARE(reply, QString());
        QCOMPARE(logLines(p, QStringLiteral("HttpSendWith")), 2);
        QCOMPARE(HttpGet(QStringLiteral("http://127.0.0.1:%1/x").arg(port)), QString());
    }

    void malformedAddressFailsQuietly_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << QString();
        QTest::newRow("no scheme") << QStringLiteral("127.0.0.1/api");
        QTest::newRow("no host") << QStringLiteral("http:///api");
    }
    void malformedAddressFailsQuietly()
    {
        QFETCH(QString, address);
        TempProgram p;
        int status = -1;
        QString reply;
        QVERIFY(!HttpSend(QStringLiteral("GET"), address, QString(), QString(), QString(), 500, status, reply));
        QCOMPARE(status, 0);
        QCOMPARE(logLines(p, QStringLiteral("HttpSendWith")), 1);
    }

    void logLineKeepsQueryOutOfTheLog()
    {
        TempProgram p;
        standin::Service s;
        QVERIFY(s.listen());
        s.setFault(QStringLiteral("/api/auth/oauth2/exchange"), {0, 0, QByteArray(), true, false});
        QCOMPARE(HttpPost(s.baseAddress() + QStringLiteral("/api/auth/oauth2/exchange?code=SECRETCODE"), QString()),
                 QString());
        const QByteArray log = p.readFile(QStringLiteral("Log/") + QDate::currentDate().toString("yyyyMMdd") + ".log");
        QVERIFY(log.contains("/api/auth/oauth2/exchange"));
        QVERIFY(!log.contains("SECRETCODE"));
    }

    void serviceAddressJoinsWithOneSlash_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << QStringLiteral("http://h:1") << QStringLiteral("/a");
        QTest::newRow("base ends in slash") << QStringLiteral("http://h:1/") << QStringLiteral("/a");
        QTest::newRow("path without slash") << QStringLiteral("http://h:1") << QStringLiteral("a");
    }
    void serviceAddressJoinsWithOneSlash()
    {
        QFETCH(QString, base);
        QFETCH(QString, path);
        QCOMPARE(web::serviceAddress(base, path), QStringLiteral("http://h:1/a"));
    }
};

QTEST_GUILESS_MAIN(TestWebClient)
#include "tst_web_client.moc"
