#include "platform/error_log.h"

#include "platform/codec.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace errorlog {
namespace {
QString &folderRef()
{
    static QString folder;
    return folder;
}

QString oneLine(QString s)
{
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar &c : s)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    return s;
}
} // namespace

void setProgramFolder(const QString &folder) { folderRef() = folder; }
QString programFolder() { return folderRef(); }

// The time, the source and the procedure, each followed by a TAB.
static QString head(const QDateTime &when, const QString &source, const QString &procedure)
{
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\t') + oneLine(source)
        + QLatin1Char('\t') + oneLine(procedure) + QLatin1Char('\t');
}

QString formatTextLine(const QDateTime &when, const QString &source, const QString &procedure, const QString &text)
{
    return head(when, source, procedure) + oneLine(text);
}

QString formatLine(const QDateTime &when, const QString &source, const QString &procedure, const AppError &error)
{
    // The detail (the engine's words, the statement) is for the reader of the log only: it follows the description
    // in the same field, so the line keeps its five fields.
    QString text = error.description;
    if (!error.detail.isEmpty())
        text += QStringLiteral(" [") + error.detail + QLatin1Char(']');
    return head(when, source, procedure) + QString::number(error.number) + QLatin1Char('\t') + oneLine(text);
}

} // namespace errorlog

namespace {

// Appends one line to today's log; never throws, a line that cannot be written is lost silently.
void appendLine(const std::function<QString(const QDateTime &when)> &line)
{
    try {
        QString base = errorlog::programFolder();
        if (base.isEmpty())
            return;
        if (!base.endsWith(QLatin1Char('/')))
            base += QLatin1Char('/');
        const QString dir = base + QStringLiteral("Log");
        QDir().mkpath(dir);
        // The file name and the stamp read the clock separately, as the line format always has.
        QFile f(dir + QLatin1Char('/') + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return;
        // One write per line, so that appends of other instances sharing the folder do not split it.
        f.write(codec::toAnsi(line(QDateTime::currentDateTime())) + "\r\n");
    } catch (...) {
    }
}

} // namespace

void LogError(const QString &source, const QString &procedure, const AppError &error)
{
    if (error.number == 0)
        return;
    appendLine([&](const QDateTime &when) { return errorlog::formatLine(when, source, procedure, error); });
}

void LogLine(const QString &source, const QString &procedure, const QString &text)
{
    appendLine([&](const QDateTime &when) { return errorlog::formatTextLine(when, source, procedure, text); });
}

AppError toAppError(const std::exception &e)
{
    if (auto *a = dynamic_cast<const AppError *>(&e))
        return *a;
    // The library's own words are English: the user reads a Korean line, the log gets them.
    return AppError(AppError::InternalError,
                    QStringLiteral("프로그램 내부 오류로 작업을 마치지 못했습니다. 자세한 내용은 프로그램 폴더의 오류 기록에 "
                                   "남겼습니다."),
                    QString(), QString::fromLocal8Bit(e.what()));
}
