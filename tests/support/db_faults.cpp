#include "support/db_faults.h"

#include <sqlite3.h>

#include "platform/db/lock_file.h"
#include "platform/paths.h"

#include <QFile>
#include <QProcess>

namespace dbfaults {

namespace {
bool overwrite(const QString &path, qint64 at, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.seek(at) && f.write(bytes) == bytes.size();
}
} // namespace

bool damagePage(const QString &path, int page)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = f.read(100);
    if (header.size() < 100)
        return false;
    int pageSize = (uchar(header[16]) << 8) | uchar(header[17]);
    if (pageSize == 1)
        pageSize = 65536;
    f.close();
    return overwrite(path, qint64(page - 1) * pageSize, QByteArray(pageSize, '\xff'));
}

bool leaveUnclosed(const QString &path)
{
    // A process that has ended: its id names no live process (until the system hands the id out again).
    QProcess ended;
    ended.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    if (!ended.waitForStarted(5000))
        return false;
    const qint64 pid = ended.processId();
    ended.kill();
    if (!ended.waitForFinished(5000) || pid <= 0)
        return false;
    QFile f(db::lockPathFor(path));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    return f.write((QString::number(pid) + QLatin1Char(' ') + paths::computerName() + QStringLiteral("\r\n")).toUtf8()) > 0;
}

bool damageHeader(const QString &path) { return overwrite(path, 16, QByteArray(8, '\x07')); }

bool makeCrashJournal(const QString &source, const QString &crashed)
{
    sqlite3 *h = nullptr;
    if (sqlite3_open_v2(source.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return false;
    }
    // A tiny page cache makes the write spill its pages into the file before the commit, as a large write does.
    // The write grows the marker table that every file of ours has (its root is page 2), so the journal holds
    // page 2 as it was before the write.
    const char *write = "PRAGMA journal_mode=DELETE; PRAGMA cache_size=2; BEGIN;"
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                        " INSERT INTO _dongmun SELECT hex(randomblob(500)), 0 FROM n;";
    bool ok = sqlite3_exec(h, write, nullptr, nullptr, nullptr) == SQLITE_OK;
    const QString journal = source + QStringLiteral("-journal");
    ok = ok && QFile::exists(journal);
    QFile::remove(crashed);
    QFile::remove(crashed + QStringLiteral("-journal"));
    ok = ok && QFile::copy(source, crashed) && QFile::copy(journal, crashed + QStringLiteral("-journal"));
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    // The crash came while page 2 was being written: the file holds a torn page there, which only the journal
    // can put right.
    return ok && damagePage(crashed, 2);
}

WriteLock::WriteLock(const QString &path)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &h_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        held_ = sqlite3_exec(h_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

WriteLock::~WriteLock()
{
    if (held_)
        sqlite3_exec(h_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(h_);
}

} // namespace dbfaults
