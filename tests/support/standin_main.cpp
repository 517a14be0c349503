// dongmun-standin: the stand-in online service as a program, so the whole program can be tried without the real
// service. Usage: dongmun-standin [--port N] [--log FILE] [--slow PATH=MS] [--fail PATH=STATUS] [--drop PATH]
#include "standin_service.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

// Faults are set before listen(), so even the first request meets them. The exit code is 2 for a
// bad port, 1 when the port cannot be had, and otherwise the event loop's own.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("동문회원관리 체험용 모의 서버 (문자를 실제로 보내지 않습니다)"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("포트 (기본 34480)"),
                                        QStringLiteral("N"), QStringLiteral("34480"));
    const QCommandLineOption logOption(QStringLiteral("log"), QStringLiteral("보낸 내용을 기록할 파일"),
                                       QStringLiteral("FILE"), QDir::tempPath() + QStringLiteral("/dongmun-standin.log"));
    const QCommandLineOption slowOption(QStringLiteral("slow"), QStringLiteral("PATH의 응답을 MS 밀리초 늦춤"),
                                        QStringLiteral("PATH=MS"));
    const QCommandLineOption failOption(QStringLiteral("fail"), QStringLiteral("PATH에 STATUS 상태로 응답"),
                                        QStringLiteral("PATH=STATUS"));
    const QCommandLineOption dropOption(QStringLiteral("drop"), QStringLiteral("PATH의 연결을 응답 없이 끊음"),
                                        QStringLiteral("PATH"));
    parser.addOptions({portOption, logOption, slowOption, failOption, dropOption});
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    // Port 0 is refused because listen() would take it as "pick a free one". The upper bound keeps
    // the cast to quint16 below from wrapping: 65537 would become 1.
    if (!ok || port == 0 || port > 65535) {
        std::fprintf(stderr, "dongmun-standin: bad port %s\n", qPrintable(parser.value(portOption)));
        return 2;
    }
    standin::Service service;
    service.setLogFile(parser.value(logOption));
    // Misbehaving paths, to try the program's time-out and error paths by hand.
    QHash<QString, standin::Fault> faults;
    // Text before the first '=' is the path, the rest the number: "/a=500" delays "/a" by 500 ms.
    // operator[] starts a path from a default Fault and later options add to it, so --slow /a=500
    // with --fail /a=503 waits, then answers 503.
    for (const QString &v : parser.values(slowOption))
        faults[v.section(QLatin1Char('='), 0, 0)].delayMs = v.section(QLatin1Char('='), 1).toInt();
    for (const QString &v : parser.values(failOption))
        faults[v.section(QLatin1Char('='), 0, 0)].status = v.section(QLatin1Char('='), 1).toInt();
    for (const QString &v : parser.values(dropOption))
        faults[v].drop = true;
    // setFault() replaces a path's whole entry, so the options are merged first and handed over
    // once per path.
    for (auto it = faults.cbegin(); it != faults.cend(); ++it)
        service.setFault(it.key(), it.value());
    if (!service.listen(quint16(port))) {
        std::fprintf(stderr, "dongmun-standin: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    std::printf("dongmun-standin listening on %s\n", qPrintable(service.baseAddress()));
    // Output to a pipe is buffered, and exec() blocks; without the flush a script waiting for this
    // line would not see it.
    std::fflush(stdout);
    return app.exec();
}
