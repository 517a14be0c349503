// The loopback receiver of the social sign-in, spoken to over real loopback connections.
#include "platform/app_error.h"
#include "platform/codec.h"
#include "shell/loopback_receiver.h"
#include "support/temp_program.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QElapsedTimer>
#include <QtTest>
#include <atomic>
#include <memory>
#include <vector>
#include <thread>

using namespace std::chrono_literals;

namespace {
bool connectLocal(QTcpSocket &s, int port)
{
    s.connectToHost(QHostAddress::LocalHost, quint16(port));
    return s.waitForConnected(3000);
}

// A browser arriving at the receiver from another thread: one request after the other, each sent in its parts
// (with a pause between them) and its answer read before the next starts.
struct Browser {
    std::thread thread;
    QList<QByteArray> answers;
    void send(int port, QList<QList<QByteArray>> requests)
    {
        thread = std::thread([this, port, requests] {
            for (const QList<QByteArray> &parts : requests) {
                QTcpSocket s;
                QByteArray answer;
                if (connectLocal(s, port)) {
                    for (const QByteArray &part : parts) {
                        s.write(part);
                        s.waitForBytesWritten(1000);
                        std::this_thread::sleep_for(50ms);
                    }
                    while (s.waitForReadyRead(3000))
                        answer += s.readAll();
                }
                answers << answer;
            }
        });
    }
    ~Browser()
    {
        if (thread.joinable())
            thread.join();
    }
};

// Local peers that connect and then say nothing until the test ends.
struct SilentPeers {
    std::thread thread;
    std::atomic<bool> done = false;
    std::atomic<int> connected = 0;
    void open(int port, int count)
    {
        thread = std::thread([this, port, count] {
            std::vector<std::unique_ptr<QTcpSocket>> peers;
            for (int i = 0; i < count; ++i) {
                peers.push_back(std::make_unique<QTcpSocket>());
                if (connectLocal(*peers.back(), port))
                    ++connected;
            }
            while (!done)
                std::this_thread::sleep_for(10ms);
        });
    }
    ~SilentPeers()
    {
        done = true;
        if (thread.joinable())
            thread.join();
    }
};

// A local peer that sends bytes without a line end, as fast as it is let, until the receiver closes on it or it
// has sent `limit` bytes.
struct EndlessPeer {
    std::thread thread;
    std::atomic<bool> connected = false;
    std::atomic<qint64> sent = 0;
    void open(int port, qint64 limit)
    {
        thread = std::thread([this, port, limit] {
            QTcpSocket s;
            if (!connectLocal(s, port))
                return;
            connected = true;
            const QByteArray chunk(64 * 1024, 'a');
            s.write("GET /?code=");
            while (sent < limit && s.state() == QAbstractSocket::ConnectedState) {
                if (s.bytesToWrite() == 0) {
                    s.write(chunk);
                    sent += chunk.size();
                }
                s.waitForBytesWritten(50);
            }
        });
    }
    ~EndlessPeer()
    {
        if (thread.joinable())
            thread.join();
    }
};
} // namespace

class TestLoopbackReceiver : public QObject {
    Q_OBJECT
private slots:
    void stateIsTwentyFourHexDigits()
    {
        const QString a = oauth::OAuthNewState();
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{24}$")).match(a).hasMatch());
        QVERIFY(a != oauth::OAuthNewState());
    }

    void providerNames_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("google") << "google" << "구글";
        QTest::newRow("Kakao with blanks") << "  Kakao " << "카카오";
        QTest::newRow("naver") << "NAVER" << "네이버";
        QTest::newRow("empty") << "" << "소셜";
        QTest::newRow("other") << "apple" << "소셜";
    }
    void providerNames()
    {
        QFETCH(QString, id);
        QTEST(oauth::OAuthProvKo(id), "name");
    }

    void queryParam_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("code") << QByteArray("GET /?code=abc&state=s1 HTTP/1.1\r\n") << "code" << "abc";
        QTest::newRow("state last") << QByteArray("GET /?code=abc&state=s1 HTTP/1.1\r\n") << "state" << "s1";
        QTest::newRow("xcode before code") << QByteArray("GET /cb?xcode=1&code=abc HTTP/1.1\r\n") << "code" << "abc";
        QTest::newRow("name inside a value") << QByteArray("GET /?a=code=9&code=ok HTTP/1.1\r\n") << "code" << "ok";
        QTest::newRow("decoded") << QByteArray("GET /?code=a%2Cb+c HTTP/1.1\r\n") << "code" << "a,b c";
        QTest::newRow("no query") << QByteArray("GET /favicon.ico HTTP/1.1\r\n") << "code" << "";
        QTest::newRow("not GET") << QByteArray("POST /?code=abc HTTP/1.1\r\n") << "code" << "";
        QTest::newRow("no HTTP") << QByteArray("GET /?code=abc") << "code" << "";
    }
    void queryParam()
    {
        QFETCH(QByteArray, request);
        QFETCH(QString, name);
        QTEST(oauth::GetQueryParam(request, name), "value");
    }

    void answerIsTheExactEucKrPage()
    {
        const QByteArray answer = oauth::doneAnswer();
        const qsizetype split = answer.indexOf("\r\n\r\n");
        QVERIFY(split > 0);
        const QByteArray page = answer.mid(split + 4);
        QCOMPARE(page.size(), 233);
        QVERIFY(answer.startsWith("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=euc-kr\r\n"
                                  "Content-Length: 233\r\nConnection: close\r\n\r\n"));
        QCOMPARE(codec::fromAnsi(page).left(50), QStringLiteral("<!doctype html><html><head><meta charset=\"euc-kr\">"));
        QVERIFY(page.contains(codec::toAnsi(QStringLiteral("이 창을 닫고 프로그램으로 돌아가세요."))));
    }

    void takenPortIsSkipped()
    {
        oauth::OAuthListener first;
        const int a = first.start();
        QVERIFY(a >= oauth::kFirstPort && a <= oauth::kLastPort);
        oauth::OAuthListener second;
        const int b = second.start();
        QVERIFY(b != a && b >= oauth::kFirstPort && b <= oauth::kLastPort);
        first.stop();
        QVERIFY(!first.isListening());
        QVERIFY(second.isListening());
    }

    void wrongStateAndFaviconDoNotEndTheWait()
    {
        TempProgram p;
        oauth::OAuthListener listener;
        const int port = listener.start();
        QVERIFY(port != 0);
        const QString state = oauth::OAuthNewState();
        Browser browser;
        browser.send(port, {{"GET /favicon.ico HTTP/1.1\r\nHost: x\r\n\r\n"},
                            {"GET /?code=bad&state=" + state.toUpper().toLatin1() + " HTTP/1.1\r\n\r\n"},
                            // the request line in two packets
                            {"GET /?code=c%2B1&sta", "te=" + state.toLatin1() + " HTTP/1.1\r\n\r\n"}});
        QCOMPARE(listener.waitForCode(state, 10s), QStringLiteral("c+1"));
        browser.thread.join();
        QCOMPARE(browser.answers.size(), 3);
        for (const QByteArray &answer : browser.answers)
            QCOMPARE(answer, oauth::doneAnswer());
    }

    // Peers that connect and never send hold the wait no longer than its time-out, however many there are.
    void silentPeersDoNotOutlastTheTimeOut()
    {
        oauth::OAuthListener listener;
        const int port = listener.start();
        QVERIFY(port != 0);
        SilentPeers peers;
        peers.open(port, 6);
        QTRY_COMPARE(peers.connected.load(), 6);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(listener.waitForCode(QStringLiteral("abc"), 500ms), QString());
        // Well below the 3-second read time-out that a single silent peer would take without the deadline.
        QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(listener.isListening());
    }

    // A request line longer than the receiver reads is refused, even with the right state; the wait goes on to the
    // next request.
    void oversizedRequestIsRefused()
    {
        TempProgram p;
        oauth::OAuthListener listener;
        const int port = listener.start();
        QVERIFY(port != 0);
        const QByteArray state = oauth::OAuthNewState().toLatin1();
        Browser browser;
        browser.send(port, {{"GET /?code=big&state=" + state + "&pad=" + QByteArray(64 * 1024, 'a')
                             + " HTTP/1.1\r\n\r\n"},
                            {"GET /?code=good&state=" + state + " HTTP/1.1\r\n\r\n"}});
        QCOMPARE(listener.waitForCode(QString::fromLatin1(state), 10s), QStringLiteral("good"));
        browser.thread.join();
        QCOMPARE(browser.answers.size(), 2);
        QCOMPARE(browser.answers.at(1), oauth::doneAnswer());
    }

    // A peer that sends without end while it waits to be accepted (the receiver busy with a silent one) is held
    // back by TCP, not read into memory; it is then refused and the browser after it is served.
    void endlessPeerIsHeldBack()
    {
        TempProgram p;
        oauth::OAuthListener listener;
        const int port = listener.start();
        QVERIFY(port != 0);
        SilentPeers silent;
        silent.open(port, 1);
        QTRY_COMPARE(silent.connected.load(), 1);
        constexpr qint64 kLimit = 64 * 1024 * 1024;
        EndlessPeer endless;
        endless.open(port, kLimit);
        QTRY_VERIFY(endless.connected);
        const QString state = oauth::OAuthNewState();
        Browser browser;
        browser.send(port, {{"GET /?code=good&state=" + state.toLatin1() + " HTTP/1.1\r\n\r\n"}});
        QCOMPARE(listener.waitForCode(state, 20s), QStringLiteral("good"));
        silent.done = true;
        endless.thread.join();
        // Kernel buffers take a few megabytes at most; the rest waits for a reader that never comes.
        QVERIFY2(endless.sent < kLimit / 4, qPrintable(QString::number(endless.sent.load())));
    }

    void timeOutGivesEmptyAndKeepsListening()
    {
        oauth::OAuthListener listener;
        QVERIFY(listener.start() != 0);
        QCOMPARE(listener.waitForCode(QStringLiteral("abc"), 100ms), QString());
        QVERIFY(listener.isListening());
        listener.stop();
        QCOMPARE(listener.waitForCode(QStringLiteral("abc"), 100ms), QString());
    }
};

QTEST_GUILESS_MAIN(TestLoopbackReceiver)
#include "tst_loopback_receiver.moc"
