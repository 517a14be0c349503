#pragma once
// The loopback receiver of the social sign-in: the browser flow of the online service ends by sending the browser
// to http://127.0.0.1:<port>/?code=...&state=...; this listener waits for that one request, answers every request
// with a fixed completion page in EUC-KR, and hands back the code once the expected state has come with it.
#include <QByteArray>
#include <QString>
#include <chrono>
#include <memory>

class QTcpServer;

namespace oauth {

inline constexpr int kFirstPort = 34500;
inline constexpr int kLastPort = 34599;

// 24 lower-case hexadecimal digits from the system's random source.
QString OAuthNewState();
// The Korean display name of a provider id ("google" 구글, "kakao" 카카오, "naver" 네이버, else 소셜).
QString OAuthProvKo(const QString &provider);

// The decoded value of a query parameter of the request line "GET <target> HTTP..."; empty when the request,
// the query or the parameter is missing. Throws AppError when the value cannot be decoded.
QString GetQueryParam(const QByteArray &request, const QString &name);
// The whole answer sent to every request: status line, headers and the completion page, in code page 949.
QByteArray doneAnswer();

class OAuthListener {
public:
    OAuthListener();
    ~OAuthListener();
    OAuthListener(const OAuthListener &) = delete;
    OAuthListener &operator=(const OAuthListener &) = delete;

    // Closes any open listener, then listens on the first free port of 34500..34599 on 127.0.0.1. Returns the
    // port, or 0 when none could be opened.
    int start();
    // Waits, yielding to the event loop, until a request brings the expected state (compared exactly) and a
    // non-empty code; every request is answered and closed. Empty when the time-out passes first, when no
    // listener is open, or when the listener is closed or restarted meanwhile. The time is monotonic, and reading
    // a slow or silent peer counts against it. A request whose first line does not end within 8 KB is not read
    // further and counts as one without parameters.
    QString waitForCode(const QString &state, std::chrono::milliseconds timeout);
    void stop();
    bool isListening() const;
    int port() const;

private:
    std::unique_ptr<QTcpServer> server_;
    unsigned generation_ = 0;
};

} // namespace oauth
