/*
 * Accepts loopback connections, gathers each socket's bytes until a request is whole, and answers
 * it from a table of handlers. Data arriving on a socket goes through onReadable() and
 * parseRequest() to dispatch(), which notes the request and applies the path's fault, then to
 * answer() for the handler and write() for the reply. A connection carries one request and is
 * closed after its reply. Everything runs in the Qt event loop of one thread, so handlers share
 * the data set without locks, but a slow handler holds up the other connections.
 */
#include "standin_service.h"

#include <QDateTime>
#include <QFile>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace standin {
namespace {

// The head limit applies while the blank line ending the head has not come; the body limit is
// checked against the announced length, before the body is gathered.
constexpr qsizetype kMaxHead = 64 * 1024;
constexpr qsizetype kMaxBody = 32 * 1024 * 1024;

// Serves as the reason phrase and as the body of parse errors. The default covers a fault set to a
// status outside the list.
QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Parses a whole request from the start of `buffer`; false while it is incomplete. `error` gets a status for a
// request that can never be served.
bool parseRequest(const QByteArray &buffer, Request &request, int &error)
{
    // Runs again from the start of the buffer whenever more bytes come. False with error 0 means
    // "wait for more", false with a status means "answer that and stop".
    error = 0;
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        if (buffer.size() > kMaxHead)
            error = 413;
        return false;
    }
    // Splitting at '\n' leaves a '\r' on each line, which trimmed() takes off.
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    if (first.size() != 3) {
        error = 400;
        return false;
    }
    request.method = first.at(0);
    const QUrl target(QString::fromLatin1(first.at(1)));
    request.path = target.path(QUrl::FullyDecoded);
    // The path is decoded so "/a%20b" matches a route for "/a b". The query stays encoded, so a
    // "%26" inside a value is not taken for a separator; queryValue() decodes it later.
    request.query = QUrlQuery(target.query(QUrl::FullyEncoded));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        // Lines without a colon or with nothing before it are skipped. A repeated header keeps its
        // last value.
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    // A chunked body has no length to wait for, so it is refused rather than misread as empty.
    if (request.headers.contains("transfer-encoding")) {
        error = 411;
        return false;
    }
    bool ok = true;
    const qint64 length = request.headers.value("content-length", "0").toLongLong(&ok);
    if (!ok || length < 0 || length > kMaxBody) {
        error = ok ? 413 : 400;
        return false;
    }
    // The 4 is the blank line's "\r\n\r\n". With headEnd 100 and a length of 20 the request is
    // whole at 124 bytes.
    if (buffer.size() < headEnd + 4 + length)
        return false;
    request.body = buffer.mid(headEnd + 4, length);
    return true;
}

} // namespace

Service::Service(QObject *parent) : QObject(parent), data_(Data::load())
{
    connect(&server_, &QTcpServer::newConnection, this, &Service::onConnection);
    installRoutes(*this);
}

Service::~Service()
{
    // Sockets still open are the server's children and go with it, after the members their handlers use: they must
    // not call back into the service on their way out.
    for (QTcpSocket *socket : server_.findChildren<QTcpSocket *>())
        socket->disconnect(this);
}

bool Service::listen(quint16 port) { return server_.listen(QHostAddress::LocalHost, port); }
bool Service::startFor(AppState &state)
{
    if (!listen())
        return false;
    // Must follow listen(): the free port is chosen there, and baseAddress() reads it back. On
    // failure the state keeps its old address.
    state.serviceBase = baseAddress();
    return true;
}

quint16 Service::port() const { return server_.serverPort(); }
QString Service::baseAddress() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

void Service::route(const QByteArray &method, const QString &path, Handler handler)
{
    // answer() builds the same key from an upper-cased method, so both sides must keep this form:
    // "get" and "/a" become "GET /a".
    routes_.insert(QString::fromLatin1(method.toUpper()) + QLatin1Char(' ') + path, std::move(handler));
}

void Service::setFault(const QString &path, const Fault &fault) { faults_.insert(path, fault); }
void Service::clearFaults() { faults_.clear(); }

// Also counts requests that were refused, dropped or left silent, since dispatch() stores them
// before anything else.
int Service::count(const QString &path) const
{
    int n = 0;
    for (const Request &r : received_)
        n += r.path == path ? 1 : 0;
    return n;
}

void Service::record(const QString &line)
{
    const QString stamped = QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char('\t') + line;
    recorded_.append(stamped);
    if (logFile_.isEmpty())
        return;
    // Opened and closed for each line, so the file is current while the service runs. If it cannot
    // be opened, the line remains in memory.
    QFile f(logFile_);
    if (f.open(QIODevice::Append))
        f.write(stamped.toUtf8() + '\n');
}

void Service::onConnection()
{
    // One signal may stand for several waiting connections, hence the loop.
    while (QTcpSocket *socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        // The buffer is keyed by the socket's address, which a later socket may reuse, so it goes
        // with the connection. deleteLater() is needed because the socket is still emitting this
        // signal.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            buffers_.remove(socket);
            socket->deleteLater();
        });
    }
}

void Service::onReadable(QTcpSocket *socket)
{
    if (!buffers_.contains(socket) && socket->property("served").toBool()) {
        socket->readAll();   // one request per connection: anything after it is ignored
        return;
    }
    // A reference into the hash: it is invalid after the remove() calls below.
    QByteArray &buffer = buffers_[socket];
    buffer += socket->readAll();
    Request request;
    int error = 0;
    if (!parseRequest(buffer, request, error)) {
        if (error) {
            buffers_.remove(socket);
            socket->setProperty("served", true);
            write(socket, Response::text(error, reason(error)));
        }
        return;
    }
    buffers_.remove(socket);
    // Set before the reply, because a delayed or silent one leaves the socket open and further
    // bytes would otherwise start a second request.
    socket->setProperty("served", true);
    dispatch(socket, request);
}

void Service::dispatch(QTcpSocket *socket, const Request &request)
{
    received_.append(request);
    const Fault fault = faults_.value(request.path);
    if (fault.silent)
        return;
    // The handler runs now, before any delay or drop, so a dropped send is still charged and
    // recorded. With a fault status it does not run at all.
    const Response response = fault.status ? Response::text(fault.status, fault.body, "application/json; charset=utf-8")
                                           : answer(request);
    // The client may hang up during the delay, which deletes the socket; the guard then turns null
    // and the reply is skipped.
    QPointer<QTcpSocket> guarded(socket);
    auto finish = [guarded, response, drop = fault.drop, cutOff = fault.cutOff] {
        if (!guarded)
            return;
        if (drop)
            guarded->abort();
        else
            write(guarded, response, cutOff);
    };
    // Naming the service as context cancels the timer if the service is destroyed first.
    if (fault.delayMs > 0)
        QTimer::singleShot(fault.delayMs, this, finish);
    else
        finish();
}

Response Service::answer(const Request &request)
{
    const QString method = QString::fromLatin1(request.method.toUpper());
    auto handler = routes_.constFind(method + QLatin1Char(' ') + request.path);
    if (handler == routes_.constEnd())
        handler = routes_.constFind(QStringLiteral("* ") + request.path);   // any method
    if (handler == routes_.constEnd()) {
        // Folder routes ("/Member/*") serve every path below them.
        for (auto it = routes_.constBegin(); it != routes_.constEnd(); ++it) {
            const QString key = it.key();
            if (key.endsWith(QLatin1String("/*")) && key.startsWith(method + QLatin1Char(' '))
                && request.path.startsWith(key.mid(method.size() + 1).chopped(1))) {
                handler = it;
                break;
            }
        }
    }
    if (handler == routes_.constEnd()) {
        for (auto it = routes_.constBegin(); it != routes_.constEnd(); ++it)
            if (it.key().section(QLatin1Char(' '), 1) == request.path)
                return Response::json(405, R"({"message":"method not allowed"})");
        return Response::json(404, R"({"message":"not found"})");
    }
    // Written before the handler runs, so the request's line precedes the lines the handler
    // records itself.
    record(method + QLatin1Char(' ') + request.path);
    return handler.value()(request);
}

void Service::write(QTcpSocket *socket, const Response &response, bool cutOff)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    // Gives the full size even for a cut-off reply: a 10-byte body announces 10 and sends 5, which
    // lets the client notice the loss.
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto &h : response.headers)
        head += h.first + ": " + h.second + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (cutOff) {
        socket->write(head + response.body.left(response.body.size() / 2));
        // abort() discards unsent data, so the half reply is pushed out first.
        socket->flush();
        socket->abort();
        return;
    }
    socket->write(head + response.body);
    // Closes after the pending bytes are written; the disconnected handler then cleans up.
    socket->disconnectFromHost();
}

} // namespace standin
