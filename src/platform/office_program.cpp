#include "platform/office_program.h"

#include "platform/app_error.h"

#include <QProcess>
#include <QStandardPaths>

namespace office {

namespace {
constexpr int kRunTimeoutMs = 5 * 60 * 1000;
}

Program Program::system()
{
    Program p;
    p.locate = [] { return QStandardPaths::findExecutable(QStringLiteral("soffice")); };
    p.run = [](const QString &program, const QStringList &arguments) {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForStarted() || !process.waitForFinished(kRunTimeoutMs)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    };
    return p;
}

QString missingMessage()
{
    return QStringLiteral("LibreOffice(soffice)가 설치되어 있지 않아 인쇄할 수 없습니다. LibreOffice를 설치한 뒤 다시 "
                          "실행하여 주십시요.");
}

void printFiles(const Program &program, const QStringList &files)
{
    const QString soffice = program.locate ? program.locate() : QString();
    if (soffice.isEmpty())
        throw AppError(AppError::FileNotFound, missingMessage(), QStringLiteral("office_program"));
    const int code = program.run(soffice, QStringList{QStringLiteral("--headless"), QStringLiteral("-p")} + files);
    if (code != 0)
        throw AppError(AppError::InternalError,
                       QStringLiteral("LibreOffice로 인쇄하지 못했습니다 (종료 코드 %1).").arg(code),
                       QStringLiteral("office_program"));
}

} // namespace office
