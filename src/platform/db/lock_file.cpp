#include "platform/db/lock_file.h"

#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// The lock file open and locked with the system's file lock (flock), so that two copies of the program never
// read and rewrite it at the same moment: a writer holds it exclusively, a reader shared. A writer that empties
// the file removes it while it holds the lock; whoever waited on that file finds it gone from its name and opens
// the name again.
class LockedFile {
public:
    enum class Use { Read, Write };
    LockedFile(const QString &path, Use use) : path_(QFile::encodeName(path))
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            fd_ = use == Use::Write ? ::open(path_.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)
                                    : ::open(path_.constData(), O_RDONLY | O_CLOEXEC);
            if (fd_ < 0)
                return;   // a reader finds no file (no lines); a writer cannot write the folder
            // Another copy holds it for a moment only; one that never lets go (stopped, or a file system whose
            // locks hang) is waited for at most 2 s, and the file is then used as it is.
            for (int tries = 0; tries < 2000; ++tries) {
                if (::flock(fd_, (use == Use::Write ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0 || errno != EWOULDBLOCK)
                    break;
                ::usleep(1000);
            }
            struct stat held {}, named {};
            if (::fstat(fd_, &held) == 0 && ::stat(path_.constData(), &named) == 0 && held.st_ino == named.st_ino
                && held.st_dev == named.st_dev)
                return;   // locked (or the file system has no locks: then as before, unserialised)
            ::close(fd_);   // removed or replaced while we waited
            fd_ = -1;
        }
    }
    ~LockedFile()
    {
        if (fd_ >= 0)
            ::close(fd_);   // closing lets go of the lock
    }
    LockedFile(const LockedFile &) = delete;
    LockedFile &operator=(const LockedFile &) = delete;

    bool isOpen() const { return fd_ >= 0; }

    QStringList lines() const
    {
        QByteArray all;
        if (fd_ < 0)
            return {};
        char buf[4096];
        off_t at = 0;
        for (;;) {
            const ssize_t n = ::pread(fd_, buf, sizeof buf, at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            all.append(buf, n);
            at += n;
        }
        QStringList out;
        for (const QByteArray &raw : all.split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (!line.isEmpty())
                out << line;
        }
        return out;
    }

    // Rewrites the file in place (it is locked); no lines: the file is removed.
    void write(const QStringList &lines)
    {
        if (fd_ < 0)
            return;
        if (lines.isEmpty()) {
            ::unlink(path_.constData());
            return;
        }
        const QByteArray bytes = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
        if (::ftruncate(fd_, 0) != 0)
            return;
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::pwrite(fd_, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            done += n;
        }
    }

private:
    QByteArray path_;
    int fd_ = -1;
};

QStringList live(const QStringList &all)
{
    QStringList out;
    for (const QString &l : all)
        if (alive(l))
            out << l;
    return out;
}

// Reads, changes and writes the lock file under its exclusive lock; stale lines are dropped on the way.
void update(const QString &lockPath, const std::function<void(QStringList &lines)> &change)
{
    LockedFile f(lockPath, LockedFile::Use::Write);
    if (!f.isOpen())
        return;
    QStringList lines = live(f.lines());
    change(lines);
    f.write(lines);
}

// The live lines; when stale ones were found the file is rewritten without them.
QStringList liveLines(const QString &lockPath)
{
    QStringList all;
    {
        const LockedFile f(lockPath, LockedFile::Use::Read);
        all = f.lines();
    }
    QStringList lines = live(all);
    if (lines.size() != all.size())
        update(lockPath, [&](QStringList &now) { lines = now; });
    return lines;
}

} // namespace

QString lockPathFor(const QString &databasePath)
{
    // Only the file's own extension: a folder named "a.mdb" on the way stays as it is.
    const qsizetype slash = databasePath.lastIndexOf(QLatin1Char('/'));
    const QStringView name = QStringView(databasePath).mid(slash + 1);
    if (name.size() > 4 && name.right(4).compare(QLatin1String(".mdb"), Qt::CaseInsensitive) == 0)
        return databasePath.left(databasePath.size() - 4) + QStringLiteral(".ldb");
    return databasePath + QStringLiteral(".ldb");
}

bool inUse(const QString &databasePath)
{
    return !liveLines(lockPathFor(databasePath)).isEmpty();
}

bool inUseElsewhere(const QString &databasePath)
{
    const QStringList lines = liveLines(lockPathFor(databasePath));
    return std::any_of(lines.cbegin(), lines.cend(), [](const QString &l) { return l != ownLine(); });
}

bool leftUnclosed(const QString &databasePath)
{
    const LockedFile f(lockPathFor(databasePath), LockedFile::Use::Read);
    for (const QString &l : f.lines())
        if (!alive(l))
            return true;
    return false;
}

void acquireLock(const QString &databasePath)
{
    int &count = holders()[key(databasePath)];
    if (count++ > 0)
        return;
    update(lockPathFor(key(databasePath)), [](QStringList &lines) {
        if (!lines.contains(ownLine()))
            lines << ownLine();
    });
}

void releaseLock(const QString &databasePath)
{
    auto it = holders().find(key(databasePath));
    if (it == holders().end())
        return;
    if (--it.value() > 0)
        return;
    const QString path = it.key();
    holders().erase(it);
    update(lockPathFor(path), [](QStringList &lines) { lines.removeAll(ownLine()); });
}

void releaseAllLocks()
{
    const QStringList held = holders().keys();
    holders().clear();
    for (const QString &path : held)
        update(lockPathFor(path), [](QStringList &lines) { lines.removeAll(ownLine()); });
}

} // namespace db
