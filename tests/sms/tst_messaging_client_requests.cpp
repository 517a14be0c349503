// The messaging requests against the stand-in service: the bodies as the service reads them (key order and
// escaping), what counts as success, the numbers of a reply, the password's transport and escaping, the sign-ins,
// the query encoding and the array reader.
#include "messaging_service.h"

namespace {

const QString kRemain = QStringLiteral("/api/admin/sms/aligo-remain");

} // namespace

class TestMessagingClientRequests : public QObject {
    Q_OBJECT
private slots:
    // Every body, as the service receives it: keys in the service's order, no blanks, numbers bare.
    void bodiesInOrder_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::newRow("sign-in") << "login" << kLogin << "{\"accountId\":\"demo\",\"password\":\"demo1234\"}";
        QTest::newRow("token sign-in") << "token" << QStringLiteral("/api/admin/sms/sms-login-token")
                                       << "{\"accessToken\":\"tok\"}";
        QTest::newRow("send") << "send" << kSend
                              << "{\"accountId\":\"demo\",\"password\":\"demo1234\",\"sendPhone\":\"01012345678\","
                                 "\"pricePerMsg\":19,\"messages\":[{\"destPhone\":\"01011112222\",\"msgBody\":\"안녕\","
                                 "\"subject\":\"\",\"etc1\":\"홍길동\",\"msgType\":0,\"faxFile\":\"\",\"sendTime\":\"\"}],\"provider\":\"\"}";
        QTest::newRow("cancel") << "cancel" << kCancel
                                << "{\"accountId\":\"demo\",\"password\":\"demo1234\",\"kubun\":3,\"pricePerMsg\":49,"
                                   "\"cmids\":[\"1000002\",\"1000001\"]}";
        QTest::newRow("provider link") << "save" << kSave
                                       << "{\"accountId\":\"demo\",\"password\":\"demo1234\",\"provider\":\"aligo\","
                                          "\"aligoUserId\":\"hanbit\",\"aligoKey\":\"ABCDEFGH\"}";
        QTest::newRow("Aligo balance") << "remain" << kRemain << "{\"accountId\":\"demo\",\"password\":\"demo1234\"}";
    }
    void bodiesInOrder()
    {
        QFETCH(QString, request);
        QFETCH(QString, path);
        Fixture f;
        const QString id = QStringLiteral("demo");
        const QString pw = QStringLiteral("demo1234");
        ProviderLink link;
        QString message;
        if (request == u"login")
            SmsLogin(f.state(), id, pw, link);
        else if (request == u"token")
            SmsLoginToken(f.state(), QStringLiteral("tok"), link);
        else if (request == u"send")
            SmsSend(f.state(), id, pw, QStringLiteral("01012345678"), 19, oneMessage(), QString());
        else if (request == u"cancel")
            SmsCancel(f.state(), id, pw, 3, 49, QStringLiteral("[\"1000002\",\"1000001\"]"));
        else if (request == u"save")
            SmsAligoSave(f.state(), id, pw, QStringLiteral("hanbit"), QStringLiteral("ABCDEFGH"), link, message);
        else
            SmsAligoRemain(f.state(), id, pw, link);
        QCOMPARE(f.service.count(path), 1);
        QTEST(f.lastBody(path), "body");
        const standin::Request r = f.lastRequest(path);
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.headers.value("content-type"), QByteArray("application/json"));
    }

    // The sender-number check is the one GET: id, then the number, each percent-encoded.
    void senderCheckQuery()
    {
        Fixture f;
        const Reply yes = TelnoOk(f.state(), QStringLiteral("demo"), QStringLiteral("01012345678"));
        QVERIFY(yes.ok);
        const Reply no = TelnoOk(f.state(), QStringLiteral("demo"), QStringLiteral("01099990000"));
        QVERIFY(no.answered);
        QVERIFY(!no.ok);
        TelnoOk(f.state(), QStringLiteral("홍 길+동"), QStringLiteral("010"));
        const standin::Request r = f.lastRequest(QStringLiteral("/api/admin/sms/telno-check"));
        QCOMPARE(r.method, QByteArray("GET"));
        const QList<QPair<QString, QString>> items = {{QStringLiteral("id"), QStringLiteral("홍 길+동")},
                                                      {QStringLiteral("telno"), QStringLiteral("010")}};
        QCOMPARE(r.query.queryItems(QUrl::FullyDecoded), items);
    }

    void oneMessageObject()
    {
        QCOMPARE(JsonMsg(QStringLiteral("0101234567"), QStringLiteral("첫 줄\r\n\"둘\"\t\\"), QStringLiteral("김(예)"),
                         QStringLiteral("제목"), 5, QStringLiteral("pic_1.jpg"), QStringLiteral("2026-12-28 09:30:00")),
                 QStringLiteral("{\"destPhone\":\"0101234567\",\"msgBody\":\"첫 줄\\n\\\"둘\\\" \\\\\",\"subject\":\"제목\","
                                "\"etc1\":\"김(예)\",\"msgType\":5,\"faxFile\":\"pic_1.jpg\",\"sendTime\":\"2026-12-28 09:30:00\"}"));
        QCOMPARE(JsonMessages({}), QStringLiteral("[]"));
        QCOMPARE(JsonMessages({QStringLiteral("{}"), QStringLiteral("{}")}), QStringLiteral("[{},{}]"));
    }

    // Success is "ok" true, as the bare value or as the string; nothing else.
    void okValues_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("ok");
        QTest::newRow("bare true") << QByteArray("{\"ok\":true,\"aligoUserId\":\"x\"}") << true;
        QTest::newRow("string true") << QByteArray("{\"ok\":\"true\",\"aligoUserId\":\"x\"}") << true;
        QTest::newRow("string True") << QByteArray("{\"ok\":\"True\",\"aligoUserId\":\"x\"}") << false;
        QTest::newRow("false") << QByteArray("{\"ok\":false}") << false;
        QTest::newRow("one") << QByteArray("{\"ok\":1}") << false;
        QTest::newRow("missing") << QByteArray("{\"aligoUserId\":\"x\"}") << false;
        QTest::newRow("not JSON") << QByteArray("<html>ok</html>") << false;
    }
    void okValues()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, ok);
        Fixture f;
        f.answer(kRemain, 200, reply);
        ProviderLink link;
        link.aligoUserId = QStringLiteral("before");
        QCOMPARE(SmsAligoRemain(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), link).ok, ok);
        // The link is read only from a successful reply.
        QCOMPARE(link.aligoUserId, ok ? QStringLiteral("x") : QStringLiteral("before"));
        f.answer(kSend, 200, reply);
        QCOMPARE(SmsSend(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), QStringLiteral("01012345678"),
                         19, oneMessage(), QString())
                     .ok,
                 ok);
    }

    // A send whose reply has no "ok" of its own that says true or false is never a success, nor a sure refusal:
    // a nested "ok", an "ok" inside an error page or an array, or a "True" leave it unknown, and the user gets the
    // no-reply text that sends them to the results first, never a message that says it was not sent.
    void onlyTopLevelOkIsSuccess_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("nested ok with message")
            << QByteArray("{\"error\":{\"ok\":true},\"message\":\"잔액이 부족하여 발송하지 못했습니다.\"}");
        QTest::newRow("nested ok and nested message")
            << QByteArray("{\"result\":{\"ok\":true,\"message\":\"발송 완료\",\"sentCount\":3}}");
        QTest::newRow("HTML page with ok") << QByteArray("<html><body>{\"ok\":true}</body></html>");
        QTest::newRow("string True") << QByteArray("{\"ok\":\"True\",\"message\":\"확인 필요\"}");
        QTest::newRow("array") << QByteArray("[{\"ok\":true}]");
    }
    void onlyTopLevelOkIsSuccess()
    {
        QFETCH(QByteArray, reply);
        Fixture f;
        f.answer(kSend, 200, reply);
        f.answer(kLogin, 200, reply);
        const CountReply r = SmsSend(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"),
                                     QStringLiteral("01012345678"), 19, oneMessage(), QString());
        QVERIFY(r.answered);
        QVERIFY(!r.ok);
        QVERIFY(!r.settled);
        QCOMPARE(r.failure, web::failureText(sendNoReplyText(), web::unreadableReplyMessage()));
        QCOMPARE(r.sentCount, 0);
        ProviderLink link;
        QVERIFY(!SmsLogin(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), link).ok);
    }

    // A send, a reservation or a cancel the service may have carried out, with an answer that cannot be read: the
    // no-reply text (with why), which sends the user to the results window; one request, never repeated. Only a
    // 2xx with one whole JSON object, nothing after it and no key twice, gives a sure outcome.
    void garbledReplyIsUnknown_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("why");
        const QByteArray deep = "{\"ok\":true,\"sentCount\":1,\"x\":" + QByteArray(100000, '[')
            + QByteArray(100000, ']') + "}";
        const QString unreadable = web::unreadableReplyMessage();
        const struct {
            const char *name;
            int status;
            QByteArray reply;
            QString why;
        } replies[] = {
            {"trailing banner", 200, "{\"ok\":true,\"sentCount\":1}<!-- proxy -->", unreadable},
            {"cut JSON", 200, "{\"ok\":true,\"sentCount\":1,\"remainingBal", unreadable},
            {"cut inside a string", 200, "{\"ok\":\"tr", unreadable},
            {"top-level array", 200, "[{\"ok\":true,\"sentCount\":1}]", unreadable},
            {"nested 100,000 deep", 200, deep, unreadable},
            {"HTML page", 200, "<html><body><h1>200 OK</h1>{\"ok\":true}</body></html>", unreadable},
            {"duplicated ok", 200, "{\"ok\":true,\"ok\":false,\"sentCount\":1}", unreadable},
            {"duplicated ok, refusal first", 200, "{\"ok\":false,\"message\":\"실패\",\"ok\":true}", unreadable},
            {"key twice in a nested object", 200, "{\"ok\":false,\"d\":{\"a\":1,\"a\":2}}", unreadable},
            {"4xx with a refusal", 400, "{\"ok\":false,\"message\":\"잔액이 부족합니다.\"}",
             web::errorStatusMessage(400)},
            {"5xx page", 502, "<html>Bad Gateway</html>", web::errorStatusMessage(502)},
        };
        for (const QString call : {QStringLiteral("send"), QStringLiteral("reservation"), QStringLiteral("cancel")})
            for (const auto &r : replies)
                QTest::addRow("%s, %s", qPrintable(call), r.name) << call << r.status << r.reply << r.why;
    }
    void garbledReplyIsUnknown()
    {
        QFETCH(QString, call);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, why);
        Fixture f;
        const QString path = call == u"cancel" ? kCancel : kSend;
        f.answer(path, status, reply);
        CountReply r;
        QString unknown;
        if (call == u"cancel") {
            r = SmsCancel(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), 1, 19, QStringLiteral("[\"1\"]"));
            unknown = cancelNoReplyText(smssettings::load(f.state()).supportPhone);
        } else {
            const QString at = call == u"reservation" ? QStringLiteral("2099-01-02 08:00:00") : QString();
            const QString messages = JsonMessages({JsonMsg(QStringLiteral("01011112222"), QStringLiteral("안녕"),
                                                           QStringLiteral("홍길동"), QString(), 0, QString(), at)});
            r = SmsSend(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), QStringLiteral("01012345678"), 19,
                        messages, QString());
            unknown = sendNoReplyText();
            QVERIFY(f.lastBody(kSend).contains(QStringLiteral("\"sendTime\":\"") + at + QLatin1Char('"')));
        }
        QVERIFY(r.answered);
        QVERIFY(!r.ok);
        QVERIFY(!r.settled);
        QCOMPARE(r.sentCount, 0);
        QCOMPARE(r.failure, web::failureText(unknown, why));
        QVERIFY(r.failure.startsWith(QStringLiteral("서버 응답이 없습니다.")));
        QVERIFY(!r.failure.contains(QStringLiteral("하지 못했습니다. 서버 응답:")));
        QVERIFY(!r.failure.contains(QStringLiteral("온전한 JSON")));
        QCOMPARE(f.service.count(path), 1);
        QCOMPARE(f.service.requests().size(), 1);
    }

    // A success reply's figures come from its own object, not from a nested one.
    void figuresFromTopLevel()
    {
        Fixture f;
        f.answer(kSend, 200, "{\"detail\":{\"sentCount\":99,\"remainingBalance\":5},\"ok\":true,\"sentCount\":2}");
        const CountReply r = SmsSend(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"),
                                     QStringLiteral("01012345678"), 19, oneMessage(), QString());
        QVERIFY(r.ok);
        QCOMPARE(r.sentCount, 2);
        QCOMPARE(r.remainingBalance, 0);
    }

    // The password, a social sign-in's token and the Aligo key go only where the main sign-in sends its password:
    // over plain http to an address that is not this computer nothing is sent, not even a connection, and the
    // sign-in's text says why.
    void passwordNotSentInTheClear_data() { plainhttp::addHosts(); }
    void passwordNotSentInTheClear()
    {
        QFETCH(QString, host);
        FakeService fake(QHostAddress::Any);
        QVERIFY(fake.listening);
        TempProgram p;
        p.state.serviceBase = fake.base(host);
        QVERIFY(!login::mayCarryPassword(p.state.serviceBase));
        const QString pw = QStringLiteral("demo1234");
        ProviderLink link;
        QString message;
        const QList<Reply> replies = {
            SmsLogin(p.state, QStringLiteral("demo"), pw, link),
            SmsLoginToken(p.state, QStringLiteral("token-of-a-social-sign-in"), link),
            SmsSend(p.state, QStringLiteral("demo"), pw, QStringLiteral("01012345678"), 19, oneMessage(), QString()),
            SmsCancel(p.state, QStringLiteral("demo"), pw, 1, 19, QStringLiteral("[\"1\"]")),
            SmsAligoSave(p.state, QStringLiteral("demo"), pw, QStringLiteral("hanbit"), QStringLiteral("ABCDEFGH"), link,
                         message),
            SmsAligoRemain(p.state, QStringLiteral("demo"), pw, link),
        };
        for (const Reply &r : replies) {
            QVERIFY(!r.ok);
            QVERIFY(!r.answered);
            QVERIFY(r.unsafeAddress);
            QCOMPARE(r.failure, login::insecureServiceText());
        }
        QCOMPARE(message, login::insecureServiceText());
        QVERIFY(link.aligoUserId.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(fake.connections, 0);
        QVERIFY(!fake.server.hasPendingConnections());
        // The same fake on this computer's own address takes the same sign-in: the count above could see one.
        p.state.serviceBase = fake.base();
        QVERIFY(SmsLogin(p.state, QStringLiteral("demo"), pw, link).ok);
        QCOMPARE(fake.connections, 1);
        QCOMPARE(fake.requests, 1);
    }

    // Numbers by the leading-number rule, halves to the even neighbour; a missing one is 0.
    void numbers_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("sentCount");
        QTest::addColumn<int>("remaining");
        QTest::newRow("half down to even") << QByteArray("{\"ok\":true,\"sentCount\":\"12.5\"}") << 12 << 0;
        QTest::newRow("half up to even") << QByteArray("{\"ok\":true,\"sentCount\":13.5,\"remainingBalance\":7}") << 14 << 7;
        QTest::newRow("leading number") << QByteArray("{\"ok\":true,\"sentCount\":\"3건\",\"remainingBalance\":\"1,200\"}")
                                        << 3 << 1;
        QTest::newRow("negative") << QByteArray("{\"ok\":true,\"sentCount\":-2,\"remainingBalance\":null}") << -2 << 0;
        QTest::newRow("too large") << QByteArray("{\"ok\":true,\"sentCount\":99999999999}") << 0 << 0;
    }
    void numbers()
    {
        QFETCH(QByteArray, reply);
        Fixture f;
        f.answer(kSend, 200, reply);
        const CountReply r = SmsSend(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"),
                                     QStringLiteral("01012345678"), 19, oneMessage(), QString());
        QVERIFY(r.ok);
        QTEST(r.sentCount, "sentCount");
        QTEST(r.remainingBalance, "remaining");
    }

    void urlEncoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("unreserved") << "AZaz09-._~" << "AZaz09-._~";
        QTest::newRow("plus") << "+" << "%2B";
        QTest::newRow("slash") << "a/b" << "a%2Fb";
        QTest::newRow("blank") << "a b" << "a%20b";
        QTest::newRow("hangul") << "홍" << "%ED%99%8D";
        QTest::newRow("query marks") << "&=?%" << "%26%3D%3F%25";
    }
    void urlEncoding()
    {
        QFETCH(QString, text);
        QTEST(ApiUrlEnc(text), "encoded");
    }

    void arrayItems_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("item");
        const QStringList three = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        QTest::newRow("first") << three << 0 << "a";
        QTest::newRow("last") << three << 2 << "c";
        QTest::newRow("minus one") << three << -1 << "";
        QTest::newRow("one past the end") << three << 3 << "";
        QTest::newRow("never filled") << QStringList() << 0 << "";
        QTest::newRow("middle") << three << 1 << "b";
    }
    void arrayItems()
    {
        QFETCH(QStringList, items);
        QFETCH(int, index);
        QTEST(SafeArrayItem(items, index), "item");
    }

    // A password with a quote and a backslash reaches the service as typed, in a body that stays valid JSON.
    void passwordEscaped()
    {
        Fixture f;
        const QString pw = QStringLiteral("pa\"ss\\wo'rd");
        standin::SmsAccount a;
        a.accountId = QStringLiteral("quoted");
        a.password = pw;
        a.balance = 500;
        f.service.data().smsAccounts.insert(a.accountId, a);
        ProviderLink link;
        const LoginReply r = SmsLogin(f.state(), a.accountId, pw, link);
        QVERIFY(r.ok);
        QCOMPARE(r.payment, 500);
        bool ok = false;
        const QVariantMap body = strictjson::parse(f.lastBody(kLogin).toUtf8(), &ok).toMap();
        QVERIFY(ok);
        QCOMPARE(body.value(QStringLiteral("password")).toString(), pw);
        QCOMPARE(f.lastBody(kLogin), QStringLiteral("{\"accountId\":\"quoted\",\"password\":\"pa\\\"ss\\\\wo'rd\"}"));
    }

    // Sign-in reads the balance, the contact and the provider link of the reply.
    void signInReadsAccount()
    {
        Fixture f;
        ProviderLink link;
        const LoginReply r = SmsLogin(f.state(), QStringLiteral("aligo"), QStringLiteral("aligo1234"), link);
        QVERIFY(r.ok);
        QCOMPARE(r.payment, 3000);
        QCOMPARE(r.email, QStringLiteral("aligo@example.com"));
        QCOMPARE(link.provider, QStringLiteral("aligo"));
        QCOMPARE(link.aligoUserId, QStringLiteral("hanbit"));
        QCOMPARE(link.aligoPoint, 20000);
        QCOMPARE(link.aligoSmsCount, 20000 / 9);
        QCOMPARE(link.aligoKeyMask, QStringLiteral("TEST") + QString(20, QLatin1Char('*')));
        QVERIFY(!link.ownSendingStopped);
        QVERIFY(!SmsLogin(f.state(), QStringLiteral("aligo"), QStringLiteral("wrong"), link).ok);
        QVERIFY(SmsLogin(f.state(), QStringLiteral("stopped"), QStringLiteral("stop1234"), link).ok);
        QVERIFY(link.ownSendingStopped);
        QVERIFY(link.aligoUserId.isEmpty());
    }

    // The social sign-in's token: the code exchange gives it, and it signs in the member's messaging account.
    void tokenSignIn()
    {
        Fixture f;
        f.service.data().issuedCodes.insert(QStringLiteral("CODE1"), QStringLiteral("demo"));
        const QString exchange = HttpPost(f.service.baseAddress() + QStringLiteral("/api/auth/oauth2/exchange?code=CODE1"),
                                          QString());
        const QString token = JsonValue(exchange, QStringLiteral("accessToken"));
        QVERIFY(!token.isEmpty());
        ProviderLink link;
        const LoginReply r = SmsLoginToken(f.state(), token, link);
        QVERIFY(r.ok);
        QCOMPARE(r.id, QStringLiteral("demo"));
        QCOMPARE(r.payment, 50000);
        QVERIFY(!SmsLoginToken(f.state(), QStringLiteral("made-up"), link).ok);
        QVERIFY(SmsLoginToken(f.state(), QStringLiteral("made-up"), link).id.isEmpty());
    }

    // After a link with a key of eight characters the mask is its first four and 20 "*"; the balance comes along.
    void aligoKeyMask()
    {
        Fixture f;
        ProviderLink link;
        link.aligoError = QStringLiteral("old error");
        QString message;
        const Reply r = SmsAligoSave(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"),
                                     QStringLiteral("newid"), QStringLiteral("KEY12345"), link, message);
        QVERIFY(r.ok);
        QCOMPARE(message, QStringLiteral("알리고 연동을 저장했습니다."));
        QCOMPARE(link.aligoUserId, QStringLiteral("newid"));
        QCOMPARE(link.aligoKeyMask, QStringLiteral("KEY1********************"));
        QCOMPARE(link.aligoPoint, 10000);
        QVERIFY(link.aligoError.isEmpty());
        // The key never comes back whole, and the service's record holds only the mask.
        QVERIFY(!f.service.recorded().join(QLatin1Char('\n')).contains(QStringLiteral("KEY12345")));

        ProviderLink refused;
        QVERIFY(!SmsAligoSave(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), QStringLiteral("newid"),
                              QStringLiteral("KEY1****"), refused, message)
                     .ok);
        QCOMPARE(message, QStringLiteral("알리고 API Key가 맞지 않습니다."));
        QVERIFY(refused.aligoKeyMask.isEmpty());
    }
};
QTEST_GUILESS_MAIN(TestMessagingClientRequests)
#include "tst_messaging_client_requests.moc"
