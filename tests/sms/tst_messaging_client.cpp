// The messaging requests against the stand-in service: the bodies as the service reads them (key order and
// escaping), what counts as success, the texts the user sees when the service refuses or does not answer, the
// numbers of a reply, the query encoding and the array reader.
#include "common/json_text.h"
#include "common/web_client.h"
#include "shell/account_login.h"
#include "sms/messaging_client.h"
#include "sms/sms_settings.h"
#include "support/plain_http_hosts.h"
#include "support/standin_service.h"
#include "support/strict_json.h"
#include "support/temp_program.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace sms;

namespace {

const QString kSend = QStringLiteral("/api/admin/sms/send");
const QString kCancel = QStringLiteral("/api/admin/sms/cancel");
const QString kLogin = QStringLiteral("/api/admin/sms/sms-login");
const QString kRemain = QStringLiteral("/api/admin/sms/aligo-remain");
const QString kSave = QStringLiteral("/api/admin/sms/provider-save");

// A program pointed at a stand-in of its own.
struct Fixture {
    // Declared before the service because the service starts on this program's state; destruction
    // runs the other way, so the service goes first.
    TempProgram p;
    standin::Service service;
    Fixture() { QVERIFY(service.startFor(p.state)); }
    const AppState &state() const { return p.state; }
    // The body of the last request to a path.
    QString lastBody(const QString &path) const
    {
        // The list is held in a local so that both iterators belong to the same container. Walking
        // it backwards finds the newest request to the path.
        const auto requests = service.requests();
        for (auto it = requests.crbegin(); it != requests.crend(); ++it)
            if (it->path == path)
                return QString::fromUtf8(it->body);
        return {};
    }
    standin::Request lastRequest(const QString &path) const
    {
        const auto requests = service.requests();
        for (auto it = requests.crbegin(); it != requests.crend(); ++it)
            if (it->path == path)
                return *it;
        // No request to the path gives an empty one, whose method then fails the caller's
        // comparison.
        return {};
    }
    void answer(const QString &path, int status, const QByteArray &body)
    {
        standin::Fault f;
        f.status = status;
        f.body = body;
        service.setFault(path, f);
    }
    // The request is counted, but the connection ends without an answer; this differs from an
    // empty body, which arrives with a status.
    void drop(const QString &path)
    {
        standin::Fault f;
        f.drop = true;
        service.setFault(path, f);
    }
};


// A service of the test's own: it reads each request whole, then answers 200 with `body` at once, one byte every
// `dripMs`, or never (`silent`). It counts the connections that reached it and the requests it read.
class FakeService : public QObject {
public:
    // Listens on a port the system picks, so tests don't collide. The fake lives in the test's own
    // thread: it accepts and answers only while the client's call, or the test itself, lets events
    // run.
    explicit FakeService(const QHostAddress &at = QHostAddress::LocalHost)
    {
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] { take(); });
        // A constructor can't hand a failure back, so the result is kept and each test checks it
        // first.
        listening = server.listen(at);
    }
    // The host can be chosen, so a test may reach the same port by another name or address of this
    // computer.
    QString base(const QString &host = QStringLiteral("127.0.0.1")) const
    {
        return QStringLiteral("http://%1:%2").arg(host).arg(server.serverPort());
    }

    QTcpServer server;
    bool listening = false;
    // Counted apart from requests: a client that connects and then sends nothing raises this one
    // alone.
    int connections = 0;
    int requests = 0;
    // 46 bytes, a number the timing of the slow replies rests on. It holds a success with its two
    // figures, and a sign-in reads it as a success too.
    QByteArray body = "{\"ok\":true,\"sentCount\":1,\"remainingBalance\":9}";
    // Milliseconds between single bytes; 0 sends the body in one piece.
    int dripMs = 0;
    bool silent = false;
    // Lets a test prove that the whole body went out a byte at a time before the call returned.
    int bytesDripped = 0;

private:
    void take()
    {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            ++connections;
            // Each connection gathers its own bytes, since one request may arrive in several
            // pieces. The buffer lives on the heap because the handlers outlast this function, and
            // it is freed when the socket is destroyed.
            auto *seen = new QByteArray;
            QObject::connect(socket, &QObject::destroyed, [seen] { delete seen; });
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, seen] {
                *seen += socket->readAll();
                const qsizetype end = seen->indexOf("\r\n\r\n");
                // The blank line that ends the headers has not come yet; the next piece continues
                // from here.
                if (end < 0)
                    return;
                // Header names are matched in lower case, as their case carries no meaning. The
                // cut leaves the blank line out.
                const QByteArray head = seen->left(end).toLower();
                const qsizetype at = head.indexOf("content-length:");
                // 15 is the length of "content-length:". The value runs from there to the next \r.
                // If this is the last header, no \r follows, the computed length is negative and
                // mid takes the rest. Without the header the body counts as empty.
                const int length = at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toInt();
                // Headers, the 4 bytes of the blank line and the body must all be there. Answering
                // earlier would count a request that was only half read.
                if (seen->size() < end + 4 + length)
                    return;
                // Cleared before the answer, so bytes that arrive later start a new request
                // instead of answering this one twice.
                seen->clear();
                ++requests;
                answer(socket);
            });
        }
    }
    void answer(QTcpSocket *socket)
    {
        // Returns with the socket left open. The client sees silence, not a closed connection,
        // which is what the silence rule and the cancel are tested on.
        if (silent)
            return;
        // The headers go out at once in both modes with the full length, so a client knows that a
        // slowly sent body is not finished yet.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\n\r\n");
        if (dripMs <= 0) {
            socket->write(body);
            // Closes only after the waiting bytes are written, so the body is not lost.
            socket->disconnectFromHost();
            return;
        }
        // A child of the socket, so a client that hangs up early takes the timer with it and no
        // tick writes to a dead socket.
        auto *drip = new QTimer(socket);
        // The position is kept inside the lambda, which is why it is mutable; each connection has
        // a count of its own.
        QObject::connect(drip, &QTimer::timeout, socket, [this, socket, drip, sent = 0]() mutable {
            socket->write(body.mid(sent++, 1));
            ++bytesDripped;
            // Stopped before closing, or the next tick would write past the end of the body.
            if (sent >= body.size()) {
                drip->stop();
                socket->disconnectFromHost();
            }
        });
        drip->start(dripMs);
    }
};

// The smallest valid message list: one recipient, no subject, type 0 and an empty send time.
QString oneMessage()
{
    return JsonMessages({JsonMsg(QStringLiteral("01011112222"), QStringLiteral("안녕"), QStringLiteral("홍길동"),
                                 QString(), 0, QString(), QString())});
}

} // namespace

class TestMessagingClient : public QObject {
    Q_OBJECT
private slots:
    // Every body, as the service receives it: keys in the service's order, no blanks, numbers bare.
    void bodiesInOrder_data()
    {
        // The bodies are written out as text and compared as text. Comparing parsed JSON would
        // hide a changed key order or an added blank.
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
        // A fresh service for each row, so the count of 1 below belongs to this call alone.
        Fixture f;
        const QString id = QStringLiteral("demo");
        const QString pw = QStringLiteral("demo1234");
        ProviderLink link;
        QString message;
        // The replies are dropped on purpose: this test looks only at what was sent. The last
        // branch takes the balance row.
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
        // Compares with the row's column of that name and prints both texts when they differ.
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
        // The outcome doesn't matter here; the call is made for its query, with a blank and a plus
        // that an unencoded query could lose.
        TelnoOk(f.state(), QStringLiteral("홍 길+동"), QStringLiteral("010"));
        const standin::Request r = f.lastRequest(QStringLiteral("/api/admin/sms/telno-check"));
        QCOMPARE(r.method, QByteArray("GET"));
        const QList<QPair<QString, QString>> items = {{QStringLiteral("id"), QStringLiteral("홍 길+동")},
                                                      {QStringLiteral("telno"), QStringLiteral("010")}};
        // Compared as a list, so the order of the two items counts as well as their values.
        QCOMPARE(r.query.queryItems(QUrl::FullyDecoded), items);
    }

    void oneMessageObject()
    {
        // CRLF becomes one \n escape and the tab a plain blank, while quotes and backslashes are
        // escaped. The other fields show their places: the name goes out as etc1, and the picture
        // as faxFile.
        QCOMPARE(JsonMsg(QStringLiteral("0101234567"), QStringLiteral("첫 줄\r\n\"둘\"\t\\"), QStringLiteral("김(예)"),
                         QStringLiteral("제목"), 5, QStringLiteral("pic_1.jpg"), QStringLiteral("2026-12-28 09:30:00")),
                 QStringLiteral("{\"destPhone\":\"0101234567\",\"msgBody\":\"첫 줄\\n\\\"둘\\\" \\\\\",\"subject\":\"제목\","
                                "\"etc1\":\"김(예)\",\"msgType\":5,\"faxFile\":\"pic_1.jpg\",\"sendTime\":\"2026-12-28 09:30:00\"}"));
        // No messages still give a valid array, and the items are joined as they are, without
        // being escaped a second time.
        QCOMPARE(JsonMessages({}), QStringLiteral("[]"));
        QCOMPARE(JsonMessages({QStringLiteral("{}"), QStringLiteral("{}")}), QStringLiteral("[{},{}]"));
    }

    // Success is "ok" true, as the bare value or as the string; nothing else.
    void okValues_data()
    {
        // The rows with an x carry a user id besides the flag, so a link filled in from a reply
        // that was not a success would be noticed.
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
        // A known value beforehand tells "left alone" apart from "overwritten with nothing".
        link.aligoUserId = QStringLiteral("before");
        QCOMPARE(SmsAligoRemain(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), link).ok, ok);
        // The link is read only from a successful reply.
        QCOMPARE(link.aligoUserId, ok ? QStringLiteral("x") : QStringLiteral("before"));
        // The same replies through the send, since the rule must hold for the call that costs
        // money as well as for the balance.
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
        // The message at the top sounds like a refusal, but without an "ok" beside it the reply
        // stays unknown, and its text must not be shown as the outcome.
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
        // The sign-in gets the same reply, because it must not take a nested flag for a success
        // either.
        f.answer(kLogin, 200, reply);
        const CountReply r = SmsSend(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"),
                                     QStringLiteral("01012345678"), 19, oneMessage(), QString());
        // Three flags, three facts: an answer came, it was no success, and it settled nothing. A
        // caller that looked at ok alone would treat this as a refusal.
        QVERIFY(r.answered);
        QVERIFY(!r.ok);
        QVERIFY(!r.settled);
        QCOMPARE(r.failure, web::failureText(sendNoReplyText(), web::unreadableReplyMessage()));
        // The row with a nested count of 3 must not leak that figure into a reply that is not
        // settled.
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
        // The brackets balance, so this is refused for its depth and not for a syntax error. The
        // reader has to turn it down without running out of stack.
        const QByteArray deep = "{\"ok\":true,\"sentCount\":1,\"x\":" + QByteArray(100000, '[')
            + QByteArray(100000, ']') + "}";
        const QString unreadable = web::unreadableReplyMessage();
        // A plain array instead of separate rows, because each reply is needed under three calls.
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
        // 3 calls times 11 replies give 33 rows, named like "cancel, cut JSON". A reservation is a
        // send with a time, so it has rows of its own but no path of its own.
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
        // Only the chosen path gets the prepared reply; a request to another path would show up in
        // the total count below.
        const QString path = call == u"cancel" ? kCancel : kSend;
        f.answer(path, status, reply);
        CountReply r;
        QString unknown;
        if (call == u"cancel") {
            r = SmsCancel(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), 1, 19, QStringLiteral("[\"1\"]"));
            // The cancel's text names the support phone, so it is built from the same settings the
            // client loads.
            unknown = cancelNoReplyText(smssettings::load(f.state()).supportPhone);
        } else {
            // A time far ahead stays in the future whenever the test runs. A plain send has an
            // empty one.
            const QString at = call == u"reservation" ? QStringLiteral("2099-01-02 08:00:00") : QString();
            const QString messages = JsonMessages({JsonMsg(QStringLiteral("01011112222"), QStringLiteral("안녕"),
                                                           QStringLiteral("홍길동"), QString(), 0, QString(), at)});
            r = SmsSend(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), QStringLiteral("01012345678"), 19,
                        messages, QString());
            unknown = sendNoReplyText();
            // Makes sure the reservation really went out with its time; otherwise these rows would
            // only repeat the plain send.
            QVERIFY(f.lastBody(kSend).contains(QStringLiteral("\"sendTime\":\"") + at + QLatin1Char('"')));
        }
        QVERIFY(r.answered);
        QVERIFY(!r.ok);
        QVERIFY(!r.settled);
        QCOMPARE(r.sentCount, 0);
        QCOMPARE(r.failure, web::failureText(unknown, why));
        // The text must open as a missing answer and must not hold the wording of a refusal: a
        // user told that nothing was sent might send again and pay twice.
        QVERIFY(r.failure.startsWith(QStringLiteral("서버 응답이 없습니다.")));
        QVERIFY(!r.failure.contains(QStringLiteral("하지 못했습니다. 서버 응답:")));
        // The reader's technical wording about whole JSON is not meant for the user.
        QVERIFY(!r.failure.contains(QStringLiteral("온전한 JSON")));
        QCOMPARE(f.service.count(path), 1);
        // The total is checked too: neither a second try nor a lookup on another path may follow.
        QCOMPARE(f.service.requests().size(), 1);
    }

    // A success reply's figures come from its own object, not from a nested one.
    void figuresFromTopLevel()
    {
        Fixture f;
        // The nested figures come first in the text, so a search for the first "sentCount" would
        // give 99. The balance exists only inside the nested object and therefore counts as
        // missing, which is 0.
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
        // Listens on all addresses, so that the hosts of the rows lead to this very port. A count
        // of 0 then means the client held back, not that nobody could be reached.
        FakeService fake(QHostAddress::Any);
        QVERIFY(fake.listening);
        TempProgram p;
        p.state.serviceBase = fake.base(host);
        // The precondition of the row: the main sign-in's own rule refuses this address.
        QVERIFY(!login::mayCarryPassword(p.state.serviceBase));
        const QString pw = QStringLiteral("demo1234");
        ProviderLink link;
        QString message;
        // The calls run in the order written. Their results are kept as plain Reply because the
        // checks below need only the fields shared by all of them.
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
            // Set apart from a missing answer, so a caller can tell "refused to send" from "sent
            // and heard nothing".
            QVERIFY(r.unsafeAddress);
            QCOMPARE(r.failure, login::insecureServiceText());
        }
        // The link call reports through its message argument as well, and this must carry the same
        // reason.
        QCOMPARE(message, login::insecureServiceText());
        QVERIFY(link.aligoUserId.isEmpty());
        // The fake shares this thread, so a waiting connection is counted only once events have
        // run. Without this the 0 below would prove nothing.
        QCoreApplication::processEvents();
        QCOMPARE(fake.connections, 0);
        QVERIFY(!fake.server.hasPendingConnections());
        // The same fake on this computer's own address takes the same sign-in: the count above could see one.
        p.state.serviceBase = fake.base();
        // The default body serves as a successful sign-in here.
        QVERIFY(SmsLogin(p.state, QStringLiteral("demo"), pw, link).ok);
        QCOMPARE(fake.connections, 1);
        QCOMPARE(fake.requests, 1);
    }

    // A reply that comes slowly but keeps coming is not cut by the silence rule, however long it takes in all;
    // one that stops coming is, and the send then may or may not have gone.
    void slowReplyIsNotSilence()
    {
        FakeService fake;
        QVERIFY(fake.listening);
        TempProgram p;
        // The fake's default address is this computer, where plain http is allowed.
        p.state.serviceBase = fake.base();
        // 46 bytes at 40 ms each take about 1840 ms, more than four times the silence limit of 400
        // ms, while each single gap is a tenth of it.
        fake.dripMs = 40;
        web::Watch watch;
        watch.silenceMs = 400;   // ten gaps between bytes; the whole reply takes far longer
        const CountReply r = SmsSend(p.state, QStringLiteral("demo"), QStringLiteral("demo1234"),
                                     QStringLiteral("01012345678"), 19, oneMessage(), QString(), watch);
        // Prints the failure text, which tells a timeout from a misread body.
        QVERIFY2(r.ok, qPrintable(r.failure));
        QCOMPARE(r.sentCount, 1);
        QCOMPARE(r.remainingBalance, 9);
        QCOMPARE(fake.bytesDripped, int(fake.body.size()));
        // Guards the test itself: with a shorter body or a faster drip, a limit on the total time
        // could pass unnoticed.
        QVERIFY(fake.body.size() * fake.dripMs > 2 * watch.silenceMs);
        QCOMPARE(fake.requests, 1);
    }
    void silenceEndsSendAsUnknown()
    {
        FakeService fake;
        QVERIFY(fake.listening);
        TempProgram p;
        p.state.serviceBase = fake.base();
        // The request is read and counted but not answered, so the client can't know whether the
        // send was carried out.
        fake.silent = true;
        web::Watch watch;
        watch.silenceMs = 300;
        const CountReply r = SmsSend(p.state, QStringLiteral("demo"), QStringLiteral("demo1234"),
                                     QStringLiteral("01012345678"), 19, oneMessage(), QString(), watch);
        QVERIFY(!r.ok);
        QVERIFY(!r.answered);
        QCOMPARE(r.reason, web::timedOutMessage());
        // Not the no-reply text: this one says that it is unknown whether the message went, and
        // leads to the results window.
        QCOMPARE(r.failure, web::failureText(sendUnknownText(), r.reason));
        QVERIFY(r.failure.startsWith(QStringLiteral("응답이 없어 발송 여부를 알 수 없습니다.")));
        QVERIFY(r.failure.contains(QStringLiteral("발송결과에서 확인해 주십시오.")));
        QCOMPARE(fake.requests, 1);   // never sent again
    }

    // A cancel through the watch ends the call at once; the service may have taken the send, and the user is
    // told so. A sign-in given up is no sign-in.
    void cancelThroughWatch()
    {
        FakeService fake;
        QVERIFY(fake.listening);
        TempProgram p;
        p.state.serviceBase = fake.base();
        fake.silent = true;
        int asked = 0;
        web::Watch watch;
        // Called by the client while it waits; returning false gives the call up. The fake's count
        // is up to date here because both run in one thread.
        watch.going = [&] {
            ++asked;
            return fake.requests == 0;   // the user presses 취소 once the service holds the request
        };
        const CountReply r = SmsSend(p.state, QStringLiteral("demo"), QStringLiteral("demo1234"),
                                     QStringLiteral("01012345678"), 19, oneMessage(), QString(), watch);
        // Without this a call that ended for some other reason could pass without the watch being
        // used.
        QVERIFY(asked > 0);
        QVERIFY(!r.ok);
        QVERIFY(!r.answered);
        QCOMPARE(r.reason, web::cancelledMessage());
        QCOMPARE(r.failure, web::failureText(sendUnknownText(), web::cancelledMessage()));
        QVERIFY(r.failure.startsWith(QStringLiteral("응답이 없어 발송 여부를 알 수 없습니다.")));
        QVERIFY(r.failure.contains(QStringLiteral("발송결과에서 확인해 주십시오.")));
        // The request had arrived before the cancel, which is why the text speaks of an unknown
        // outcome, and giving up must not start a second try.
        QCOMPARE(fake.requests, 1);

        ProviderLink link;
        // Refuses to go on from the first question, so this sign-in ends even though the fake
        // would stay silent for good. The other settings of the watch keep their defaults.
        const LoginReply login = SmsLogin(p.state, QStringLiteral("demo"), QStringLiteral("demo1234"), link,
                                          web::Watch{[] { return false; }});
        QVERIFY(!login.ok);
        QCOMPARE(login.reason, web::cancelledMessage());
    }

    // A watch that lets the call go on changes nothing: the answer is read as without one.
    void watchedCallAnswers()
    {
        FakeService fake;
        QVERIFY(fake.listening);
        TempProgram p;
        p.state.serviceBase = fake.base();
        // 46 bytes at 20 ms take nearly a second, time enough for the watch to be asked while the
        // reply is still coming in.
        fake.dripMs = 20;
        int asked = 0;
        web::Watch watch;
        // Counts the question and says yes each time, since the count is above 0 from the first
        // call on.
        watch.going = [&] { return ++asked > 0; };
        const CountReply r = SmsSend(p.state, QStringLiteral("demo"), QStringLiteral("demo1234"),
                                     QStringLiteral("01012345678"), 19, oneMessage(), QString(), watch);
        QVERIFY(r.ok);
        QVERIFY(asked > 0);
        QCOMPARE(r.sentCount, 1);
    }

    // The sure answers, a 2xx with one whole object whose own "ok" is true or false (blanks around it allowed):
    // a success, or a refusal whose message is what the user sees. An error status says nothing sure, whatever its
    // body, and gets the no-reply text with the status.
    void answersAndWhatTheyShow_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("shown");
        QTest::newRow("success") << 200 << QByteArray("{\"ok\":true,\"sentCount\":2}") << true << true << QString();
        // Covers three allowances at once: another 2xx status, blanks around the object and beside
        // the colon, and the flag as a string.
        QTest::newRow("success, 201, blanks around")
            << 201 << QByteArray(" \r\n{\"ok\" : \"true\", \"sentCount\":2}\r\n") << true << true << QString();
        QTest::newRow("refusal with message") << 200 << QByteArray("{\"ok\":false,\"message\":\"발신번호 오류\"}") << true
                                              << false << QStringLiteral("발신번호 오류");
        QTest::newRow("refusal as a string") << 200 << QByteArray("{\"ok\":\"false\",\"message\":\"잔액 부족\"}") << true
                                             << false << QStringLiteral("잔액 부족");
        // With no message to show, the user gets the reply itself, so there is something to pass
        // on to support.
        QTest::newRow("refusal without message") << 200 << QByteArray("{\"ok\":false}") << true << false
                                                 << QStringLiteral("발송하지 못했습니다. 서버 응답: {\"ok\":false}");
        // A well-formed refusal, yet not settled: the status decides before the body is believed,
        // and the service's message is not shown.
        QTest::newRow("400 with message") << 400 << QByteArray("{\"ok\":false,\"message\":\"잔액이 부족합니다.\"}")
                                          << false << false
                                          << web::failureText(sendNoReplyText(), web::errorStatusMessage(400));
        QTest::newRow("500 page") << 500 << QByteArray("Internal Server Error") << false << false
                                  << web::failureText(sendNoReplyText(), web::errorStatusMessage(500));
    }
    void answersAndWhatTheyShow()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(bool, ok);
        Fixture f;
        f.answer(kSend, status, reply);
        const CountReply r = SmsSend(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"),
                                     QStringLiteral("01012345678"), 19, oneMessage(), QString());
        QVERIFY(r.answered);
        QCOMPARE(r.status, status);
        QTEST(r.settled, "settled");
        QCOMPARE(r.ok, ok);
        // The successful rows all report 2; a reply that is no success must leave the count at 0.
        QCOMPARE(r.sentCount, ok ? 2 : 0);
        QTEST(r.failure, "shown");
        QCOMPARE(f.service.count(kSend), 1);
    }

    // The stand-in's own refusals come through the same way.
    void serviceRefusals()
    {
        Fixture f;
        const CountReply wrong = SmsSend(f.state(), QStringLiteral("demo"), QStringLiteral("nope"),
                                         QStringLiteral("01012345678"), 19, oneMessage(), QString());
        QCOMPARE(wrong.status, 200);
        QVERIFY(wrong.settled);
        QCOMPARE(wrong.failure, QStringLiteral("아이디 또는 비밀번호가 맞지 않습니다."));
        // The password is right this time, so the refusal can only come from the sender number.
        const CountReply sender = SmsSend(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"),
                                          QStringLiteral("0311112222"), 19, oneMessage(), QString());
        QCOMPARE(sender.failure, QStringLiteral("등록되지 않은 발신번호입니다."));
        // A refused send must leave no message behind in the service.
        QVERIFY(f.service.data().sentMessages.isEmpty());
    }

    // No answer at all: the no-reply texts; the send is not tried a second time.
    void noAnswer()
    {
        Fixture f;
        // Four paths are cut off, one for each call below, because each reports a missing answer
        // in its own way.
        f.drop(kSend);
        f.drop(kCancel);
        f.drop(kSave);
        f.drop(kLogin);
        const CountReply sent = SmsSend(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"),
                                        QStringLiteral("01012345678"), 19, oneMessage(), QString());
        QVERIFY(!sent.answered);
        // The plain text without a reason line: a dropped connection gives the user nothing more
        // to go on.
        QCOMPARE(sent.failure, sendNoReplyText());
        QVERIFY(sent.failure.contains(QStringLiteral("[전송결과보기]")));
        QCOMPARE(f.service.count(kSend), 1);

        const CountReply cancelled = SmsCancel(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), 1, 19,
                                               QStringLiteral("[\"1\"]"));
        QCOMPARE(cancelled.failure, cancelNoReplyText(smssettings::load(f.state()).supportPhone));
        QVERIFY(cancelled.failure.contains(QStringLiteral("Dastrel(02-000-0000)로 연락 주세요.")));

        ProviderLink link;
        QString message;
        const Reply saved = SmsAligoSave(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"),
                                         QStringLiteral("hanbit"), QStringLiteral("ABCDEFGH"), link, message);
        QVERIFY(!saved.ok);
        // The link call puts its text into the message argument; nothing was sent to anybody, so
        // it speaks of the connection and not of the results window.
        QCOMPARE(message, QStringLiteral("서버 응답이 없습니다. 인터넷 연결을 확인해 주세요."));
        QVERIFY(link.aligoUserId.isEmpty());

        const LoginReply login = SmsLogin(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), link);
        QVERIFY(!login.ok);
        // A sign-in leaves the text empty when no answer came, so its caller has to cover that
        // case with words of its own.
        QVERIFY(login.failure.isEmpty());
        QCOMPARE(login.payment, 0);
    }

    // No answer for a reason of its own: each no-reply text says why, on the line after its first.
    void noAnswerSaysWhy_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("reply too large") << "too large";
        QTest::newRow("redirect to another host") << "redirect";
        QTest::newRow("redirects in a loop") << "loop";
    }
    void noAnswerSaysWhy()
    {
        QFETCH(QString, fault);
        Fixture f;
        const QString elsewhere = QStringLiteral("http://localhost:%1/elsewhere").arg(f.service.port());
        QString why;
        for (const QString &path : {kSend, kCancel, kSave}) {
            if (fault == QLatin1String("too large")) {
                // One byte above the limit, the smallest reply that must be refused.
                f.answer(path, 200, QByteArray(web::kDefaultMaxReplyBytes + 1, ' '));
                why = web::tooLargeMessage(web::kDefaultMaxReplyBytes);
            } else if (fault == QLatin1String("loop")) {
                const QString again = f.service.baseAddress() + path;
                // Both methods are needed: a client commonly follows a 302 after a POST with a
                // GET, and the loop has to go on either way until the limit on redirects ends it.
                for (const QByteArray method : {QByteArray("POST"), QByteArray("GET")})
                    f.service.route(method, path, [again](const standin::Request &) {
                        // The address is captured by value, since the handler runs later, after
                        // this pass of the loop and its locals are gone.
                        return standin::Response::redirect(302, again);
                    });
                why = web::tooManyRedirectsMessage();
            } else {
                f.service.route("POST", path, [elsewhere](const standin::Request &) {
                    return standin::Response::redirect(302, elsewhere);
                });
                // The reason includes the address that was refused, so the text shows where the
                // service wanted to lead.
                why = web::refusedRedirectMessage() + QStringLiteral(": ") + elsewhere;
            }
        }
        const CountReply sent = SmsSend(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"),
                                        QStringLiteral("01012345678"), 19, oneMessage(), QString());
        QVERIFY(!sent.answered);
        QCOMPARE(sent.reason, why);
        QCOMPARE(sent.failure, web::failureText(sendNoReplyText(), why));
        // The reason is put between the first line and the rest, so the advice to look at the
        // results first stays in the text.
        QVERIFY(sent.failure.startsWith(QStringLiteral("서버 응답이 없습니다.\r\n원인: ") + why + QStringLiteral("\r\n")));
        QVERIFY(sent.failure.contains(QStringLiteral("[전송결과보기]")));

        const QString phone = smssettings::load(f.state()).supportPhone;
        QCOMPARE(SmsCancel(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), 1, 19,
                           QStringLiteral("[\"1\"]"))
                     .failure,
                 web::failureText(cancelNoReplyText(phone), why));

        ProviderLink link;
        QString message;
        QVERIFY(!SmsAligoSave(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), QStringLiteral("hanbit"),
                              QStringLiteral("ABCDEFGH"), link, message)
                     .ok);
        // The link's message joins the reason with a bare \n, unlike the CRLF in the send's text.
        QCOMPARE(message, networkFailureText() + QStringLiteral("\n원인: ") + why);
    }

    // An answer with nothing in it tells no more than no answer: the no-reply texts, which send the user to the
    // results before a second send.
    void emptyAnswer()
    {
        Fixture f;
        f.answer(kSend, 200, QByteArray());
        // An error status with no body gets the plain text as well, without the status line that a
        // 502 with a page would add.
        f.answer(kCancel, 502, QByteArray());
        QCOMPARE(SmsSend(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), QStringLiteral("01012345678"),
                         19, oneMessage(), QString())
                     .failure,
                 sendNoReplyText());
        QCOMPARE(SmsCancel(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), 1, 19,
                           QStringLiteral("[\"1\"]"))
                     .failure,
                 cancelNoReplyText(smssettings::load(f.state()).supportPhone));
        // A single blank counts as nothing too.
        f.answer(kSave, 200, QByteArray(" "));
        ProviderLink link;
        QString message;
        QVERIFY(!SmsAligoSave(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), QStringLiteral("hanbit"),
                              QStringLiteral("ABCDEFGH"), link, message)
                     .ok);
        QCOMPARE(message, networkFailureText());
    }

    // A cancel refused without a message shows the reply itself, cut to 200 characters.
    void cancelWithoutMessage()
    {
        Fixture f;
        // 22 characters of prefix, 300 of filling and 2 at the end make 324, so a cut to 200 keeps
        // the prefix and 178 of the filling. All of it is ASCII, so bytes and characters agree.
        const QByteArray reply = "{\"ok\":false,\"detail\":\"" + QByteArray(300, 'x') + "\"}";
        f.answer(kCancel, 200, reply);
        const CountReply r = SmsCancel(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), 1, 19,
                                       QStringLiteral("[\"1\"]"));
        QCOMPARE(r.failure, QStringLiteral("취소하지 못했습니다. 서버 응답: ") + QString::fromLatin1(reply.left(200)));
        // Takes the place of the answer above; now that the service gives a message, it is shown
        // alone, without the prefix and the raw reply.
        f.answer(kCancel, 200, "{\"ok\":false,\"message\":\"취소할 수 없는 자료입니다.\"}");
        QCOMPARE(SmsCancel(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), 1, 19,
                           QStringLiteral("[\"1\"]"))
                     .failure,
                 QStringLiteral("취소할 수 없는 자료입니다."));
    }

    // Numbers by the leading-number rule, halves to the even neighbour; a missing one is 0.
    void numbers_data()
    {
        // The rows mix bare numbers and strings, as both forms are read by the same rule.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("sentCount");
        QTest::addColumn<int>("remaining");
        // 12.5 lies halfway between 12 and 14's lower neighbour 13, and the even one is 12; the
        // next row's 13.5 goes up to 14 for the same reason.
        QTest::newRow("half down to even") << QByteArray("{\"ok\":true,\"sentCount\":\"12.5\"}") << 12 << 0;
        QTest::newRow("half up to even") << QByteArray("{\"ok\":true,\"sentCount\":13.5,\"remainingBalance\":7}") << 14 << 7;
        // Reading stops at the first character that can't belong to the number, so "1,200" is 1
        // and not 1200.
        QTest::newRow("leading number") << QByteArray("{\"ok\":true,\"sentCount\":\"3건\",\"remainingBalance\":\"1,200\"}")
                                        << 3 << 1;
        QTest::newRow("negative") << QByteArray("{\"ok\":true,\"sentCount\":-2,\"remainingBalance\":null}") << -2 << 0;
        // More than an int holds; the result is 0, not a clipped or wrapped figure.
        QTest::newRow("too large") << QByteArray("{\"ok\":true,\"sentCount\":99999999999}") << 0 << 0;
    }
    void numbers()
    {
        QFETCH(QByteArray, reply);
        Fixture f;
        f.answer(kSend, 200, reply);
        const CountReply r = SmsSend(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"),
                                     QStringLiteral("01012345678"), 19, oneMessage(), QString());
        // An odd figure does not undo the success: the messages went out, whatever the count says.
        QVERIFY(r.ok);
        QTEST(r.sentCount, "sentCount");
        QTEST(r.remainingBalance, "remaining");
    }

    // Letters, digits and - . _ ~ stay as they are; anything else goes byte by byte from UTF-8, so
    // one syllable becomes three groups. A blank is %20 and not +.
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

    // An index outside the list gives an empty string instead of a crash, and so does a list that
    // was never filled.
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
        // Holds a quote and a backslash, which JSON must escape, and an apostrophe, which must
        // stay bare.
        const QString pw = QStringLiteral("pa\"ss\\wo'rd");
        standin::SmsAccount a;
        a.accountId = QStringLiteral("quoted");
        a.password = pw;
        a.balance = 500;
        // Added straight to the service's data, so the account exists with exactly this password
        // before the sign-in.
        f.service.data().smsAccounts.insert(a.accountId, a);
        ProviderLink link;
        const LoginReply r = SmsLogin(f.state(), a.accountId, pw, link);
        QVERIFY(r.ok);
        QCOMPARE(r.payment, 500);
        bool ok = false;
        // Read back with the tests' own strict parser, so an error in the client's JSON code can't
        // hide itself by being made twice.
        const QVariantMap body = strictjson::parse(f.lastBody(kLogin).toUtf8(), &ok).toMap();
        QVERIFY(ok);
        QCOMPARE(body.value(QStringLiteral("password")).toString(), pw);
        // Also compared as raw text: each special character is escaped once, not twice.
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
        // The count is the points divided by the price of 9, rounded down: 2222.
        QCOMPARE(link.aligoSmsCount, 20000 / 9);
        QCOMPARE(link.aligoKeyMask, QStringLiteral("TEST") + QString(20, QLatin1Char('*')));
        QVERIFY(!link.ownSendingStopped);
        QVERIFY(!SmsLogin(f.state(), QStringLiteral("aligo"), QStringLiteral("wrong"), link).ok);
        // The same link is used again on purpose. This account has no Aligo link, so the user id
        // left from the sign-in above must be cleared; otherwise one account would show another's
        // link.
        QVERIFY(SmsLogin(f.state(), QStringLiteral("stopped"), QStringLiteral("stop1234"), link).ok);
        QVERIFY(link.ownSendingStopped);
        QVERIFY(link.aligoUserId.isEmpty());
    }

    // The social sign-in's token: the code exchange gives it, and it signs in the member's messaging account.
    void tokenSignIn()
    {
        Fixture f;
        // Puts the code in place as if the social sign-in had just ended; the exchange below turns
        // it into a token for this member.
        f.service.data().issuedCodes.insert(QStringLiteral("CODE1"), QStringLiteral("demo"));
        const QString exchange = HttpPost(f.service.baseAddress() + QStringLiteral("/api/auth/oauth2/exchange?code=CODE1"),
                                          QString());
        const QString token = JsonValue(exchange, QStringLiteral("accessToken"));
        QVERIFY(!token.isEmpty());
        ProviderLink link;
        // The token alone decides whose account this is; no id is sent, so the reply has to name
        // it.
        const LoginReply r = SmsLoginToken(f.state(), token, link);
        QVERIFY(r.ok);
        QCOMPARE(r.id, QStringLiteral("demo"));
        QCOMPARE(r.payment, 50000);
        QVERIFY(!SmsLoginToken(f.state(), QStringLiteral("made-up"), link).ok);
        // A refused token must not name an account either, or the program could go on as that
        // member.
        QVERIFY(SmsLoginToken(f.state(), QStringLiteral("made-up"), link).id.isEmpty());
    }

    // After a link with a key of eight characters the mask is its first four and 20 "*"; the balance comes along.
    void aligoKeyMask()
    {
        Fixture f;
        ProviderLink link;
        // Left from an earlier try; a successful save has to clear it, or the user would see an
        // old error beside a working link.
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

        // A link of its own, so what the successful save filled in can't pass for the result of
        // this one.
        ProviderLink refused;
        QVERIFY(!SmsAligoSave(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), QStringLiteral("newid"),
                              QStringLiteral("KEY1****"), refused, message)
                     .ok);
        // Eight characters in the shape of a mask are refused as a key, and the user sees the
        // service's own words.
        QCOMPARE(message, QStringLiteral("알리고 API Key가 맞지 않습니다."));
        QVERIFY(refused.aligoKeyMask.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMessagingClient)
#include "tst_messaging_client.moc"
