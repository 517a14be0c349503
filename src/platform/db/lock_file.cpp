#include "platform/db/lock_file.h"

#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace db {
namespace {

QHash<QString, int> &holders()
{
    static QHash<QString, int> counts;
    return counts;
}

QString key(const QString &path) { return QFileInfo(path).absoluteFilePath(); }

const QString &hostName()
{
    static const QString host = paths::computerName();
    return host;
}

QString ownLine()
{
    return QString::number(qint64(::getpid())) + QLatin1Char(' ') + hostName();
}

bool alive(const QString &line)
{
    const QStringList parts = line.split(QLatin1Char(' '));
    if (parts.size() < 2)
        return false;
    bool ok = false;
    const qint64 pid = parts[0].toLongLong(&ok);
    if (!ok || pid <= 0)
        return false;
    if (parts.mid(1).join(QLatin1Char(' ')) != hostName())
        return true;   // another computer's process: we cannot tell, so it counts as live
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

QStringList readLines(const QString &lockPath)
{
    QFile f(lockPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

void writeLines(const QString &lockPath, const QStringList &lines)
{
    if (lines.isEmpty()) {
        QFile::remove(lockPath);
        return;
    }
    QFile f(lockPath);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

// The live lines, rewriting the file when stale ones were dropped.
QStringList liveLines(const QString &lockPath)
{
    const QStringList all = readLines(lockPath);   // a missing file reads as no lines
    if (all.isEmpty())
        return {};
    QStringList live;
    for (const QString &l : all)
        if (alive(l))
            live << l;
    if (live.size() != all.size())
        writeLines(lockPath, live);
    return live;
}

} // namespace

QString lockPathFor(const QString &databasePath)
{
    QString p = databasePath;
    if (p.contains(QLatin1String(".mdb")))
        return p.replace(QLatin1String(".mdb"), QLatin1String(".ldb"));
    return p + QStringLiteral(".ldb");
}

bool inUse(const QString &databasePath)
{
    return !liveLines(lockPathFor(databasePath)).isEmpty();
}

bool inUseElsewhere(const QString &databasePath)
{
    const QStringList live = liveLines(lockPathFor(databasePath));
    return std::any_of(live.cbegin(), live.cend(), [](const QString &l) { return l != ownLine(); });
}

bool leftUnclosed(const QString &databasePath)
{
    for (const QString &l : readLines(lockPathFor(databasePath)))
        if (!alive(l))
            return true;
    return false;
}

void acquireLock(const QString &databasePath)
{
    int &count = holders()[key(databasePath)];
    if (count++ > 0)
        return;
    const QString lockPath = lockPathFor(databasePath);
    QStringList lines = liveLines(lockPath);
    if (!lines.contains(ownLine()))
        lines << ownLine();
    writeLines(lockPath, lines);
}

void releaseLock(const QString &databasePath)
{
    auto it = holders().find(key(databasePath));
    if (it == holders().end())
        return;
    if (--it.value() > 0)
        return;
    holders().erase(it);
    const QString lockPath = lockPathFor(databasePath);
    QStringList lines = liveLines(lockPath);
    lines.removeAll(ownLine());
    writeLines(lockPath, lines);
}

} // namespace db
