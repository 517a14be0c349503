#include "common/web_client.h"

#include "platform/app_error.h"
#include "platform/error_log.h"
#include "common/logged_call.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <functional>

namespace {

const QString kSource = QStringLiteral("web_client.cpp");

// Name resolution and connection get their own allowance on top of the sending and receiving time-outs; together
// they bound an attempt however slowly a server trickles its answer.
constexpr int kResolveMs = 5000;
constexpr int kConnectMs = 8000;
constexpr int kLongestMs = 10 * 60 * 1000;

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
    QString failure;   // why no answer came, as the caller gets it
    QString detail;    // the network layer's own word for it, for the log only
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

// An HTTP status with a complete body is an answer; a status followed by a broken transfer is not. Qt reports an
// error status (4xx, 5xx) and a redirect it did not follow as an error of its own, and those are answers; an error
// after a success status means the body did not come whole.
bool isAnswer(QNetworkReply::NetworkError e, int status)
{
    if (status < 200)
        return false;   // none, or an interim status (100) that is never the final answer
    if (e == QNetworkReply::NoError)
        return true;
    if (status < 300)
        return false;
    return e >= QNetworkReply::ContentAccessDenied && e != QNetworkReply::ProtocolFailure;
}

bool isTimeOut(QNetworkReply::NetworkError e)
{
    // The request's transfer time-out aborts the reply: with no refusal of ours, a cancel is that time-out.
    return e == QNetworkReply::OperationCanceledError || e == QNetworkReply::TimeoutError;
}

// A redirect is followed only where the request was sent: same scheme, same host.
bool sameSite(const QUrl &from, const QUrl &to)
{
    return from.scheme().compare(to.scheme(), Qt::CaseInsensitive) == 0
        && from.host().compare(to.host(), Qt::CaseInsensitive) == 0;
}

// Redirects followed within the site before the call gives up (Qt's own limit is 50 requests).
constexpr int kMaxRedirects = 10;

// Qt's own read buffer of a reply: the body is taken from it as it comes, so memory stays near the cap.
constexpr qint64 kReadBufferBytes = 64 * 1024;

// Bounds what Qt's HTTP thread takes in ahead of the reader. Qt passes the read buffer size to its HTTP thread only
// as a signal to the part that carries out the request, and that part is made when the request actually starts:
// for a request with a body (every one here) the start is queued, and a followed redirect queues the follow, which
// queues the new start in its turn. A size set before a start reaches nobody, and the HTTP thread then reads the
// socket as fast as the server sends, however little the reader takes (half a gigabyte in a second from a server
// on this computer). So the size is set now and again behind `hops` queued calls, which run after those starts.
void limitReadBuffer(QNetworkReply *reply, int hops)
{
    reply->setReadBufferSize(kReadBufferBytes);
    if (hops > 0)
        QMetaObject::invokeMethod(reply, [reply, hops] { limitReadBuffer(reply, hops - 1); }, Qt::QueuedConnection);
}

// A reply in an encoding other than plain bytes: none is asked for (Qt would otherwise inflate a compressed body
// in its HTTP thread, ahead of the cap), so such a reply cannot be read.
bool isEncoded(const QNetworkReply &reply)
{
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    return !encoding.isEmpty() && encoding != "identity";
}

// The bounds of a call: no data moving for `transferMs` ends an attempt, no attempt lasts past `attemptMs` nor past
// the call's `deadline`; `going`, when set, is asked every moment and false ends the call as cancelled.
struct Limits {
    int transferMs = 0;
    int attemptMs = 0;
    QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever);
    std::function<bool()> going;
};

// The limits of a plain call: a time-out without data moving, and name resolution and connection on top.
Limits plainLimits(int timeoutMs)
{
    Limits l;
    l.transferMs = timeoutMs;
    l.attemptMs = kResolveMs + kConnectMs + 2 * std::clamp(timeoutMs, 1, kLongestMs);
    return l;
}

// How often a watched call asks its watch.
constexpr int kWatchEveryMs = 100;

Attempt sendOnce(const QString &method, const QString &address, const QString &body, const Headers &headers,
                 const Limits &limits, qint64 maxBytes)
{
    Attempt result;
    maxBytes = std::max<qint64>(0, maxBytes);
    const QUrl url(address);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
        result.failure = QStringLiteral("주소가 올바르지 않습니다");
        return result;
    }
    const int timeout = std::clamp(limits.transferMs, 1, kLongestMs);

    QNetworkRequest request(url);
    request.setTransferTimeout(timeout);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setProtocol(QSsl::TlsV1_2OrLater);
        request.setSslConfiguration(tls);
    }
    for (const auto &h : headers)
        request.setRawHeader(h.first, h.second);
    request.setRawHeader("Accept-Encoding", "identity");

    // A manager of its own: no connection is shared with an earlier call, so nothing is re-sent on a reused one.
    QNetworkAccessManager manager;
    // Every method gets a one-shot body (empty but for POST): that is what keeps Qt from re-sending it.
    const QByteArray bytes = method.toUpper() == QLatin1String("POST") ? body.toUtf8() : QByteArray();
    auto *upload = new OneShotBody(bytes);
    request.setHeader(QNetworkRequest::ContentLengthHeader, bytes.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    QNetworkReply *reply = manager.sendCustomRequest(request, method.toLatin1(), upload);
    upload->setParent(reply);
    limitReadBuffer(reply, 1);

    // Past the cap, or sent to another site, the transfer is aborted at once; `refusal` says why.
    QString refusal;
    const auto refuse = [&](const QString &why) {
        if (refusal.isEmpty()) {
            refusal = why;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        if (reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid())
            return;
        bool known = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && announced > maxBytes)
            refuse(web::tooLargeMessage(maxBytes));
        else if (isEncoded(*reply))
            refuse(web::encodedReplyMessage());
    });
    // Takes what has arrived, never more than one byte past the cap; true while within the cap.
    const auto take = [&] {
        const qint64 room = maxBytes + 1 - result.body.size();
        result.body += reply->read(std::min(room, reply->bytesAvailable()));
        return result.body.size() <= maxBytes;
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        if (!take())
            refuse(web::tooLargeMessage(maxBytes));
    });
    int redirects = 0;
    QObject::connect(reply, &QNetworkReply::redirected, reply, [&](const QUrl &to) {
        if (++redirects > kMaxRedirects) {
            refuse(web::tooManyRedirectsMessage());
        } else if (sameSite(url, to)) {
            result.body.clear();
            emit reply->redirectAllowed();
            limitReadBuffer(reply, 2);   // behind the queued follow and the start it queues
        } else {
            refuse(web::refusedRedirectMessage() + QStringLiteral(": ") + loggedAddress(to.toString()));
        }
    });

    QEventLoop loop;
    QTimer cap;
    cap.setSingleShot(true);
    QObject::connect(&cap, &QTimer::timeout, reply, [&] { refuse(web::timedOutMessage()); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    cap.start(limits.deadline.isForever()
                  ? limits.attemptMs
                  : int(std::clamp<qint64>(limits.deadline.remainingTime(), 0, limits.attemptMs)));
    // The watch may let the user's events through (its wait window's 취소); an answer that came in meanwhile stands.
    QTimer watch;
    if (limits.going) {
        QObject::connect(&watch, &QTimer::timeout, reply, [&] {
            if (!limits.going() && !reply->isFinished())
                refuse(web::cancelledMessage());
        });
        watch.start(kWatchEveryMs);
    }
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    watch.stop();
    cap.stop();

    const QNetworkReply::NetworkError error = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (refusal.isEmpty() && isAnswer(error, status) && !take())
        refusal = web::tooLargeMessage(maxBytes);
    if (!refusal.isEmpty()) {
        result.body.clear();
        result.failure = refusal;
    } else if (redirects > 0 && (status < 200 || status == 301 || status == 302 || status == 303)) {
        // A redirect back to an address already visited: Qt stops there and reports a success, with the redirect's
        // own status or with one no server sent (100).
        result.body.clear();
        result.failure = web::tooManyRedirectsMessage();
    } else if (isAnswer(error, status)) {
        result.answered = true;
        result.status = status;
    } else {
        result.body.clear();
        result.reachedNoServer = isConnectionFailure(error);
        result.failure = isTimeOut(error) ? web::timedOutMessage() : web::noAnswerMessage();
        result.detail = QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
    }
    delete reply;
    return result;
}

} // namespace

namespace web {

QString tooLargeMessage(qint64 maxBytes)
{
    return QStringLiteral("응답이 허용된 크기(%1바이트)보다 커서 받기를 중단했습니다").arg(maxBytes);
}

QString refusedRedirectMessage() { return QStringLiteral("다른 서버로 옮겨 가라는 응답은 따르지 않습니다"); }

QString tooManyRedirectsMessage() { return QStringLiteral("서버가 다른 주소로 옮겨 가라는 응답을 너무 여러 번 보냈습니다"); }

QString errorStatusMessage(int status) { return QStringLiteral("서버가 오류로 답했습니다 (HTTP %1)").arg(status); }

QString unreadableReplyMessage() { return QStringLiteral("서버의 응답을 읽을 수 없습니다"); }

QString timedOutMessage() { return QStringLiteral("서버가 제때 응답하지 않았습니다"); }

QString encodedReplyMessage() { return QStringLiteral("응답이 압축된 형식으로 와서 읽을 수 없습니다"); }

QString noAnswerMessage() { return QStringLiteral("서버의 응답을 받지 못했습니다"); }

QString cancelledMessage() { return QStringLiteral("응답을 기다리다 취소했습니다"); }

QString failureText(const QString &noAnswer, const QString &failure)
{
    if (failure.isEmpty() || failure == noAnswerMessage())
        return noAnswer;
    const QString br = noAnswer.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    const QString reason = br + QStringLiteral("원인: ") + failure;
    const qsizetype firstLineEnd = noAnswer.indexOf(br);
    if (firstLineEnd < 0)
        return noAnswer + reason;
    return noAnswer.left(firstLineEnd) + reason + noAnswer.mid(firstLineEnd);
}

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
             const Limits &limits, qint64 maxBytes)
{
    Attempt a;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        a = sendOnce(method, address, body, headers, limits, maxBytes);
        if (a.answered)
            return a;
        const QString detail = a.detail.isEmpty() ? QString() : QStringLiteral(": ") + a.detail;
        LogError(kSource, QStringLiteral("HttpSendWith"),
                 AppError(AppError::WebError, a.failure + detail + QStringLiteral(" (") + loggedAddress(address)
                              + QLatin1Char(')'), kSource));
        if (!a.reachedNoServer || limits.deadline.hasExpired())
            break;
    }
    return a;
}

// A call with one optional header whose answer is text.
bool sendText(const QString &method, const QString &address, const QString &body, const QString &headerName,
              const QString &headerValue, const Limits &limits, int &status, QString &reply, qint64 maxReplyBytes,
              QString *failure)
{
    Headers headers;
    if (!headerName.isEmpty())
        headers.append({headerName.toUtf8(), headerValue.toUtf8()});
    const Attempt a = send(method, address, body, headers, limits, maxReplyBytes);
    if (failure)
        *failure = a.failure;
    if (!a.answered)
        return false;
    status = a.status;
    reply = utf8Text(a.body);
    return true;
}

} // namespace

bool HttpSend(const QString &method, const QString &address, const QString &body, const QString &headerName,
              const QString &headerValue, int timeoutMs, int &status, QString &reply, qint64 maxReplyBytes,
              QString *failure)
{
    status = 0;
    reply.clear();
    return LoggedCall(kSource, QStringLiteral("HttpSend"), [&] {
        return sendText(method, address, body, headerName, headerValue, plainLimits(timeoutMs), status, reply,
                        maxReplyBytes, failure);
    });
}

bool web::HttpSendWatched(const QString &method, const QString &address, const QString &body,
                          const QString &headerName, const QString &headerValue, int limitMs, const Watch &watch,
                          int &status, QString &reply, qint64 maxReplyBytes, QString *failure)
{
    status = 0;
    reply.clear();
    return LoggedCall(kSource, QStringLiteral("HttpSendWatched"), [&] {
        Limits limits;
        limits.attemptMs = std::clamp(limitMs, 1, kLongestMs);
        limits.transferMs = std::min(watch.silenceMs, limits.attemptMs);
        limits.deadline = QDeadlineTimer(limits.attemptMs);
        limits.going = watch.going;
        return sendText(method, address, body, headerName, headerValue, limits, status, reply, maxReplyBytes,
                        failure);
    });
}

bool web::HttpGetBytes(const QString &address, int timeoutMs, int &status, QByteArray &body, qint64 maxBytes,
                       QString *failure)
{
    status = 0;
    body.clear();
    return LoggedCall(kSource, QStringLiteral("HttpGetBytes"), [&] {
        const Headers noCache = {{"Cache-Control", "no-cache"}, {"Pragma", "no-cache"}};
        const Attempt a = send(QStringLiteral("GET"), address, QString(), noCache, plainLimits(timeoutMs), maxBytes);
        if (failure)
            *failure = a.failure;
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

QString HttpPost(const QString &address, const QString &body, int timeoutMs, QString *failure)
{
    int status = 0;
    QString reply;
    if (HttpSend(QStringLiteral("POST"), address, body, QStringLiteral("Content-Type"),
                 QStringLiteral("application/json"), timeoutMs, status, reply, web::kDefaultMaxReplyBytes, failure)
        && status == 200)
        return reply;
    return QString();
}
