// The web client against the stand-in online service and small servers of its own: answers of every kind,
// time-outs, refused connections, replies over the size cap (and the memory they may take), redirects, that a POST
// is never sent twice, and that the reason of a failure reaches the message the user reads.
#include "common/online_service.h"
#include "common/web_client.h"
#include "platform/codec.h"
#include "support/process_memory.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

#include <QDate>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <atomic>
#include <future>
#include <thread>
#include <zlib.h>

namespace {
// A server of the test's own on 127.0.0.1, in a thread of its own as a real server would be, so the client cannot
// slow it down: it answers every request with `head`, then `bodyBytes` bytes of body (in chunks of their own length
// when `chunked`), then keeps the connection open until the client leaves. It
// counts the connections and the requests (connections that carried a whole request head: one the client opened and
// dropped unused, as Qt's HTTP layer may when a machine is loaded, asks for nothing), and the body bytes it sent on the latest one
// (clients here make one at a time). Paced,
// it sends at most 64 KB a millisecond: loopback at memory speed would outrun any client's reaction, which no real
// network does; unpaced, it sends as fast as the client's side takes it in. The body is `start` once, then `piece`
// again and again. With `redirectTo`, the first request gets only a 302 to that address. No answer lasts
// longer than 20 seconds.
class RawServer {
public:
    QByteArray head;
    qint64 bodyBytes = 0;
    bool chunked = false;
    bool paced = true;
    QByteArray start;
    QByteArray piece = QByteArray(64 * 1024, 'x');
    QByteArray redirectTo;
    std::atomic<int> connections = 0;
    std::atomic<int> requests = 0;
    std::atomic<qint64> sent = 0;

    ~RawServer()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    bool listen()
    {
        std::promise<quint16> listening;
        std::future<quint16> port = listening.get_future();
        thread_ = std::thread([this, &listening] { serve(listening); });
        port_ = port.get();
        return port_ != 0;
    }
    quint16 port() const { return port_; }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1/notice.txt").arg(port_); }

private:
    static constexpr int kPollMs = 20;
    static constexpr int kLongestAnswerMs = 20000;
    bool open(QTcpSocket &s) const { return !stop_ && s.state() == QAbstractSocket::ConnectedState; }

    void serve(std::promise<quint16> &listening)
    {
        QTcpServer server;
        listening.set_value(server.listen(QHostAddress::LocalHost) ? server.serverPort() : 0);
        while (!stop_ && server.isListening()) {
            if (!server.waitForNewConnection(kPollMs))
                continue;
            std::unique_ptr<QTcpSocket> s(server.nextPendingConnection());
            ++connections;
            answer(*s);
        }
    }
    void answer(QTcpSocket &s)
    {
        QElapsedTimer clock;
        clock.start();
        const auto going = [&] { return open(s) && clock.elapsed() < kLongestAnswerMs; };
        QByteArray request;
        while (going() && !request.contains("\r\n\r\n"))
            if (s.waitForReadyRead(kPollMs))
                request += s.readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        if (++requests == 1 && !redirectTo.isEmpty()) {
            s.write("HTTP/1.1 302 Found\r\nLocation: " + redirectTo + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            while (going() && s.bytesToWrite() > 0)
                s.waitForBytesWritten(kPollMs);
            return;
        }
        sent = 0;
        s.write(head);
        while (going() && sent < bodyBytes) {
            const QByteArray &chunk = sent == 0 && !start.isEmpty() ? start : piece;
            const qint64 n = std::min<qint64>(chunk.size(), bodyBytes - sent);
            if (chunked)
                s.write(QByteArray::number(n, 16) + "\r\n");
            s.write(chunk.constData(), n);
            if (chunked)
                s.write("\r\n");
            sent += n;
            while (going() && s.bytesToWrite() > 0)
                s.waitForBytesWritten(kPollMs);
            if (paced)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));   // a fast network, but not memory speed
        }
        while (going()) {
            s.waitForReadyRead(kPollMs);
            s.readAll();
        }
    }

    std::thread thread_;
    std::atomic<bool> stop_ = false;
    quint16 port_ = 0;
};

// A gzip stream of zeros without end: `start` (the header and the first megabyte), then `piece` (64 MB of zeros in
// 64 KB) as often as wanted. Each part ends in a sync flush, and the window then holds only zeros, so the same
// piece follows any number of times.
struct EndlessZeros {
    QByteArray start;
    QByteArray piece;
};
EndlessZeros endlessGzipZeros()
{
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    const QByteArray zeros(1024 * 1024, '\0');
    const auto deflated = [&](int megabytes) {
        QByteArray out;
        char buffer[64 * 1024];
        for (int i = 0; i < megabytes; ++i) {
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
            z.avail_in = uInt(zeros.size());
            do {
                z.next_out = reinterpret_cast<Bytef *>(buffer);
                z.avail_out = sizeof buffer;
                deflate(&z, i + 1 == megabytes ? Z_SYNC_FLUSH : Z_NO_FLUSH);
                out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
            } while (z.avail_out == 0);
        }
        return out;
    };
    EndlessZeros e;
    e.start = deflated(1);
    e.piece = deflated(64);
    deflateEnd(&z);
    return e;
}

// Starts the peak afresh at the present size, where the kernel allows it; where it does not, the peak of the tests
// before stays, which is why the test that measures runs first.
void restartPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}
} // namespace

class TestWebClient : public QObject {
    Q_OBJECT

    static int logLines(const TempProgram &p, const QString &procedure)
    {
        const QString log = codec::fromAnsi(
            p.readFile(QStringLiteral("Log/") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + ".log"));
        return int(log.count(QLatin1Char('\t') + procedure + QLatin1Char('\t')));
    }

private slots:
    // A server on this computer that sends a body without end as fast as the client takes it in: the call fails at
    // the cap, and Qt's HTTP layer, which reads in a thread of its own, must not take in more than the client reads
    // (it once held half a gigabyte within a second). Measured as the growth of the process's peak memory during
    // the call, before any other test has raised that peak.
    void endlessLocalReplyStaysWithinMemory_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("gzip");
        QTest::addColumn<bool>("redirect");
        QTest::addColumn<QString>("failure");
        const QString tooLarge = web::tooLargeMessage(web::kDefaultMaxReplyBytes);
        const QByteArray open = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n";
        QTest::newRow("no length") << open << false << false << tooLarge;
        QTest::newRow("chunked")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n")
            << false << false << tooLarge;
        QTest::newRow("length beyond the cap")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2000000000\r\n\r\n")
            << false << false << tooLarge;
        QTest::newRow("behind a same-site redirect") << open << false << true << tooLarge;
        // Never asked for: it is not inflated (which Qt would do ahead of the cap), and cannot be read.
        QTest::newRow("gzip of zeros, not asked for")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Encoding: gzip\r\n"
                          "Connection: close\r\n\r\n")
            << true << false << web::encodedReplyMessage();
    }
    void endlessLocalReplyStaysWithinMemory()
    {
        QFETCH(QByteArray, head);
        QFETCH(bool, gzip);
        QFETCH(bool, redirect);
        QFETCH(QString, failure);
        TempProgram p;
        RawServer server;
        server.head = head;
        server.bodyBytes = qint64(2) * 1024 * 1024 * 1024;
        server.chunked = head.contains("chunked");
        server.paced = false;
        if (gzip) {
            const EndlessZeros zeros = endlessGzipZeros();
            server.start = zeros.start;
            server.piece = zeros.piece;
        }
        if (redirect)
            server.redirectTo = "/moved";
        QVERIFY(server.listen());
        // A loaded machine: once the body flows, the thread that reads the reply is kept from it for a while, as
        // other work or the scheduler would, and falls behind the socket. Only what is taken in meanwhile is measured.
        QTimer busy;
        bool stalled = false;
        QObject::connect(&busy, &QTimer::timeout, [&] {
            if (!stalled && server.sent > 0) {
                stalled = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
        });
        busy.start(1);
        restartPeak();
        const qint64 before = fixture::peakMemoryBytes();
        QVERIFY(before > 0);
        int status = -1;
        QString reply = QStringLiteral("x");
        QString got;
        QVERIFY(!HttpSend(QStringLiteral("GET"), server.address(), QString(), QString(), QString(), 10000, status,
                          reply, web::kDefaultMaxReplyBytes, &got));
        const qint64 growth = fixture::peakMemoryBytes() - before;
        QCOMPARE(got, failure);
        QCOMPARE(status, 0);
        QCOMPARE(reply, QString());
        QCOMPARE(server.requests.load(), redirect ? 2 : 1);
        QVERIFY(server.sent < server.bodyBytes);
        QVERIFY2(growth < 100 * 1024 * 1024, qPrintable(QStringLiteral("peak memory grew by %1 MB, %2 MB sent")
                                                            .arg(growth >> 20)
                                                            .arg(server.sent.load() >> 20)));
    }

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
        QCOMPARE(got.headers.value("accept-encoding"), QByteArray("identity"));   // nothing to inflate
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

    // A reply larger than the call allows fails as soon as that is known: a body without end, or a length announced
    // beyond the cap. The transfer stops there, nothing is sent again, and the log says why.
    void replyOverTheCapFails_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<qint64>("bodyBytes");
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<bool>("answered");
        constexpr qint64 kNoEnd = 64 * 1024 * 1024;   // the test's own bound on "endless"
        const QByteArray open = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n";
        const auto sized = [](qint64 n) {
            return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(n)
                + "\r\n\r\n";
        };
        QTest::newRow("endless body, default cap") << open << kNoEnd << web::kDefaultMaxReplyBytes << false;
        QTest::newRow("endless body, small cap") << open << kNoEnd << qint64(100 * 1024) << false;
        QTest::newRow("length announced beyond the cap, then silence")
            << sized(qint64(1) << 40) << qint64(10) << web::kDefaultMaxReplyBytes << false;
        QTest::newRow("chunked body without end")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n") << kNoEnd << qint64(100 * 1024)
            << false;
        QTest::newRow("body of exactly the cap") << sized(300 * 1024) << qint64(300 * 1024) << qint64(300 * 1024)
                                                 << true;
        QTest::newRow("caller allows more than the default")
            << sized(web::kDefaultMaxReplyBytes + 1024) << web::kDefaultMaxReplyBytes + 1024
            << 2 * web::kDefaultMaxReplyBytes << true;
    }
    void replyOverTheCapFails()
    {
        QFETCH(QByteArray, head);
        QFETCH(qint64, bodyBytes);
        QFETCH(qint64, cap);
        QFETCH(bool, answered);
        TempProgram p;
        RawServer server;
        server.head = head;
        server.bodyBytes = bodyBytes;
        server.chunked = head.contains("chunked");
        QVERIFY(server.listen());
        int status = -1;
        QString reply = QStringLiteral("x");
        QString failure;
        const bool got = HttpSend(QStringLiteral("GET"), server.address(), QString(), QString(), QString(), 10000,
                                  status, reply, cap, &failure);
        QCOMPARE(got, answered);
        QCOMPARE(server.requests.load(), 1);
        if (answered) {
            QCOMPARE(status, 200);
            QCOMPARE(reply.size(), bodyBytes);
            QVERIFY(failure.isEmpty());
            return;
        }
        QCOMPARE(status, 0);
        QCOMPARE(reply, QString());
        // The cap, not the time-out, ended the call: a time-out would have its own text.
        QCOMPARE(failure, web::tooLargeMessage(cap));
        QVERIFY(server.sent < bodyBytes || bodyBytes < cap);
        QCOMPARE(logLines(p, QStringLiteral("HttpSendWith")), 1);
        const QString log = codec::fromAnsi(
            p.readFile(QStringLiteral("Log/") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + ".log"));
        QVERIFY(log.contains(web::tooLargeMessage(cap)));
    }

    // The notice download at start-up meets a body without end: the download fails, and the program goes on.
    void endlessNoticeIsNotDownloaded()
    {
        TempProgram p;
        RawServer server;
        server.head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n";
        server.bodyBytes = 64 * 1024 * 1024;
        QVERIFY(server.listen());
        int status = -1;
        QByteArray body("x");
        QVERIFY(!web::HttpGetBytes(server.address(), 10000, status, body));
        QCOMPARE(status, 0);
        QVERIFY(body.isEmpty());
        QVERIFY(server.sent < server.bodyBytes);
        const QString path = p.home() + QStringLiteral("notice.txt");
        QVERIFY(!DownloadFile(server.address(), path));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(server.requests.load(), 2);
    }

    // A redirect is followed only to the same scheme and host; a POST is never carried, nor turned into a GET, to
    // another host. A redirect that keeps the POST (307, 308) would send the body again and is not followed at all:
    // its answer comes back as it is.
    void redirectOnlyWithinTheSameSite_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("target");    // "same", "other host", "other scheme"
        QTest::addColumn<QString>("outcome");   // "followed", "refused", "as is"
        QTest::newRow("GET 302 same site") << "GET" << 302 << "same" << "followed";
        QTest::newRow("POST 303 same site") << "POST" << 303 << "same" << "followed";
        QTest::newRow("GET 302 other host") << "GET" << 302 << "other host" << "refused";
        QTest::newRow("GET 301 other scheme") << "GET" << 301 << "other scheme" << "refused";
        QTest::newRow("POST 302 other host") << "POST" << 302 << "other host" << "refused";
        QTest::newRow("POST 303 other host") << "POST" << 303 << "other host" << "refused";
        QTest::newRow("POST 307 other host") << "POST" << 307 << "other host" << "as is";
        QTest::newRow("POST 308 other host") << "POST" << 308 << "other host" << "as is";
        QTest::newRow("POST 307 same site") << "POST" << 307 << "same" << "as is";
    }
    void redirectOnlyWithinTheSameSite()
    {
        QFETCH(QString, method);
        QFETCH(int, code);
        QFETCH(QString, target);
        QFETCH(QString, outcome);
        TempProgram p;
        standin::Service s;
        QVERIFY(s.listen());
        RawServer other;
        other.head = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\n";
        other.bodyBytes = 5;
        QVERIFY(other.listen());
        QString location = QStringLiteral("/moved");
        if (target == QLatin1String("other host"))
            location = QStringLiteral("http://localhost:%1/moved").arg(other.port());
        else if (target == QLatin1String("other scheme"))
            location = QStringLiteral("https://127.0.0.1:%1/moved").arg(other.port());
        s.route("*", QStringLiteral("/old"), [code, location](const standin::Request &) {
            return standin::Response::redirect(code, location);
        });
        s.route("*", QStringLiteral("/moved"), [](const standin::Request &) {
            return standin::Response::text(200, "arrived");
        });
        int status = -1;
        QString reply;
        QString failure;
        const bool got = HttpSend(method, s.baseAddress() + QStringLiteral("/old"), QStringLiteral("{\"a\":1}"),
                                  QStringLiteral("Content-Type"), QStringLiteral("application/json"), 3000, status,
                                  reply, web::kDefaultMaxReplyBytes, &failure);
        QTest::qWait(50);
        QCOMPARE(other.connections.load(), 0);
        QCOMPARE(s.count(QStringLiteral("/old")), 1);
        QCOMPARE(s.count(QStringLiteral("/moved")), outcome == QLatin1String("followed") ? 1 : 0);
        if (outcome == QLatin1String("refused")) {
            QVERIFY(!got);
            QCOMPARE(status, 0);
            QVERIFY2(failure.startsWith(web::refusedRedirectMessage()), qPrintable(failure));
            QCOMPARE(logLines(p, QStringLiteral("HttpSendWith")), 1);
            return;
        }
        QVERIFY(got);
        QVERIFY(failure.isEmpty());
        QCOMPARE(status, outcome == QLatin1String("followed") ? 200 : code);
        if (outcome == QLatin1String("followed"))
            QCOMPARE(reply, QStringLiteral("arrived"));
    }

    // Why a call failed reaches its `failure` and the message its caller shows: a refused redirect, a reply too
    // large and a time-out each say so; a server that is not there at all leaves the caller's text as it is. The
    // caller here is the address search, whose text every address window shows.
    void failureReasonReachesTheUser_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("told");
        QTest::newRow("redirect to another host") << "redirect" << true;
        QTest::newRow("reply too large") << "too large" << true;
        QTest::newRow("no answer in time") << "time-out" << true;
        QTest::newRow("nothing listens") << "no server" << false;
    }
    void failureReasonReachesTheUser()
    {
        QFETCH(QString, fault);
        QFETCH(bool, told);
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        const QString path = QStringLiteral("/api/admin/address/search");
        const QString elsewhere = QStringLiteral("http://localhost:%1/api/admin/address/search").arg(s.port());
        QString expected;
        if (fault == QLatin1String("redirect")) {
            s.route("POST", path, [elsewhere](const standin::Request &) {
                return standin::Response::redirect(302, elsewhere);
            });
            expected = web::refusedRedirectMessage() + QStringLiteral(": ") + elsewhere;
        } else if (fault == QLatin1String("too large")) {
            s.route("POST", path, [](const standin::Request &) {
                return standin::Response::text(200, QByteArray(web::kDefaultMaxReplyBytes + 1, 'x'));
            });
            expected = web::tooLargeMessage(web::kDefaultMaxReplyBytes);
        } else if (fault == QLatin1String("time-out")) {
            s.setFault(path, {0, 0, QByteArray(), false, true});
            expected = web::timedOutMessage();
        } else {
            s.close();
            expected = web::noAnswerMessage();
        }
        int status = -1;
        QString reply;
        QString failure;
        QVERIFY(!HttpSend(QStringLiteral("POST"), p.state.serviceBase + path, QStringLiteral(R"({"query":"테헤란로"})"),
                          QStringLiteral("Content-Type"), QStringLiteral("application/json"), 300, status, reply,
                          web::kDefaultMaxReplyBytes, &failure));
        QCOMPARE(failure, expected);

        const AddressSearchResult found = SearchAddress(p.state, QStringLiteral("테헤란로"));
        QVERIFY(!found.answered);
        QCOMPARE(found.failure, expected);
        const QString shown = AddressSearchFailedText(found.failure);
        QCOMPARE(shown, told ? AddressSearchFailedText() + QStringLiteral("\n원인: ") + expected
                             : AddressSearchFailedText());
        // The log keeps the network layer's own word beside it.
        const QString log = codec::fromAnsi(
            p.readFile(QStringLiteral("Log/") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + ".log"));
        QVERIFY2(log.contains(expected), qPrintable(log));
    }

    // The reason goes on a line of its own after the first line of the caller's text, in that text's line breaks;
    // the plain failure, and none at all, leave the text as it is.
    void failureTextPlacesTheReason_data()
    {
        QTest::addColumn<QString>("noAnswer");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("shown");
        const QString late = web::timedOutMessage();
        QTest::newRow("one line") << QStringLiteral("서버 응답이 없습니다.") << late
                                  << QStringLiteral("서버 응답이 없습니다.\n원인: ") + late;
        QTest::newRow("lines in LF") << QStringLiteral("연결할 수 없습니다.\n\n다시 시도해 주십시요.") << late
                                     << QStringLiteral("연결할 수 없습니다.\n원인: ") + late
                                            + QStringLiteral("\n\n다시 시도해 주십시요.");
        QTest::newRow("lines in CR LF") << QStringLiteral("서버 응답이 없습니다.\r\n\r\n나눠서 보내주세요.") << late
                                        << QStringLiteral("서버 응답이 없습니다.\r\n원인: ") + late
                                               + QStringLiteral("\r\n\r\n나눠서 보내주세요.");
        QTest::newRow("plain failure") << QStringLiteral("서버 응답이 없습니다.") << web::noAnswerMessage()
                                       << QStringLiteral("서버 응답이 없습니다.");
        QTest::newRow("no failure") << QStringLiteral("서버 응답이 없습니다.") << QString()
                                    << QStringLiteral("서버 응답이 없습니다.");
    }
    void failureTextPlacesTheReason()
    {
        QFETCH(QString, noAnswer);
        QFETCH(QString, failure);
        QTEST(web::failureText(noAnswer, failure), "shown");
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
