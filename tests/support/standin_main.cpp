// dongmun-standin: the stand-in online service as a program, so the whole program can be tried without the real
// service. Usage: dongmun-standin [--port N] [--log FILE]
#include "standin_service.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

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
    parser.addOption(portOption);
    parser.addOption(logOption);
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port == 0 || port > 65535) {
        std::fprintf(stderr, "dongmun-standin: bad port %s\n", qPrintable(parser.value(portOption)));
        return 2;
    }
    standin::Service service;
    service.setLogFile(parser.value(logOption));
    if (!service.listen(quint16(port))) {
        std::fprintf(stderr, "dongmun-standin: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    std::printf("dongmun-standin listening on %s\n", qPrintable(service.baseAddress()));
    std::fflush(stdout);
    return app.exec();
}
