/*
 * Drives LibreOffice as a child process and turns its outcome into an exit code. Printing and
 * converting both go through the replaceable functions of a Program, which system() fills with a
 * PATH lookup and a QProcess run. printFiles finds soffice itself and throws on failure, while
 * convertFile takes a path already found and reports failure in the Converted it returns.
 */
#include "platform/office_program.h"

#include "platform/app_error.h"
#include "platform/safe_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace office {

namespace {
constexpr int kRunTimeoutMs = 5 * 60 * 1000;
// How often a watched run asks whether to go on.
constexpr int kAskEveryMs = 150;
}

Program Program::system()
{
    Program p;
    p.locate = [] { return QStandardPaths::findExecutable(QStringLiteral("soffice")); };
    p.run = [](const QString &program, const QStringList &arguments, const std::function<bool()> &going) {
        QProcess process;
        process.start(program, arguments);
        // The child is killed and waited for here because a QProcess must not be destroyed while
        // its program still runs.
        const auto end = [&process](int code) {
            process.kill();
            process.waitForFinished();
            return code;
        };
        if (!process.waitForStarted())
            return end(-1);
        QElapsedTimer waited;
        waited.start();
        // With `going` the wait is cut into 150 ms slices, so a cancel is noticed soon; without it
        // one wait covers the five minutes. waitForFinished also returns false for a process that
        // has already ended, hence the state check first.
        while (!process.waitForFinished(going ? kAskEveryMs : kRunTimeoutMs)) {
            if (process.state() == QProcess::NotRunning)
                break;
            if (going && !going())
                return end(kCancelled);
            if (waited.elapsed() >= kRunTimeoutMs)
                return end(-1);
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
    const int code = program.run(soffice, QStringList{QStringLiteral("--headless"), QStringLiteral("-p")} + files, {});
    if (code != 0)
        throw AppError(AppError::InternalError,
                       QStringLiteral("LibreOffice로 인쇄하지 못했습니다 (종료 코드 %1).").arg(code),
                       QStringLiteral("office_program"));
}

Converted convertFile(const Program &program, const QString &soffice, const QString &file, const QString &format,
                      const QString &work, const QString &inFilter, const std::function<bool()> &going)
{
    Converted out;
    const QDir dir(work);
    // The fixed base name makes the result predictable: Report.XLS is copied to source.xls and
    // comes out as out/source.xlsx. The separate folder keeps an xlsx input apart from its own
    // output.
    const QString copy = dir.filePath(QStringLiteral("source.") + QFileInfo(file).suffix().toLower());
    const QString profile = dir.filePath(QStringLiteral("profile"));
    const QString converted = dir.filePath(QStringLiteral("out"));
    // A copy cut short on a full working disk would be converted as if whole.
    if (const safefile::Result copied = safefile::copy(file, copy); !copied) {
        out.copyFailure = copied.message;
        return out;
    }
    if (!QDir().mkpath(profile) || !QDir().mkpath(converted))
        return out;
    // Set only once both folders exist, so code 0 with `copied` false means soffice never ran.
    out.copied = true;
    QStringList arguments{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                          QStringLiteral("--headless"), QStringLiteral("--norestore")};
    if (!inFilter.isEmpty())
        arguments << QStringLiteral("--infilter=") + inFilter;
    arguments << QStringLiteral("--convert-to") << format << QStringLiteral("--outdir") << converted << copy;
    out.code = program.run(soffice, arguments, going);
    // `format` doubles as the suffix of the result, so it must be a bare extension.
    const QString made = QDir(converted).filePath(QStringLiteral("source.") + format);
    if (out.code == 0 && QFileInfo(made).isFile())
        out.path = made;
    return out;
}

} // namespace office
