#pragma once
// A stand-in for the online service: a small HTTP/1.1 server on the loopback address that answers the program's
// requests from a small data set (standin_data.h). Tests run it in-process on a free port; the program
// dongmun-standin runs it for a person trying the program. It never delivers anything: what would be sent is
// written to its own log.
//
// Each area registers its endpoints with route() in its own install function (standin_routes.cpp), so an area
// that needs new endpoints adds one function and one call in installRoutes().
#include "standin_data.h"

#include "common/app_state.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QUrlQuery>
#include <functional>

namespace standin {

struct Request {
    QByteArray method;               // as sent ("POST", "GET", ...)
    QString path;                    // decoded path without the query
    QUrlQuery query;
    QMap<QByteArray, QByteArray> headers;   // names in lower case
    QByteArray body;

    QString queryValue(const QString &name) const { return query.queryItemValue(name, QUrl::FullyDecoded); }
};

struct Response {
    int status = 200;
    QByteArray contentType = "application/json; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;   // extra headers (Location ...)

    static Response json(int status, const QByteArray &body) { return {status, "application/json; charset=utf-8", body, {}}; }
    static Response text(int status, const QByteArray &body, const QByteArray &type = "text/plain; charset=utf-8")
    {
        return {status, type, body, {}};
    }
    // A redirect (301, 302, 303, 307, 308 ...) to `location`.
    static Response redirect(int status, const QString &location)
    {
        Response r = text(status, "moved");
        r.headers.append({"Location", location.toUtf8()});
        return r;
    }
};

// How the replies of one path misbehave, so tests reach the time-out and error paths.
struct Fault {
    int delayMs = 0;        // wait this long before answering (or before dropping)
    int status = 0;         // answer with this status and `body` instead of the real answer; 0 = real answer
    QByteArray body;
    bool drop = false;      // close the connection without answering
    bool silent = false;    // never answer; the connection stays open until the client gives up
    bool cutOff = false;    // send the status and half of the body, then close the connection
};

class Service : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<Response(const Request &)>;

    explicit Service(QObject *parent = nullptr);
    ~Service() override;

    // Listens on 127.0.0.1; port 0 picks a free one. False when the port cannot be had.
    bool listen(quint16 port = 0);
    // Listens on a free port and points the program state at it (its serviceBase).
    bool startFor(AppState &state);
    // Stops listening; the port then refuses connections.
    void close() { server_.close(); }
    quint16 port() const;
    // "http://127.0.0.1:<port>", the base address the program is pointed at.
    QString baseAddress() const;

    // A handler for one method ("*": any) and path; a path ending in "/*" takes every path below it.
    void route(const QByteArray &method, const QString &path, Handler handler);

    void setFault(const QString &path, const Fault &fault);
    void clearFaults();

    // Requests received (after the whole request was read), in order; counted per path without the query.
    int count(const QString &path) const;
    QList<Request> requests() const { return received_; }

    Data &data() { return data_; }

    // Where records of what would have been sent go; empty keeps them in memory only.
    void setLogFile(const QString &path) { logFile_ = path; }
    void record(const QString &line);
    QStringList recorded() const { return recorded_; }

private:
    void onConnection();
    void onReadable(QTcpSocket *socket);
    void dispatch(QTcpSocket *socket, const Request &request);
    Response answer(const Request &request);
    static void write(QTcpSocket *socket, const Response &response, bool cutOff = false);

    QTcpServer server_;
    QMap<QString, Handler> routes_;   // "METHOD path"
    QHash<QString, Fault> faults_;
    QHash<QTcpSocket *, QByteArray> buffers_;
    QList<Request> received_;
    Data data_;
    QString logFile_;
    QStringList recorded_;
};

// Registers every endpoint of the service; each area's routes come from its own function.
void installRoutes(Service &service);
void installAccountRoutes(Service &service);
void installFileRoutes(Service &service);
void installAddressRoutes(Service &service);
// The messaging endpoints: sign-in, send, cancel, sender-number check, Aligo link and balance; the results list;
// the picture upload.
void installSmsRoutes(Service &service);
void installSmsResultRoutes(Service &service);
void installSmsUploadRoutes(Service &service);

} // namespace standin
