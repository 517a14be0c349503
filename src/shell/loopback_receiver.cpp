#include "shell/loopback_receiver.h"

#include "platform/app_error.h"
#include "platform/error_log.h"
#include "common/json_text.h"
#include "platform/codec.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>

namespace oauth {
namespace {
const QString kSource = QStringLiteral("loopback_receiver.cpp");

constexpr std::chrono::milliseconds kAcceptPoll{30};
constexpr std::chrono::milliseconds kReadPoll{20};
constexpr std::chrono::milliseconds kReadTimeout{3000};
// The request line of the sign-in is far shorter; a peer sending more is not read further.
constexpr qsizetype kMaxRequest = 8192;

// A listener whose connections buffer no more than a request may hold, also while they wait to be accepted: a peer
// that sends without end is held back by TCP instead of filling memory.
class CappedServer : public QTcpServer {
protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setReadBufferSize(kMaxRequest + 1);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        addPendingConnection(socket);
    }
};

QString donePage()
{
    return QStringLiteral("<!doctype html><html><head><meta charset=\"euc-kr\">")
        + QStringLiteral("<title>로그인 완료</title></head>")
        + QStringLiteral("<body style=\"font-family:sans-serif;text-align:center;padding-top:60px\">")
        + QStringLiteral("<h2>로그인 완료</h2><p>이 창을 닫고 프로그램으로 돌아가세요.</p></body></html>");
}

// The request text up to its first line end, or what came within the read time-out (never past the wait's own
// deadline); empty when the first line does not end within kMaxRequest bytes.
QByteArray ReadRequest(QTcpSocket &socket, const QDeadlineTimer &waitDeadline)
{
    QByteArray text;
    const QDeadlineTimer deadline = std::min(QDeadlineTimer(kReadTimeout), waitDeadline);
    while (true) {
        const QByteArray chunk = socket.read(kMaxRequest + 1 - text.size());
        if (!chunk.isEmpty()) {
            const qsizetype from = std::max<qsizetype>(0, text.size() - 1);
            text += chunk;
            const qsizetype lineEnd = text.indexOf("\r\n", from);
            if (lineEnd >= 0)
                return lineEnd + 2 <= kMaxRequest ? text : QByteArray();
            if (text.size() > kMaxRequest)
                return {};
        }
        if (deadline.hasExpired()
            || (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0))
            break;
        QCoreApplication::processEvents();
        socket.waitForReadyRead(int(kReadPoll.count()));
    }
    return text;
}

void SendDone(QTcpSocket &socket)
{
    socket.write(doneAnswer());
    socket.flush();
    socket.waitForBytesWritten(1000);
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(200);
}
} // namespace

QString OAuthNewState()
{
    static const char digits[] = "0123456789abcdef";
    QString s;
    s.reserve(24);
    for (int i = 0; i < 24; ++i)
        s += QLatin1Char(digits[QRandomGenerator::system()->bounded(16)]);
    return s;
}

QString OAuthProvKo(const QString &provider)
{
    const QString p = provider.trimmed().toLower();
    if (p == QLatin1String("google"))
        return QStringLiteral("구글");
    if (p == QLatin1String("kakao"))
        return QStringLiteral("카카오");
    if (p == QLatin1String("naver"))
        return QStringLiteral("네이버");
    return QStringLiteral("소셜");
}

QString GetQueryParam(const QByteArray &request, const QString &name)
{
    // Each byte is one character, as it came over the wire; the value is decoded afterwards.
    const QString text = QString::fromLatin1(request);
    const qsizetype get = text.indexOf(QLatin1String("GET "));
    if (get < 0)
        return {};
    const qsizetype http = text.indexOf(QLatin1String(" HTTP"), get + 4);
    if (http < 0)
        return {};
    const QString target = text.mid(get + 4, http - get - 4);
    const qsizetype q = target.indexOf(QLatin1Char('?'));
    if (q < 0)
        return {};
    const QString query = target.mid(q + 1) + QLatin1Char('&');
    const QString key = name + QLatin1Char('=');
    qsizetype at = 0;
    while ((at = query.indexOf(key, at)) >= 0) {
        if (at == 0 || query.at(at - 1) == QLatin1Char('&')) {
            const qsizetype start = at + key.size();
            return UrlDecode(query.mid(start, query.indexOf(QLatin1Char('&'), start) - start));
        }
        at += 1;
    }
    return {};
}

QByteArray doneAnswer()
{
    const QByteArray page = codec::toAnsi(donePage());
    const QString head = QStringLiteral("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=euc-kr\r\n")
        + QStringLiteral("Content-Length: ") + QString::number(page.size())
        + QStringLiteral("\r\nConnection: close\r\n\r\n");
    return codec::toAnsi(head) + page;
}

OAuthListener::OAuthListener() = default;
OAuthListener::~OAuthListener() { stop(); }

int OAuthListener::start()
{
    stop();
    for (int port = kFirstPort; port <= kLastPort; ++port) {
        std::unique_ptr<QTcpServer> server = std::make_unique<CappedServer>();
        server->setMaxPendingConnections(1);
        if (server->listen(QHostAddress::LocalHost, quint16(port))) {
            server_ = std::move(server);
            ++generation_;
            return port;
        }
    }
    return 0;
}

QString OAuthListener::waitForCode(const QString &state, std::chrono::milliseconds timeout)
{
    if (!server_)
        return {};
    const unsigned mine = generation_;
    const QDeadlineTimer deadline(timeout);
    while (true) {
        while (server_ && generation_ == mine && !deadline.hasExpired() && server_->hasPendingConnections()) {
            std::unique_ptr<QTcpSocket> socket(server_->nextPendingConnection());
            if (!socket)
                break;
            socket->setParent(nullptr);   // the wait may outlive the server (another sign-in restarts it)
            // Only the loopback interface is bound, but a peer is still checked before it is believed.
            const bool local = socket->peerAddress().isLoopback();
            const QByteArray request = ReadRequest(*socket, deadline);
            QString code;
            QString got;
            try {
                code = GetQueryParam(request, QStringLiteral("code"));
                got = GetQueryParam(request, QStringLiteral("state"));
            } catch (const AppError &e) {
                // A query that cannot be decoded is answered like any other and the wait goes on.
                LogError(kSource, QStringLiteral("OAuthWaitForCode"), e);
                code.clear();
            }
            SendDone(*socket);
            if (local && got == state && !code.isEmpty())
                return code;
        }
        if (!server_ || generation_ != mine || deadline.hasExpired())
            return {};
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(kAcceptPoll.count()));
        if (server_ && generation_ == mine && !server_->hasPendingConnections())
            server_->waitForNewConnection(int(std::min<qint64>(kAcceptPoll.count(),
                                                                std::max<qint64>(0, deadline.remainingTime()))));
    }
}

void OAuthListener::stop()
{
    if (server_) {
        server_->close();
        server_.reset();
    }
    ++generation_;
}

bool OAuthListener::isListening() const { return server_ && server_->isListening(); }
int OAuthListener::port() const { return server_ ? server_->serverPort() : 0; }

} // namespace oauth
