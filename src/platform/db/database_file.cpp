// The database file itself: telling our files from others by their header, opening and creating them, rolling a
// crash journal back, checking a file that a crash may have torn, and copying a file whole (backup).
#include "platform/db/database.h"

#include "platform/app_error.h"
#include "platform/db/engine_failure.h"
#include "platform/db/jet_functions.h"
#include "platform/db/lock_file.h"
#include "platform/import_readers.h"

#include <sqlite3.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QThread>

#include <cstdio>

#include <unistd.h>

namespace db {
using namespace detail;

namespace {

enum class FileSort { Missing, Ours, Jet, OtherSqlite, Other };

FileSort sniff(const QString &path)
{
    QFile f(path);
    if (!f.exists())
        return FileSort::Missing;
    if (!f.open(QIODevice::ReadOnly))
        return FileSort::Other;
    const QByteArray head = f.read(100);
    if (head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return FileSort::OtherSqlite;   // ours only when the marker table is there (checked after opening)
    if (importsrc::isJetHead(head))
        return FileSort::Jet;
    return FileSort::Other;
}

[[noreturn]] void refuse(const QString &path, FileSort sort)
{
    const QString name = fileLabel(path);
    if (sort == FileSort::Missing)
        throw AppError(AppError::FileNotFound, QStringLiteral("'%1' 파일을 찾을 수 없습니다.").arg(name),
                       QStringLiteral("db"));
    if (sort == FileSort::Jet)
        throw AppError(AppError::NotOurFile,
                       QStringLiteral("'%1' 파일은 Access(Jet) 데이타베이스입니다. 이 프로그램의 데이타 파일이 아니므로 "
                                      "열 수 없습니다. [파일]메뉴-[데이타결합]으로 가져오세요.")
                           .arg(name),
                       QStringLiteral("db"));
    throw AppError(AppError::NotOurFile,
                   QStringLiteral("'%1' 파일은 이 프로그램의 데이타 파일이 아닙니다. 파일을 열지 않았습니다.").arg(name),
                   QStringLiteral("db"));
}

// A file of ours carries the statement that made its marker table near its start, also when its header or its
// pages are damaged; a file without it is someone else's.
bool carriesOurMarker(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(64 * 1024).toLower().contains(QByteArray("table ") + kMarkerTable);
}

bool hasJournal(const QString &path)
{
    return QFileInfo(path + QStringLiteral("-journal")).size() > 0 || QFileInfo(path + QStringLiteral("-wal")).size() > 0;
}

// Rolls a crash journal back (or a write-ahead log in) on a connection of its own that may write. A damaged file
// is left for the open to name.
void recoverJournal(const QString &path)
{
    sqlite3 *h = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(h, kBusyWaitMs);
        rc = sqlite3_exec(h, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    }
    const QString engine = engineDetail(h, rc);
    sqlite3_close(h);
    if (rc == SQLITE_OK || isCorrupt(rc))
        return;
    if (isBusy(rc))
        throw busy(path, engine);
    throw AppError(AppError::DatabaseError,
                   QStringLiteral("'%1' 파일에 비정상 종료로 마치지 못한 기록이 남아 있는데 이를 되돌릴 수 없습니다. "
                                  "파일과 그 폴더에 쓰기 권한이 있는지 확인하세요.")
                       .arg(fileLabel(path)),
                   QStringLiteral("db"), engine);
}

struct Probe {
    int rc = SQLITE_OK;
    bool marked = false;
    QString engine;
};

// The first read of a file: whether it carries our marker, or why it cannot be read.
Probe probeMarker(sqlite3 *h)
{
    Probe p;
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = QByteArray("select count(*) from sqlite_master where type='table' and name='")
        + kMarkerTable + "'";
    p.rc = sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
    if (p.rc == SQLITE_OK) {
        p.rc = sqlite3_step(st);
        if (p.rc == SQLITE_ROW) {
            p.marked = sqlite3_column_int(st, 0) > 0;
            p.rc = SQLITE_OK;
        }
    }
    if (p.rc != SQLITE_OK) {
        p.rc = sqlite3_extended_errcode(h);
        p.engine = engineDetail(p.rc, QString::fromUtf8(sqlite3_errmsg(h)));
    }
    sqlite3_finalize(st);
    return p;
}

// A first read that failed: busy past the wait, a damaged file of ours, someone else's file, or another fault.
[[noreturn]] void refuseUnreadable(const QString &path, const Probe &probe)
{
    if (isBusy(probe.rc))
        throw busy(path, probe.engine);
    if (isCorrupt(probe.rc)) {
        if (carriesOurMarker(path))
            throw damaged(path, probe.engine);
        const FileSort sort = sniff(path);
        refuse(path, sort == FileSort::Jet ? sort : FileSort::Other);
    }
    throw AppError(AppError::DatabaseError,
                   QStringLiteral("'%1' 파일을 읽을 수 없습니다. 파일과 폴더의 읽기 권한을 확인해 주십시오.").arg(fileLabel(path)),
                   QStringLiteral("db"), probe.engine);
}

// PRAGMA quick_check / integrity_check on a handle: empty when the file reads whole, else what is wrong.
QString checkHandle(sqlite3 *h, const char *pragma)
{
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(h, pragma, -1, &st, nullptr);
    QStringList found;
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        found << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        rc = SQLITE_OK;
    }
    QString problem;
    if (rc != SQLITE_DONE)
        problem = QString::fromUtf8(sqlite3_errmsg(h));
    else if (found != QStringList{QStringLiteral("ok")})
        problem = found.mid(0, 5).join(QStringLiteral("; "));
    sqlite3_finalize(st);
    return problem;
}

// The check of a whole file on a connection of its own, opened as the open's connection is, so that it may run on
// another thread than the one that opens the file.
QString checkFile(const QString &path, bool readOnly)
{
    sqlite3 *h = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &h, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE,
                                   nullptr);
    QString problem;
    if (rc != SQLITE_OK) {
        problem = QString::fromUtf8(h ? sqlite3_errmsg(h) : sqlite3_errstr(rc));
    } else {
        sqlite3_busy_timeout(h, kBusyWaitMs);
        problem = checkHandle(h, "PRAGMA quick_check");
    }
    sqlite3_close(h);
    return problem;
}

int connectionCounter = 0;

} // namespace

std::shared_ptr<Database> Database::open(const QString &path, Mode mode, const CheckRunner &runCheck)
{
    // A missing file is refused before SQLite could make an empty one; other files are told apart by their
    // header only when they turn out not to be ours (reading never changes a file; only a crash journal beside
    // a SQLite file is rolled back, as any writer of it would).
    if (!QFileInfo::exists(path))
        refuse(path, FileSort::Missing);

    // A crash journal beside the file is rolled back first, on a connection that may write: a read-only one
    // cannot, and would refuse the file.
    const bool recovered = hasJournal(path) && sniff(path) == FileSort::OtherSqlite;
    if (recovered)
        recoverJournal(path);
    // A damaged page shows only when it is read, and reading every page costs most of a second on a large file:
    // the whole file is checked where a crash may have torn it (a journal rolled back, or a lock line of a
    // process that ended without closing it); a file closed in order is checked daily by the backup of it.
    const bool mayBeTorn = recovered || leftUnclosed(path);

    std::shared_ptr<Database> d(new Database());
    d->path_ = QFileInfo(path).absoluteFilePath();
    d->connectionName_ = QStringLiteral("dongmun-db-%1").arg(++connectionCounter);
    d->db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->connectionName_);
    d->db_.setDatabaseName(d->path_);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyWaitMs);
    if (mode == Mode::ReadOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    d->db_.setConnectOptions(options);
    if (!d->db_.open()) {
        const QString detail = d->db_.lastError().text();
        d->close();
        if (sniff(path) == FileSort::Jet)
            refuse(path, FileSort::Jet);
        throw AppError(AppError::DatabaseError,
                       QStringLiteral("'%1' 파일을 열 수 없습니다. 파일과 폴더의 권한을 확인해 주십시오.").arg(fileLabel(path)),
                       QStringLiteral("db"), detail);
    }
    registerJetFunctions(d->handle());
    const Probe probe = probeMarker(d->handle());
    if (probe.rc != SQLITE_OK) {
        d->close();
        refuseUnreadable(path, probe);
    }
    if (!probe.marked) {
        d->close();
        const FileSort sort = sniff(path);
        refuse(path, sort == FileSort::Jet ? sort : FileSort::Other);
    }
    if (mayBeTorn) {
        // A file that a crash left half-written is only taken once it reads whole. The opener's runner may show that
        // it is busy meanwhile, the check reading every page.
        const FileCheck check = [file = d->path_, readOnly = mode == Mode::ReadOnly] { return checkFile(file, readOnly); };
        const QString problem = runCheck ? runCheck(check) : check();
        if (!problem.isEmpty()) {
            d->close();
            throw damaged(path, problem);
        }
    }
    acquireLock(d->path_);
    d->locked_ = true;
    return d;
}

std::shared_ptr<Database> Database::create(const QString &path, const QString &kind, const QList<TableDef> &tables)
{
    if (QFileInfo::exists(path))
        throw AppError(AppError::FileAlreadyOpen,
                       QStringLiteral("'%1' 파일이 이미 있으므로 새로 만들 수 없습니다.").arg(fileLabel(path)),
                       QStringLiteral("db"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Built under a temporary name and moved into place, so a failure never leaves a half-made file.
    const QString building = path + QStringLiteral(".new-%1").arg(qint64(::getpid()));
    QFile::remove(building);
    {
        sqlite3 *h = nullptr;
        const QByteArray p = building.toUtf8();
        int rc = sqlite3_open_v2(p.constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        QString err;
        int sys = 0;
        if (rc == SQLITE_OK) {
            const QByteArray marker = QStringLiteral("create table %1 (kind TEXT, version INTEGER); insert into %1 "
                                                     "values ('%2', 1);")
                                          .arg(QString::fromLatin1(kMarkerTable), QString(kind).replace(QLatin1Char('\''), QStringLiteral("''")))
                                          .toUtf8();
            char *msg = nullptr;
            rc = sqlite3_exec(h, marker.constData(), nullptr, nullptr, &msg);
            if (rc != SQLITE_OK) {
                rc = sqlite3_extended_errcode(h);
                sys = sqlite3_system_errno(h);
            }
            if (msg) {
                err = QString::fromUtf8(msg);
                sqlite3_free(msg);
            }
        } else {
            err = QString::fromUtf8(sqlite3_errmsg(h));
        }
        sqlite3_close(h);
        if (rc != SQLITE_OK) {
            QFile::remove(building);
            const Failure why = classify(rc, sys);
            if (why == Failure::Full || why == Failure::ReadOnly)
                throw engineFailure(path, rc, err, QString(), sys);
            throw AppError(AppError::DatabaseError,
                           QStringLiteral("'%1' 파일을 만들 수 없습니다. 폴더의 쓰기 권한과 디스크 공간을 확인해 "
                                          "주십시오.")
                               .arg(fileLabel(path)),
                           QStringLiteral("db"), engineDetail(rc, err, QString(), sys));
        }
    }
    try {
        auto d = open(building);
        {
            Transaction t(*d);
            for (const TableDef &table : tables)
                d->createTable(table);
            t.commit();
        }
        d->close();
    } catch (...) {
        QFile::remove(building);
        QFile::remove(lockPathFor(building));
        throw;
    }
    if (!QFile::rename(building, path)) {
        QFile::remove(building);
        throw AppError(AppError::PermissionDenied,
                       QStringLiteral("'%1' 파일을 만들 수 없습니다.").arg(fileLabel(path)), QStringLiteral("db"));
    }
    return open(path);
}

QString Database::kindOf(const QString &path)
{
    if (sniff(path) != FileSort::OtherSqlite)
        return {};
    sqlite3 *h = nullptr;
    QString kind;
    if (sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = QByteArray("select kind from ") + kMarkerTable;
        if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            kind = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return kind;
}
void Database::backupTo(const QString &target)
{
    requireOpen();
    backupFile(path_, target);
}

QString Database::quickCheck()
{
    requireOpen();
    return checkHandle(handle(), "PRAGMA quick_check");
}

bool Database::isDatabaseFile(const QString &path) { return sniff(path) == FileSort::OtherSqlite; }

bool Database::isJetFile(const QString &path) { return sniff(path) == FileSort::Jet; }

void Database::backupFile(const QString &source, const QString &target, int busyWaitMs)
{
    const QString label = fileLabel(source);
    auto failed = [&](const QString &why, const QString &engine) {
        return AppError(AppError::DatabaseError,
                        QStringLiteral("'%1' 파일을 '%2'(으)로 백업하지 못했습니다: %3").arg(label, fileLabel(target), why),
                        QStringLiteral("db"), engine);
    };
    if (!QFileInfo::exists(source))
        throw failed(QStringLiteral("파일이 없습니다."), QString());
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        throw failed(QStringLiteral("백업 폴더를 만들 수 없습니다."), QString());
    const QString building = target + QStringLiteral(".new-%1").arg(qint64(::getpid()));
    QFile::remove(building);
    // The source is read on a connection of its own that may write, so that a crash journal beside it is rolled
    // back before the copy is made; the copy holds what is committed.
    sqlite3 *src = nullptr;
    sqlite3 *dest = nullptr;
    QString why;
    QString engine;
    int rc = sqlite3_open_v2(source.toUtf8().constData(), &src, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(src, busyWaitMs);
        rc = sqlite3_open_v2(building.toUtf8().constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
        if (rc != SQLITE_OK)
            why = QStringLiteral("백업 파일을 만들 수 없습니다.");
    } else {
        why = QStringLiteral("파일을 열 수 없습니다.");
    }
    if (rc == SQLITE_OK) {
        if (sqlite3_backup *b = sqlite3_backup_init(dest, "main", src, "main")) {
            QDeadlineTimer deadline(busyWaitMs);
            do {
                rc = sqlite3_backup_step(b, -1);
                if (isBusy(rc) && !deadline.hasExpired())
                    QThread::msleep(20);
            } while (rc == SQLITE_OK || (isBusy(rc) && !deadline.hasExpired()));
            sqlite3_backup_finish(b);
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        } else {
            rc = sqlite3_errcode(dest);
        }
        if (rc != SQLITE_OK) {
            const Failure kind = classify(rc, sqlite3_system_errno(dest));
            why = kind == Failure::Busy ? QStringLiteral("다른 곳에서 쓰고 있어 %1초를 기다렸지만 읽을 수 없습니다.").arg(busyWaitMs / 1000.0)
                  : kind == Failure::Damaged  ? QStringLiteral("파일이 손상되었습니다.")
                  : kind == Failure::Full     ? QStringLiteral("디스크 공간이 부족합니다.")
                  : kind == Failure::ReadOnly ? QStringLiteral("백업 폴더에 쓸 수 없습니다.")
                                              : QStringLiteral("복사하는 중에 오류가 났습니다.");
            engine = engineDetail(rc, QString::fromUtf8(sqlite3_errstr(rc)));
        } else if (const QString problem = checkHandle(dest, "PRAGMA integrity_check"); !problem.isEmpty()) {
            rc = SQLITE_CORRUPT;
            why = QStringLiteral("만든 백업본이 검사를 통과하지 못했습니다.");
            engine = problem;
        }
    } else {
        engine = engineDetail(dest ? dest : src, rc);
    }
    sqlite3_close(dest);
    sqlite3_close(src);
    if (rc != SQLITE_OK) {
        QFile::remove(building);
        throw failed(why, engine);
    }
    // One step: the earlier copy stays until the new one has passed its check.
    if (::rename(QFile::encodeName(building).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(building);
        throw failed(QStringLiteral("백업 파일의 이름을 바꿀 수 없습니다."), QString());
    }
}
} // namespace db
