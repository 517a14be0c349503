// Speed of the member file layer beside the bare SQLite statements doing the same work, on a generated file of
// 50,000 members with five years of dues (3 million 금액 rows), in turns with it; a list query's baseline is the
// faster of SQLite's own plan and the member table read whole. The list's baseline builds what ours builds: rows of
// values and a hash of the column names.
// Opening the file, both sides do every check of an open, the baseline in plain calls: the file looked for (a
// missing one is refused), a crash journal looked for beside it (-journal, -wal), the lock file read under its
// system lock for a line of a process that is gone (a file left unclosed); the file opened read-write with the 5 s
// busy wait, the Jet SQL functions registered and the marker table looked up (the kind of file); the whole-file
// check only where a journal was found or the file was left unclosed (neither here, on either side); this process's
// line added to the lock file under its lock and, at the close, taken out again (the emptied lock file removed).
// Ours does this through its Qt Sql connection, as the program opens every file.
// Usage: bench_member_file [members] [years]
#include "data/member_file.h"
#include "data/member_schema.h"
#include "data/print_table.h"
#include "data/temp_database.h"
#include "platform/db/database.h"
#include "platform/db/jet_functions.h"
#include "support/bare_member.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/temp_program.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <QHash>
#include <QVariant>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

sqlite3 *bareOpen(const QString &path)
{
    sqlite3 *h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    db::registerJetFunctions(h);
    return h;
}

// The lock file beside a database, in plain calls: opened and locked (flock), made sure to be the file of that
// name still, read whole.
struct BareLock {
    int fd = -1;
    QByteArray text;
    BareLock(const QByteArray &path, bool write)
    {
        fd = ::open(path.constData(), write ? O_RDWR | O_CREAT | O_CLOEXEC : O_RDONLY | O_CLOEXEC, 0666);
        if (fd < 0)
            return;
        ::flock(fd, write ? LOCK_EX : LOCK_SH);
        struct stat held {}, named {};
        ::fstat(fd, &held);
        ::stat(path.constData(), &named);
        char buf[4096];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
            text.append(buf, n);
    }
    bool rewrite(const QByteArray &lines) const
    {
        return ::ftruncate(fd, 0) == 0 && ::pwrite(fd, lines.constData(), size_t(lines.size()), 0) == lines.size();
    }
    ~BareLock()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Whether a line "<pid> <host>" of the lock file names a process of this computer that is gone.
bool bareGone(const QByteArray &line, const QByteArray &host)
{
    const qsizetype blank = line.indexOf(' ');
    if (blank <= 0 || line.mid(blank + 1) != host)
        return false;
    return ::kill(pid_t(line.left(blank).toLongLong()), 0) != 0 && errno != EPERM;
}

// The open's checks and the lock line, the close's release, in plain calls (the first comment says what).
struct BareOpen {
    QByteArray path, lockPath, line, host;
    sqlite3 *h = nullptr;

    explicit BareOpen(const QString &file)
        : path(file.toUtf8()),
          lockPath(QFile::encodeName(file.left(file.size() - 4) + QStringLiteral(".ldb"))),
          host(QSysInfo::machineHostName().toUtf8())
    {
        line = QByteArray::number(qint64(::getpid())) + ' ' + host;
    }

    bool leftUnclosed() const
    {
        const BareLock lock(lockPath, false);
        for (const QByteArray &l : lock.text.split('\n'))
            if (!l.trimmed().isEmpty() && bareGone(l.trimmed(), host))
                return true;
        return false;
    }

    // The live lines of other processes, each with its CR LF.
    QByteArray otherLines(const QByteArray &text) const
    {
        QByteArray kept;
        for (const QByteArray &raw : text.split('\n'))
            if (const QByteArray l = raw.trimmed(); !l.isEmpty() && !bareGone(l, host) && l != line)
                kept += l + "\r\n";
        return kept;
    }

    void open()
    {
        struct stat st {};
        if (::stat(path.constData(), &st) != 0)
            std::abort();   // the generated file is there
        const bool journal = (::stat(path + "-journal", &st) == 0 && st.st_size > 0)
                             || (::stat(path + "-wal", &st) == 0 && st.st_size > 0);
        const bool mayBeTorn = journal || leftUnclosed();
        sqlite3_open_v2(path.constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(h, 5000);
        db::registerJetFunctions(h);
        sqlite3_stmt *q = nullptr;
        sqlite3_prepare_v2(h, "select count(*) from sqlite_master where type='table' and name='_dongmun'", -1, &q,
                           nullptr);
        if (sqlite3_step(q) != SQLITE_ROW || sqlite3_column_int(q, 0) == 0)
            std::abort();   // ours
        sqlite3_finalize(q);
        if (mayBeTorn)
            sqlite3_exec(h, "PRAGMA quick_check", nullptr, nullptr, nullptr);
        BareLock lock(lockPath, true);
        lock.rewrite(otherLines(lock.text) + line + "\r\n");
    }

    void close()
    {
        sqlite3_close(h);
        h = nullptr;
        BareLock lock(lockPath, true);
        const QByteArray kept = otherLines(lock.text);
        if (kept.isEmpty())
            ::unlink(lockPath.constData());
        else
            lock.rewrite(kept);
    }
};

// Reads a statement's result into memory as ours does: its column names in a hash, and every row a list of its
// values, each column read by its type.
struct BareRows {
    QHash<QString, int> columns;
    std::vector<QVariantList> rows;
};
BareRows bareRead(sqlite3 *h, const QString &sql)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, db::jetToSqlite(sql).toUtf8().constData(), -1, &st, nullptr);
    BareRows out;
    const int n = sqlite3_column_count(st);
    for (int c = 0; c < n; ++c)
        out.columns.insert(QString::fromUtf8(sqlite3_column_name(st, c)).toLower(), c);
    while (sqlite3_step(st) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(n);
        for (int c = 0; c < n; ++c)
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: row << QVariant(qint64(sqlite3_column_int64(st, c))); break;
            case SQLITE_FLOAT: row << QVariant(sqlite3_column_double(st, c)); break;
            case SQLITE_TEXT:
                row << QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                                  sqlite3_column_bytes(st, c)));
                break;
            case SQLITE_BLOB:
                row << QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(st, c)),
                                           sqlite3_column_bytes(st, c)));
                break;
            default: row << QVariant(); break;
            }
        out.rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto [members, years] = bench::fileSize(argc, argv);
    TempProgram p;
    p.state.gsLoginId = QStringLiteral("bench");
    const QString path = p.home() + QStringLiteral("데이타/Member.mdb");

    QElapsedTimer gen;
    gen.start();
    const fixture::GeneratedFile g = fixture::generateMemberFile(path, members, years);
    std::printf("generated %d members, %lld dues rows in %.1f s\n", g.members, static_cast<long long>(g.duesRows),
                gen.elapsed() / 1000.0);
    // Opening the file and closing it again (the first comment says what both sides do).
    BareOpen bareFile(path);
    bench::compare(QStringLiteral("open member file"), 101, [&] { db::Database::open(path)->close(); },
                   QStringLiteral("bare sqlite3: the same checks, the marker, the SQL functions, the lock line"), [&] {
                       bareFile.open();
                       bareFile.close();
                   });

    // The member list with a sort of the main screen's kind (numeric first key, descending).
    p.state.gsDbDir = p.home() + QStringLiteral("데이타/");
    p.state.gsDbName = QStringLiteral("Member.mdb");
    data::openMemberDatabase(p.state);
    db::Database &m = *p.state.gdbMember;
    const QString sort = QStringLiteral("Order By val(그룹)  Desc, 성명, 일자");
    const QString list = QStringLiteral("Select * from 회원명부 ") + sort;
    const QString keys = QStringLiteral("Select codeman from 회원명부 ") + sort;
    sqlite3 *bare = bareOpen(path);
    bench::compare(QStringLiteral("list query, all fields read into rows"), 5, {QString(), [&] { m.query(list); }},
                   bench::planBaselines(QStringLiteral("bare sqlite3: every column read by its type into rows of values"),
                                        list, QStringLiteral("회원명부"),
                                        [&](const QString &sql) { bareRead(bare, sql); }));
    bench::compare(QStringLiteral("list query, key vector"), 5, {QString(), [&] { m.loadKeys(keys); }},
                   bench::planBaselines(QStringLiteral("bare sqlite3: the keys into a vector"), keys,
                                        QStringLiteral("회원명부"), [&](const QString &sql) {
                                            std::vector<sqlite3_int64> v;
                                            sqlite3_stmt *st = nullptr;
                                            sqlite3_prepare_v2(bare, db::jetToSqlite(sql).toUtf8().constData(), -1, &st,
                                                               nullptr);
                                            while (sqlite3_step(st) == SQLITE_ROW)
                                                v.push_back(sqlite3_column_int64(st, 0));
                                            sqlite3_finalize(st);
                                        }));
    sqlite3_close(bare);

    // The print table for 10,000 selected members (every fifth of the list).
    data::gsTableDefX_Select(p.state);
    const std::vector<qint64> all = m.loadKeys(keys);
    data::PrintSelection sel;
    sel.sort = sort;
    for (size_t i = 0; i < all.size() && sel.selected.size() < 10000; i += std::max<size_t>(1, all.size() / 10000))
        sel.selected << all[i];
    int rows = 0;
    const QString tempPath = data::tempDatabasePath(p.state);
    bench::compare(QStringLiteral("BuildPrintSelection, %1 selected").arg(sel.selected.size()), 5,
                   [&] { rows = data::BuildPrintSelection(p.state, sel).rows; },
                   QStringLiteral("bare sqlite3: the keys, the marks and the rows copied, one transaction"),
                   [&] { bench::barePrintSelection(tempPath, path, QStringLiteral("bench"), sort, sel.selected); });
    std::printf("\nprint table rows: %d of %lld selected (the rest are marked not printed)\n", rows,
                static_cast<long long>(sel.selected.size()));
    std::printf("goal: at most 1.5x the bare statement\n");
    return 0;
}
