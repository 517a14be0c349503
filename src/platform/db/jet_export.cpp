#include "platform/db/jet_export.h"

#include "platform/app_error.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace db {
namespace {

const QString kSource = QStringLiteral("jet");
constexpr int kMessageChars = 300;   // of what a failing program wrote to stderr

// The program's words (English, from the system or from mdbtools) go to the error log only, in the detail.
[[noreturn]] void fail(int number, const QString &text, const QString &detail = QString())
{
    throw AppError(number, text, kSource, detail);
}

QString programName(const QString &program) { return QFileInfo(program).fileName(); }

// The program's output; AppError when it cannot be had whole.
QByteArray run(const QString &program, const QStringList &arguments, const JetTools &tools)
{
    const QString name = programName(program);
    const QString exe = program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    if (exe.isEmpty() || !QFileInfo(exe).isExecutable())
        fail(AppError::FileNotFound,
             QStringLiteral("'%1' 프로그램이 없어 Access(Jet) 파일을 읽을 수 없습니다. mdbtools 패키지를 설치해 주세요.")
                 .arg(name));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Access 97 files keep text in the Windows code page of the computer that wrote them: Korean here.
    if (!env.contains(QStringLiteral("MDB_JET3_CHARSET")))
        env.insert(QStringLiteral("MDB_JET3_CHARSET"), QStringLiteral("CP949"));
    p.setProcessEnvironment(env);
    p.start(exe, arguments, QIODevice::ReadOnly);
    const QDeadlineTimer deadline(tools.timeoutMs);
    if (!p.waitForStarted(tools.timeoutMs))
        fail(AppError::FileNotFound, QStringLiteral("'%1' 프로그램을 실행할 수 없습니다.").arg(name), p.errorString());
    const auto stop = [&](const QString &why) {
        p.kill();
        p.waitForFinished(1000);
        fail(AppError::DatabaseError, why);
    };
    QByteArray out;
    for (;;) {
        out += p.readAllStandardOutput();
        if (out.size() > tools.maxOutputBytes)
            stop(QStringLiteral("'%1' 프로그램의 출력이 너무 커서 읽기를 멈추었습니다.").arg(name));
        if (p.state() == QProcess::NotRunning)
            break;
        if (deadline.hasExpired())
            stop(QStringLiteral("'%1' 프로그램이 %2초 안에 끝나지 않아 멈추었습니다.").arg(name).arg(tools.timeoutMs / 1000.0));
        p.waitForReadyRead(int(qBound(qint64(1), deadline.remainingTime(), qint64(100))));
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString said = QString::fromUtf8(p.readAllStandardError()).simplified().left(kMessageChars);
        fail(AppError::DatabaseError,
             QStringLiteral("'%1' 프로그램이 Access(Jet) 파일을 읽지 못했습니다. 파일이 손상되었거나 읽을 수 없는 "
                            "형식입니다.")
                 .arg(name),
             said);
    }
    return out;
}

} // namespace

QStringList jetTableNames(const QString &path, const JetTools &tools)
{
    // One name a line; "--" ends the options, so a file name cannot be read as one.
    const QByteArray out = run(tools.tablesProgram, {QStringLiteral("-1"), QStringLiteral("--"), path}, tools);
    QStringList names;
    for (const QByteArray &line : out.split('\n'))
        if (!line.trimmed().isEmpty())
            names << QString::fromUtf8(line).remove(QLatin1Char('\r'));
    return names;
}

JetTable exportJetTable(const QString &path, const QString &table, const JetTools &tools)
{
    return parseJetExport(run(tools.exportProgram, {QStringLiteral("--"), path, table}, tools));
}

int JetTable::fieldIndex(const QString &name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

JetTable parseJetExport(const QByteArray &utf8)
{
    const QString text = QString::fromUtf8(utf8);
    std::vector<QVariantList> rows;
    QVariantList row;
    QString value;
    bool quoted = false;     // the current field began with a quote
    bool inQuotes = false;   // inside its quotes now
    const auto endField = [&] {
        // An empty text stays a text (not a null QString, which the database layer stores as Null).
        row << (quoted && value.isEmpty() ? QVariant(QString(QLatin1String("")))
                : value.isEmpty()         ? QVariant()
                                          : QVariant(value));
        value.clear();
        quoted = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c != QLatin1Char('"'))
                value += c;
            else if (i + 1 < n && text[i + 1] == QLatin1Char('"'))
                value += text[++i];
            else
                inQuotes = false;
        } else if (c == QLatin1Char('"') && value.isEmpty() && !quoted) {
            quoted = inQuotes = true;
        } else if (c == QLatin1Char(',')) {
            endField();
        } else if (c == QLatin1Char('\n')) {
            endField();
            rows.push_back(row);
            row.clear();
        } else if (c != QLatin1Char('\r')) {
            value += c;
        }
    }
    if (inQuotes)
        fail(AppError::DatabaseError, QStringLiteral("Access(Jet) 파일에서 읽은 자료가 중간에 끊어졌습니다."));
    if (quoted || !value.isEmpty() || !row.isEmpty()) {
        endField();
        rows.push_back(row);
    }
    JetTable t;
    if (rows.empty())
        return t;
    for (const QVariant &f : rows.front())
        t.fields << f.toString();
    rows.erase(rows.begin());
    t.rows = std::move(rows);
    return t;
}

} // namespace db
