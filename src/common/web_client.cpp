#include "common/web_client.h"

#include "platform/app_error.h"
#include "platform/error_log.h"
#include "common/logged_call.h"

#include <QEventLoop>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

const QString kSource = QStringLiteral("web_client.cpp");

// Name resolution and connection get their own allowance on top of the sending and receiving time-outs; together
// they bound an attempt however slowly a server trickles its answer.
constexpr int kResolveMs = 5000;
constexpr int kConnectMs = 8000;

// A request body that can be read once only. Qt's HTTP layer silently sends a request again when the server
// closes a connection before answering; with a body that cannot be rewound it reports the failure instead, so a
// POST the server may already have acted on is never repeated behind the caller's back.
class OneShotBody : public QIODevice {
public:
    explicit OneShotBody(QByteArray data) : data_(std::move(data)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return data_.size() - pos_ + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return pos_ >= data_.size() && QIODevice::bytesAvailable() == 0; }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        const qint64 n = std::min<qint64>(max, data_.size() - pos_);
        if (n <= 0)
            return pos_ >= data_.size() ? -1 : 0;
        memcpy(out, data_.constData() + pos_, size_t(n));
        pos_ += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray data_;
    qint64 pos_ = 0;
};

struct Attempt {
    bool answered = false;
    bool reachedNoServer = false;   // failed before any connection: safe to try again
    int status = 0;
    QByteArray body;
    QString failure;
};

using Headers = QList<QPair<QByteArray, QByteArray>>;

QString utf8Text(const QByteArray &bytes)
{
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    return QString::fromUtf8(b);
}

// The address as the log may show it: no query (sign-in codes, ids) and no user part.
QString loggedAddress(const QString &address)
{
    return QUrl(address).toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

bool isConnectionFailure(QNetworkReply::NetworkError e)
{
    switch (e) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return true;
    default:
        return false;
    }
}

// An HTTP status with a complete body is an answer; a status followed by a broken transfer is not.
bool isAnswer(QNetworkReply::NetworkError e, int status)
{
    if (status <= 0)
        return false;
    if (e == QNetworkReply::NoError)
        return true;
    return e >= QNetworkReply::ContentAccessDenied && e != QNetworkReply::ProtocolFailure;
}

Attempt sendOnce(const QString &method, const QString &address, const QString &body, const Headers &headers,
                 int timeoutMs)
{
    Attempt result;
    const QUrl url(address);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
        result.failure = QStringLiteral("주소가 올바르지 않습니다");
        return result;
    }
    constexpr int kLongestMs = 10 * 60 * 1000;
    const int timeout = std::clamp(timeoutMs, 1, kLongestMs);

    QNetworkRequest request(url);
    request.setTransferTimeout(timeout);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setProtocol(QSsl::TlsV1_2OrLater);
        request.setSslConfiguration(tls);
    }
    for (const auto &h : headers)
        request.setRawHeader(h.first, h.second);

    // A manager of its own: no connection is shared with an earlier call, so nothing is re-sent on a reused one.
    QNetworkAccessManager manager;
    // Every method gets a one-shot body (empty but for POST): that is what keeps Qt from re-sending it.
    const QByteArray bytes = method.toUpper() == QLatin1String("POST") ? body.toUtf8() : QByteArray();
    auto *upload = new OneShotBody(bytes);
    request.setHeader(QNetworkRequest::ContentLengthHeader, bytes.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    QNetworkReply *reply = manager.sendCustomRequest(request, method.toLatin1(), upload);
    upload->setParent(reply);

    QEventLoop loop;
    QTimer cap;
    cap.setSingleShot(true);
    QObject::connect(&cap, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    cap.start(kResolveMs + kConnectMs + 2 * timeout);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    cap.stop();

    const QNetworkReply::NetworkError error = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (isAnswer(error, status)) {
        result.answered = true;
        result.status = status;
        result.body = reply->readAll();
    } else {
        result.reachedNoServer = isConnectionFailure(error);
        result.failure = QStringLiteral("응답을 받지 못했습니다: ")
            + QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
    }
    delete reply;
    return result;
}

} // namespace

namespace web {

QString serviceAddress(const QString &base, const QString &path)
{
    QString b = base;
    while (b.endsWith(QLatin1Char('/')))
        b.chop(1);
    return path.startsWith(QLatin1Char('/')) ? b + path : b + QLatin1Char('/') + path;
}

} // namespace web

namespace {

// One call: the attempt, and the second one when the first could not reach the server.
Attempt send(const QString &method, const QString &address, const QString &body, const Headers &headers,
             int timeoutMs)
{
    Attempt a;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        a = sendOnce(method, address, body, headers, timeoutMs);
        if (a.answered)
            return a;
        LogError(kSource, QStringLiteral("HttpSendWith"),
                 AppError(AppError::WebError, a.failure + QStringLiteral(" (") + loggedAddress(address)
                              + QLatin1Char(')'), kSource));
        if (!a.reachedNoServer)
            break;
    }
    return a;
}


} // namespace

bool HttpSend(const QString &method, const QString &address, const QString &body, const QString &headerName,
              const QString &headerValue, int timeoutMs, int &status, QString &reply)
{
    status = 0;
    reply.clear();
    return LoggedCall(kSource, QStringLiteral("HttpSend"), [&] {
        Headers headers;
        if (!headerName.isEmpty())
            headers.append({headerName.toUtf8(), headerValue.toUtf8()});
        const Attempt a = send(method, address, body, headers, timeoutMs);
        if (!a.answered)
            return false;
        status = a.status;
        reply = utf8Text(a.body);
        return true;
    });
}

bool web::HttpGetBytes(const QString &address, int timeoutMs, int &status, QByteArray &body)
{
    status = 0;
    body.clear();
    return LoggedCall(kSource, QStringLiteral("HttpGetBytes"), [&] {
        const Headers noCache = {{"Cache-Control", "no-cache"}, {"Pragma", "no-cache"}};
        const Attempt a = send(QStringLiteral("GET"), address, QString(), noCache, timeoutMs);
        if (!a.answered)
            return false;
        status = a.status;
        body = a.body;
        return true;
    });
}

QString HttpGet(const QString &address)
{
    int status = 0;
    QString reply;
    if (HttpSend(QStringLiteral("GET"), address, QString(), QString(), QString(), web::kDefaultTimeoutMs, status,
                 reply)
        && status == 200)
        return reply;
    return QString();
}

QString HttpPost(const QString &address, const QString &body, int timeoutMs)
{
    int status = 0;
    QString reply;
    if (HttpSend(QStringLiteral("POST"), address, body, QStringLiteral("Content-Type"),
                 QStringLiteral("application/json"), timeoutMs, status, reply)
        && status == 200)
        return reply;
    return QString();
}
