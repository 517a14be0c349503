#pragma once
// The messaging requests' tests: a client against the stand-in service, a fake service that answers by hand and a
// message to send.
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

inline const QString kSend = QStringLiteral("/api/admin/sms/send");

// The same path that resultsfixture::CancelEndpoint installs its handler on.
inline const QString kCancel = QStringLiteral("/api/admin/sms/cancel");

inline const QString kLogin = QStringLiteral("/api/admin/sms/sms-login");

inline const QString kSave = QStringLiteral("/api/admin/sms/provider-save");

// A program pointed at a stand-in of its own.
struct Fixture {
    TempProgram p;
    standin::Service service;
    // The service starts on the program's state, so p must be declared before it. By default a
    // failing QVERIFY records the failure and leaves this constructor only; the test goes on with
    // the object.
    Fixture() { QVERIFY(service.startFor(p.state)); }
    const AppState &state() const { return p.state; }
    // The body of the last request to a path.
    QString lastBody(const QString &path) const
    {
        // Searches from the newest request backwards. A path that was not requested gives a null
        // string, which also counts as empty, so an empty body alone does not prove that a request
        // came.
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
        // No match gives a default-constructed request, not an error.
        return {};
    }
    // The canned status and body are set through the same fault mechanism that drop uses, so call
    // it before the request it is meant for.
    void answer(const QString &path, int status, const QByteArray &body)
    {
        standin::Fault f;
        f.status = status;
        f.body = body;
        service.setFault(path, f);
    }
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
    // Listens on a port the system picks, so several can run side by side. A test should check
    // listening before it uses base(), as the port is 0 when listen failed.
    explicit FakeService(const QHostAddress &at = QHostAddress::LocalHost)
    {
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] { take(); });
        listening = server.listen(at);
    }
    // The host changes the name in the address but not the port, so one service can be reached
    // under different names.
    QString base(const QString &host = QStringLiteral("127.0.0.1")) const
    {
        return QStringLiteral("http://%1:%2").arg(host).arg(server.serverPort());
    }

    QTcpServer server;
    bool listening = false;
    int connections = 0;
    int requests = 0;
    // Read when an answer starts and again for each dripped byte, so changing it midway would no
    // longer fit the Content-Length already sent.
    QByteArray body = "{\"ok\":true,\"sentCount\":1,\"remainingBalance\":9}";
    int dripMs = 0;
    bool silent = false;
    int bytesDripped = 0;

private:
    void take()
    {
        // One signal may stand for several waiting connections, so the loop takes them all.
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            ++connections;
            // Each connection has its own buffer, since a request can arrive in pieces. It is
            // freed when its socket is destroyed.
            auto *seen = new QByteArray;
            QObject::connect(socket, &QObject::destroyed, [seen] { delete seen; });
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, seen] {
                *seen += socket->readAll();
                const qsizetype end = seen->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const QByteArray head = seen->left(end).toLower();
                const qsizetype at = head.indexOf("content-length:");
                // The 15 is the length of "content-length:", and a request without that header
                // counts as having no body. When it is the last header no carriage return follows,
                // the length passed to mid is negative and the rest of the head is taken.
                const int length = at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toInt();
                // The 4 is the blank line's "\r\n\r\n". With the head ending at 100 and a body of
                // 20, the request is whole at 124 bytes.
                if (seen->size() < end + 4 + length)
                    return;
                // Emptied so that later data on this connection is not counted as the same request
                // again.
                seen->clear();
                ++requests;
                answer(socket);
            });
        }
    }
    void answer(QTcpSocket *socket)
    {
        // The socket stays open and the request is already counted, so the client is left waiting
        // for an answer.
        if (silent)
            return;
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\n\r\n");
        if (dripMs <= 0) {
            socket->write(body);
            // Closes only after the bytes still queued have been written.
            socket->disconnectFromHost();
            return;
        }
        auto *drip = new QTimer(socket);
        // The position lives in the lambda, hence mutable, so each connection keeps its own place.
        // The default body of 46 bytes with a dripMs of 100 takes about 4.6 seconds.
        QObject::connect(drip, &QTimer::timeout, socket, [this, socket, drip, sent = 0]() mutable {
            socket->write(body.mid(sent++, 1));
            ++bytesDripped;
            if (sent >= body.size()) {
                drip->stop();
                socket->disconnectFromHost();
            }
        });
        drip->start(dripMs);
    }
};

// The text of a list holding one message, with its number, words and name set and the remaining
// fields empty or 0.
inline QString oneMessage()
{
    return JsonMessages({JsonMsg(QStringLiteral("01011112222"), QStringLiteral("안녕"), QStringLiteral("홍길동"),
                                 QString(), 0, QString(), QString())});
}
