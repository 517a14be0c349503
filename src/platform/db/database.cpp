#include "platform/db/database.h"

#include "platform/app_error.h"
#include "platform/db/jet_functions.h"
#include "platform/db/lock_file.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QSqlDriver>
#include <QSqlError>
#include <QDeadlineTimer>
#include <QThread>

#include <cerrno>
#include <cstdio>

#include <unistd.h>

namespace db {
namespace {

constexpr int kItemNotFound = 3265;   // the classic "item not found in this collection"
constexpr int kDuplicateKey = 3022;
constexpr int kStatementCacheSize = 128;

QString fileLabel(const QString &path) { return QDir::toNativeSeparators(path); }

// The declared SQLite type of a field; it carries the Jet type and size so that tableDef reads them back.
QString declaredType(const FieldDef &f)
{
    QString t;
    switch (f.type) {
    case FieldType::Text: t = QStringLiteral("TEXT(%1)").arg(f.size > 0 ? f.size : 255); break;
    case FieldType::Memo: t = QStringLiteral("LONGTEXT"); break;
    case FieldType::Long: t = QStringLiteral("LONG INTEGER"); break;
    case FieldType::Integer: t = QStringLiteral("SHORT INTEGER"); break;
    case FieldType::Currency: t = QStringLiteral("CURRENCY INTEGER"); break;
    case FieldType::Double: t = QStringLiteral("DOUBLE"); break;
    case FieldType::Date: t = QStringLiteral("DATE TEXT"); break;
    case FieldType::Boolean: t = QStringLiteral("BIT INTEGER"); break;
    case FieldType::AutoNumber: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    if (!f.allowZeroLength && (f.type == FieldType::Text || f.type == FieldType::Memo))
        t = QStringLiteral("NONEMPTY ") + t;
    return t;
}

FieldDef parseColumn(const QString &name, QString type, bool pk)
{
    FieldDef f;
    f.name = name;
    type = type.trimmed().toUpper();
    if (type.startsWith(QLatin1String("NONEMPTY "))) {
        f.allowZeroLength = false;
        type = type.mid(9);
    }
    static const QRegularExpression sized(QStringLiteral("^(?:VAR)?(?:TEXT|CHAR|VARCHAR)\\s*\\((\\d+)\\)$"));
    const auto m = sized.match(type);
    if (m.hasMatch()) {
        f.type = FieldType::Text;
        f.size = m.captured(1).toInt();
    } else if (type == QLatin1String("LONGTEXT") || type == QLatin1String("MEMO")) {
        f.type = FieldType::Memo;
    } else if (type == QLatin1String("INTEGER") && pk) {
        f.type = FieldType::AutoNumber;
        f.required = true;
    } else if (type.startsWith(QLatin1String("SHORT")) || type == QLatin1String("SMALLINT")) {
        f.type = FieldType::Integer;
    } else if (type.startsWith(QLatin1String("CURRENCY")) || type == QLatin1String("MONEY")) {
        f.type = FieldType::Currency;
    } else if (type.startsWith(QLatin1String("BIT")) || type == QLatin1String("YESNO") || type == QLatin1String("BOOLEAN")) {
        f.type = FieldType::Boolean;
    } else if (type.startsWith(QLatin1String("LONG")) || type.contains(QLatin1String("INT")) || type == QLatin1String("COUNTER")) {
        f.type = FieldType::Long;
    } else if (type == QLatin1String("DOUBLE") || type == QLatin1String("REAL") || type == QLatin1String("FLOAT")) {
        f.type = FieldType::Double;
    } else if (type.startsWith(QLatin1String("DATE"))) {
        f.type = FieldType::Date;
    } else {
        f.type = FieldType::Text;
        f.size = 255;
    }
    return f;
}

QString columnSql(const FieldDef &f)
{
    QString s = quoteId(f.name) + QLatin1Char(' ') + declaredType(f);
    if (f.type == FieldType::Text || f.type == FieldType::Memo || f.type == FieldType::Date)
        s += QStringLiteral(" COLLATE NOCASE");
    if (f.required && f.type != FieldType::AutoNumber)
        s += QStringLiteral(" NOT NULL");
    if (!f.allowZeroLength && (f.type == FieldType::Text || f.type == FieldType::Memo))
        s += QStringLiteral(" CHECK (%1 <> '')").arg(quoteId(f.name));
    return s;
}

// SQLite index names are global to a file; the program's are per table ("PrimaryKey" on several tables).
QString storedIndexName(const QString &table, const QString &index) { return table + QLatin1Char('$') + index; }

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
    if (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB")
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


constexpr int kBusyWaitMs = 5000;

// What the engine said, for the error log only: its words, its result code and, where there is one, the statement.
QString engineDetail(int rc, const QString &words, const QString &sql = QString(), int systemErrno = 0)
{
    QString d = QStringLiteral("SQLite %1").arg(rc);
    if (!words.isEmpty())
        d += QStringLiteral(": ") + words;
    if (systemErrno != 0)
        d += QStringLiteral(" (errno %1)").arg(systemErrno);
    if (!sql.isEmpty())
        d += QStringLiteral(" - ") + sql;
    return d;
}

QString engineDetail(sqlite3 *h, int rc)
{
    return engineDetail(rc, h && sqlite3_errcode(h) == (rc & 0xff) ? QString::fromUtf8(sqlite3_errmsg(h))
                                                                   : QString::fromUtf8(sqlite3_errstr(rc)));
}

bool isBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }
bool isCorrupt(int rc) { return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT; }

// What a failed step of the engine means for the user, by the primary result code (and, for an I/O error, the
// system's error number behind it).
enum class Failure { Busy, Full, ReadOnly, Disk, Damaged, Duplicate, Rule, Other };

Failure classify(int rc, int systemErrno)
{
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Failure::Busy;
    case SQLITE_FULL: return Failure::Full;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:   // in a statement: the journal beside the file cannot be made
        return Failure::ReadOnly;
    case SQLITE_IOERR:
        if (systemErrno == ENOSPC || systemErrno == EDQUOT)
            return Failure::Full;
        if (systemErrno == EROFS || systemErrno == EACCES || systemErrno == EPERM)
            return Failure::ReadOnly;
        return Failure::Disk;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return Failure::Damaged;
    case SQLITE_CONSTRAINT:
        return rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY ? Failure::Duplicate
                                                                                   : Failure::Rule;
    default: return Failure::Other;
    }
}

// A failed write or read of an open file as the program's error: one Korean line for the user, the engine's words,
// code and statement in the detail.
AppError engineFailure(const QString &path, int rc, const QString &words, const QString &sql, int systemErrno)
{
    const QString file = fileLabel(path);
    const QString detail = engineDetail(rc, words, sql, systemErrno);
    const QString source = QStringLiteral("db");
    switch (classify(rc, systemErrno)) {
    case Failure::Busy: return AppError(AppError::DatabaseInUse, kBusyMessage, source, detail);
    case Failure::Full:
        return AppError(AppError::DiskFull,
                        QStringLiteral("디스크 공간이 부족하여 '%1' 파일에 저장하지 못했습니다. 디스크 공간을 비운 뒤 "
                                       "다시 해 주십시오.")
                            .arg(file),
                        source, detail);
    case Failure::ReadOnly:
        return AppError(AppError::ReadOnlyDatabase,
                        QStringLiteral("'%1' 파일은 읽기 전용이거나 그 폴더에 쓸 수 없어 변경 내용을 저장할 수 없습니다. "
                                       "파일과 폴더의 쓰기 권한을 확인해 주십시오.")
                            .arg(file),
                        source, detail);
    case Failure::Disk:
        return AppError(AppError::DatabaseError,
                        QStringLiteral("'%1' 파일을 읽거나 쓰는 중에 디스크 오류가 났습니다. 디스크와 네트워크 연결을 "
                                       "확인한 뒤 다시 해 주십시오.")
                            .arg(file),
                        source, detail);
    case Failure::Damaged:
        return AppError(AppError::DatabaseDamaged,
                        QStringLiteral("'%1' 파일이 손상되었습니다. 자동 백업에서 되살려 주십시오.").arg(file), source,
                        detail);
    case Failure::Duplicate:
        return AppError(kDuplicateKey, QStringLiteral("'%1' 파일에 같은 키 값이 이미 있어 저장할 수 없습니다.").arg(file),
                        source, detail);
    case Failure::Rule:
        // A trigger of the file that refused the row says why in its own words (as a validation text of the file
        // does); the engine's words for other rules stay in the log.
        if (rc == SQLITE_CONSTRAINT_TRIGGER && !words.isEmpty())
            return AppError(AppError::DatabaseError,
                            QStringLiteral("'%1' 파일의 규칙이 이 자료를 받지 않아 저장할 수 없습니다: %2").arg(file, words),
                            source, detail);
        return AppError(AppError::DatabaseError,
                        QStringLiteral("'%1' 파일의 필드 규칙(빈 값 금지 등)에 맞지 않는 값이 있어 저장할 수 "
                                       "없습니다.")
                            .arg(file),
                        source, detail);
    case Failure::Other: break;
    }
    return AppError(AppError::DatabaseError,
                    QStringLiteral("'%1' 파일의 자료를 처리하지 못했습니다. 자세한 내용은 프로그램 폴더의 오류 기록에 "
                                   "남겼습니다.")
                        .arg(file),
                    source, detail);
}

AppError busy(const QString &path, const QString &detail)
{
    return AppError(AppError::DatabaseInUse,
                    QStringLiteral("'%1' 파일을 다른 곳에서 쓰고 있어 %2초를 기다렸지만 열 수 없습니다.")
                        .arg(fileLabel(path))
                        .arg(kBusyWaitMs / 1000),
                    QStringLiteral("db"), detail);
}

AppError damaged(const QString &path, const QString &detail)
{
    return AppError(AppError::DatabaseDamaged, QStringLiteral("'%1' 파일이 손상되어 열 수 없습니다.").arg(fileLabel(path)),
                    QStringLiteral("db"), detail);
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

// ---------------------------------------------------------------------------------------------- Recordset

Recordset::Recordset(QStringList names, QList<FieldType> types, std::vector<QVariantList> rows)
    : names_(std::move(names)), types_(std::move(types)), rows_(std::move(rows))
{
}

int Recordset::fieldIndex(const QString &name) const
{
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Recordset::column(const QString &name) const
{
    const int c = fieldIndex(name);
    if (c < 0)
        throw AppError(kItemNotFound, QStringLiteral("필드 '%1'을(를) 찾을 수 없습니다.").arg(name),
                       QStringLiteral("db"));
    return c;
}

void Recordset::requireCurrent() const
{
    if (pos_ < 0 || pos_ >= int(rows_.size()))
        throw AppError(AppError::NoCurrentRecord, QStringLiteral("현재 레코드가 없습니다."), QStringLiteral("db"));
}

QVariant Recordset::value(int position) const
{
    requireCurrent();
    if (position < 0 || position >= names_.size())
        throw AppError(kItemNotFound, QStringLiteral("필드 위치 %1이(가) 없습니다.").arg(position),
                       QStringLiteral("db"));
    return rows_[pos_].at(position);
}

QVariant Recordset::value(const QString &name) const { return value(column(name)); }

QString Recordset::text(int position) const
{
    const QVariant v = value(position);
    return v.isNull() ? QString() : v.toString();
}

QString Recordset::text(const QString &name) const { return text(column(name)); }

// ---------------------------------------------------------------------------------------------- Database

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

Database::~Database() { close(); }

void Database::close()
{
    clearStatements();
    defs_.clear();
    if (db_.isValid()) {
        if (db_.isOpen() && depth_ > 0) {
            sqlite3_exec(handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            depth_ = 0;
        }
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
    }
    if (locked_) {
        releaseLock(path_);
        locked_ = false;
    }
}

bool Database::isOpen() const { return db_.isValid() && db_.isOpen(); }

bool Database::writable() const
{
    if (!isOpen() || sqlite3_db_readonly(handle(), "main") != 0)
        return false;
    return ::access(QFile::encodeName(QFileInfo(path_).absolutePath()).constData(), W_OK) == 0;
}

QString Database::kind() const { return kindOf(path_); }

void Database::requireOpen() const
{
    if (!isOpen())
        throw AppError(AppError::DatabaseError,
                       QStringLiteral("'%1' 데이타베이스가 닫혀 있습니다.").arg(fileLabel(path_)), QStringLiteral("db"));
}

sqlite3 *Database::handle() const
{
    const QVariant v = db_.driver() ? db_.driver()->handle() : QVariant();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(v.constData());
    return nullptr;
}

void Database::fail(const QString &what, const QString &detail, int number) const
{
    throw AppError(number ? number : int(AppError::DatabaseError),
                   QStringLiteral("%1 (%2)").arg(what, fileLabel(path_)), QStringLiteral("db"), detail);
}

void Database::failEngine(int rc, const QString &words, const QString &sql)
{
    // A function of the program's own that failed inside the statement has said what is wrong itself.
    if (functionError_) {
        const AppError e = *functionError_;
        functionError_.reset();
        throw e;
    }
    throw engineFailure(path_, rc, words, sql, isOpen() ? sqlite3_system_errno(handle()) : 0);
}

sqlite3_stmt *Database::prepareNew(const QString &sql)
{
    requireOpen();
    const QString text = jetToSqlite(sql);
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare16_v2(handle(), text.utf16(), int(text.size() * 2), &st, nullptr) != SQLITE_OK || !st) {
        const int rc = sqlite3_extended_errcode(handle());
        const QString words = QString::fromUtf8(sqlite3_errmsg(handle()));
        sqlite3_finalize(st);
        failEngine(rc == SQLITE_OK ? SQLITE_MISUSE : rc, words, sql);
    }
    return st;
}

Database::Lease Database::statement(const QString &sql)
{
    if (auto it = statements_.constFind(sql); it != statements_.constEnd()) {
        if (!running_.contains(it.value())) {
            running_.insert(it.value());
            return Lease(*this, it.value(), false);
        }
        return Lease(*this, prepareNew(sql), true);
    }
    if (statements_.size() >= kStatementCacheSize)
        clearStatements();
    sqlite3_stmt *st = prepareNew(sql);
    statements_.insert(sql, st);
    running_.insert(st);
    return Lease(*this, st, false);
}

Database::Lease::~Lease()
{
    if (own_) {
        sqlite3_finalize(st_);
        return;
    }
    sqlite3_reset(st_);   // holds no lock and no table while it waits
    db_.running_.remove(st_);
    if (db_.dropped_.remove(st_))
        sqlite3_finalize(st_);
}

void Database::clearStatements()
{
    for (sqlite3_stmt *st : std::as_const(statements_)) {
        if (running_.contains(st))
            dropped_.insert(st);
        else
            sqlite3_finalize(st);
    }
    statements_.clear();
}

void Database::startBinding(sqlite3_stmt *st, int count, const QString &sql)
{
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (sqlite3_bind_parameter_count(st) != count)
        fail(QStringLiteral("매개변수의 개수가 맞지 않습니다"),
             QStringLiteral("%1 / %2 - ").arg(count).arg(sqlite3_bind_parameter_count(st)) + sql);
}

void Database::bind(sqlite3_stmt *st, const QVariantList &params, const QString &sql)
{
    startBinding(st, int(params.size()), sql);
    for (int i = 0; i < params.size(); ++i)
        bindValue(st, i + 1, params[i]);
}

void Database::bindValue(sqlite3_stmt *st, int at, const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        sqlite3_bind_null(st, at);
        break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        sqlite3_bind_int64(st, at, v.toLongLong());
        break;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(st, at, sqlite3_int64(v.toULongLong()));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(st, at, v.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(st, at, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QDate:
        v.toDate().isValid() ? (void)sqlite3_bind_text(st, at, v.toDate().toString(Qt::ISODate).toUtf8().constData(), -1,
                                                       SQLITE_TRANSIENT)
                             : (void)sqlite3_bind_null(st, at);
        break;
    default: {
        const QString text = v.toString();
        if (text.isNull()) {
            sqlite3_bind_null(st, at);
        } else {
            // Bound in the files' own encoding: SQLite's own conversion of UTF-16 costs more than Qt's.
            const QByteArray utf8 = text.toUtf8();
            sqlite3_bind_text(st, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
    }
    }
}

bool Database::step(sqlite3_stmt *st, const QString &sql)
{
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const int extended = sqlite3_extended_errcode(handle());
    const QString words = QString::fromUtf8(sqlite3_errmsg(handle()));
    sqlite3_reset(st);
    failEngine(extended, words, sql);
}

void Database::exec(const QString &sql)
{
    requireOpen();
    char *msg = nullptr;
    const int rc = sqlite3_exec(handle(), sql.toUtf8().constData(), nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        const QString words = msg ? QString::fromUtf8(msg) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(msg);
        failEngine(sqlite3_extended_errcode(handle()), words, sql);
    }
}

void Database::schemaChanged()
{
    defs_.clear();
    // A kept statement may hold the plan of the old schema (an explained plan is not prepared again by itself).
    clearStatements();
}

namespace {

QVariant columnValue(sqlite3_stmt *st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT: {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
        const int n = sqlite3_column_bytes(st, i);
        return n == 0 ? QVariant(QString(QLatin1String(""))) : QVariant(QString::fromUtf8(p, n));
    }
    case SQLITE_BLOB: {
        const auto *p = static_cast<const char *>(sqlite3_column_blob(st, i));
        return QVariant(QByteArray(p, sqlite3_column_bytes(st, i)));
    }
    default:
        return QVariant();
    }
}

// Whether a statement changes the schema (create, drop, alter, attach, detach), by its first word: every execute
// asks, so no pattern matching.
bool changesSchema(const QString &sql)
{
    qsizetype i = 0;
    while (i < sql.size() && sql.at(i).isSpace())
        ++i;
    qsizetype j = i;
    while (j < sql.size() && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
        ++j;
    const QStringView word = QStringView(sql).mid(i, j - i);
    for (const char16_t *w : {u"create", u"drop", u"alter", u"attach", u"detach"})
        if (word.compare(QStringView(w), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

int Database::runToEnd(sqlite3_stmt *st, const QString &sql)
{
    while (step(st, sql)) {
    }
    const int changed = sqlite3_changes(handle());
    if (changesSchema(sql)) {
        sqlite3_reset(st);
        schemaChanged();
    }
    return changed;
}

int Database::execute(const QString &sql, const QVariantList &params)
{
    const Lease lease = statement(sql);
    sqlite3_stmt *st = lease.get();
    bind(st, params, sql);
    return runToEnd(st, sql);
}

int Database::executeTexts(const QString &sql, const QStringList &texts, const QVariantList &more)
{
    const Lease lease = statement(sql);
    sqlite3_stmt *st = lease.get();
    startBinding(st, int(texts.size() + more.size()), sql);
    // Every text is written into one buffer that lives until the statement has run, so SQLite may keep pointers
    // into it (SQLITE_STATIC) instead of copying each value; the next use of the statement binds afresh.
    qsizetype most = 0;
    for (const QString &t : texts)
        most += t.size() * 3;   // UTF-8 needs at most three bytes for a UTF-16 unit
    QByteArray buffer(most, Qt::Uninitialized);
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    char *out = buffer.data();
    for (int i = 0; i < texts.size(); ++i) {
        const QString &t = texts.at(i);
        if (t.isNull()) {
            sqlite3_bind_null(st, i + 1);
        } else {
            char *start = out;
            out = utf8.appendToBuffer(out, t);
            sqlite3_bind_text(st, i + 1, t.isEmpty() ? "" : start, int(out - start), SQLITE_STATIC);
        }
    }
    for (int i = 0; i < more.size(); ++i)
        bindValue(st, int(texts.size()) + i + 1, more.at(i));
    return runToEnd(st, sql);
}

void Database::executeScript(const QString &sql)
{
    exec(jetToSqlite(sql));
    schemaChanged();
}

Recordset Database::query(const QString &sql, const QVariantList &params)
{
    const Lease lease = statement(sql);
    sqlite3_stmt *st = lease.get();
    bind(st, params, sql);
    const int n = sqlite3_column_count(st);
    QStringList names;
    QList<FieldType> types;
    for (int i = 0; i < n; ++i) {
        const auto *name = static_cast<const char16_t *>(sqlite3_column_name16(st, i));
        names << QString::fromUtf16(name);
        const char *decl = sqlite3_column_decltype(st, i);
        types << (decl ? parseColumn(names.back(), QString::fromUtf8(decl), qstrcmp(decl, "INTEGER") == 0).type
                       : FieldType::Text);
    }
    std::vector<QVariantList> rows;
    bool first = true;
    while (step(st, sql)) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << columnValue(st, i);
        if (first) {
            // An expression has no declared type: it takes the type of its first value.
            for (int i = 0; i < n; ++i)
                if (!sqlite3_column_decltype(st, i))
                    types[i] = row[i].typeId() == QMetaType::LongLong ? FieldType::Long
                               : row[i].typeId() == QMetaType::Double ? FieldType::Double
                                                                      : FieldType::Text;
            first = false;
        }
        rows.push_back(std::move(row));
    }
    return Recordset(std::move(names), std::move(types), std::move(rows));
}

void Database::forEach(const QString &sql, const QVariantList &params,
                       const std::function<bool(const QVariantList &)> &visit)
{
    const Lease lease = statement(sql);
    sqlite3_stmt *st = lease.get();
    bind(st, params, sql);
    const int n = sqlite3_column_count(st);
    QVariantList row;
    while (step(st, sql)) {
        row.clear();
        for (int i = 0; i < n; ++i)
            row << columnValue(st, i);
        if (!visit(row))
            break;
    }
}

bool Database::RowView::isNull(int column) const { return sqlite3_column_type(st_, column) == SQLITE_NULL; }

qint64 Database::RowView::integer(int column) const { return sqlite3_column_int64(st_, column); }

QString Database::RowView::text(int column) const
{
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(st_, column));
    return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(st_, column)) : QString();
}

void Database::forEachRow(const QString &sql, const QVariantList &params,
                          const std::function<void(const RowView &)> &visit)
{
    const Lease lease = statement(sql);
    sqlite3_stmt *st = lease.get();
    bind(st, params, sql);
    const RowView row(st);
    while (step(st, sql))
        visit(row);
}

std::vector<qint64> Database::loadKeys(const QString &sql, const QVariantList &params)
{
    const Lease lease = statement(sql);
    sqlite3_stmt *st = lease.get();
    bind(st, params, sql);
    std::vector<qint64> keys;
    while (step(st, sql))
        if (sqlite3_column_type(st, 0) != SQLITE_NULL)
            keys.push_back(sqlite3_column_int64(st, 0));
    return keys;
}

QVariant Database::scalar(const QString &sql, const QVariantList &params)
{
    const Lease lease = statement(sql);
    sqlite3_stmt *st = lease.get();
    bind(st, params, sql);
    return step(st, sql) ? columnValue(st, 0) : QVariant();
}

qint64 Database::lastInsertId()
{
    requireOpen();
    return sqlite3_last_insert_rowid(handle());
}

std::optional<QVariantList> Database::seek(const QString &table, const QString &index, const QVariantList &values)
{
    const TableDef def = tableDef(table);
    QStringList fields;
    for (const IndexDef &ix : def.indexes)
        if (ix.name.compare(index, Qt::CaseInsensitive) == 0)
            fields = ix.fields;
    // A table whose key is its automatic number has that as its primary key without a stored index.
    if (fields.isEmpty() && index.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) == 0)
        for (const FieldDef &f : def.fields)
            if (f.type == FieldType::AutoNumber)
                fields = QStringList{f.name};
    if (fields.isEmpty())
        fields = index.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (fields.size() != values.size())
        fail(QStringLiteral("색인 '%1'의 값 개수가 맞지 않습니다").arg(index), table);
    QStringList where;
    for (const QString &f : fields)
        where << quoteId(f.trimmed()) + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("select * from %1 where %2 limit 1").arg(quoteId(def.name), where.join(QStringLiteral(" and ")));
    const Lease lease = statement(sql);
    sqlite3_stmt *st = lease.get();
    bind(st, values, sql);
    std::optional<QVariantList> found;
    if (step(st, sql)) {
        QVariantList row;
        const int n = sqlite3_column_count(st);
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << columnValue(st, i);
        found = std::move(row);
    }
    return found;
}

QString Database::insertStatement(const QString &table, const QStringList &fields)
{
    if (fields.isEmpty())
        return QStringLiteral("insert into %1 default values").arg(quoteId(table));
    QStringList cols, marks;
    for (const QString &name : fields) {
        cols << quoteId(name);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(quoteId(table), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

qint64 Database::insert(const QString &table, const QList<QPair<QString, QVariant>> &values)
{
    QStringList fields;
    QVariantList params;
    for (const auto &[name, v] : values) {
        fields << name;
        params << v;
    }
    execute(insertStatement(table, fields), params);
    return lastInsertId();
}

qint64 Database::insertRow(const QString &table, const QVariantList &values)
{
    const TableDef def = tableDef(table);
    if (values.size() > def.fieldCount())
        fail(QStringLiteral("필드 수보다 값이 많습니다"), table);
    QList<QPair<QString, QVariant>> pairs;
    for (int i = 0; i < values.size(); ++i)
        pairs << qMakePair(def.fields[i].name, values[i]);
    return insert(def.name, pairs);
}

QStringList Database::tableNames()
{
    QStringList names;
    forEach(QStringLiteral("select name from sqlite_master where type='table' order by rowid"), {},
            [&](const QVariantList &row) {
                const QString n = row[0].toString();
                if (!n.startsWith(QLatin1String("sqlite_")) && n != QLatin1String(kMarkerTable))
                    names << n;
                return true;
            });
    return names;
}

QString Database::findTable(const QString &name)
{
    const QString wanted = name.trimmed();
    for (const QString &t : tableNames())
        if (t.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return t;
    return {};
}

TableDef Database::tableDef(const QString &name)
{
    const QString key = name.trimmed().toLower();
    if (auto it = defs_.constFind(key); it != defs_.constEnd())
        return it.value();
    const QString stored = findTable(name);
    if (stored.isEmpty())
        fail(QStringLiteral("테이블 '%1'을(를) 찾을 수 없습니다").arg(name.trimmed()), QString(), AppError::NoSuchTable);
    TableDef def;
    def.name = stored;
    forEach(QStringLiteral("select name, type, pk from pragma_table_info(?) order by cid"), {stored},
            [&](const QVariantList &row) {
                def.fields << parseColumn(row[0].toString(), row[1].toString(), row[2].toInt() > 0);
                return true;
            });
    std::vector<std::pair<QString, bool>> indexes;
    forEach(QStringLiteral("select name, \"unique\" from pragma_index_list(?)"), {stored}, [&](const QVariantList &row) {
        indexes.emplace_back(row[0].toString(), row[1].toInt() > 0);
        return true;
    });
    const QString prefix = stored + QLatin1Char('$');
    for (const auto &[ixName, unique] : indexes) {
        IndexDef ix;
        ix.name = ixName.startsWith(prefix) ? ixName.mid(prefix.size()) : ixName;
        ix.unique = unique;
        forEach(QStringLiteral("select name from pragma_index_info(?) order by seqno"), {ixName},
                [&](const QVariantList &row) {
                    ix.fields << row[0].toString();
                    return true;
                });
        ix.primary = ix.name.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) == 0;
        def.indexes << ix;
    }
    defs_.insert(key, def);
    return def;
}

void Database::createTable(const TableDef &table)
{
    QStringList cols;
    for (const FieldDef &f : table.fields)
        cols << columnSql(f);
    exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteId(table.name), cols.join(QStringLiteral(", "))));
    schemaChanged();
    for (const IndexDef &ix : table.indexes)
        createIndex(table.name, ix);
}

void Database::createIndex(const QString &table, const IndexDef &index)
{
    QStringList cols;
    for (const QString &f : index.fields)
        cols << quoteId(f);
    const bool unique = index.unique || index.primary;
    QString sql = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                      .arg(unique ? QStringLiteral("UNIQUE ") : QString(), quoteId(storedIndexName(table, index.name)),
                           quoteId(table), cols.join(QStringLiteral(", ")));
    if (index.ignoreNulls) {
        QStringList notNull;
        for (const QString &f : index.fields)
            notNull << quoteId(f) + QStringLiteral(" IS NOT NULL");
        sql += QStringLiteral(" WHERE ") + notNull.join(QStringLiteral(" AND "));
    }
    exec(sql);
    schemaChanged();
}

void Database::dropTable(const QString &name)
{
    exec(QStringLiteral("DROP TABLE %1").arg(quoteId(name)));
    schemaChanged();
}

void Database::attach(const QString &path, const QString &alias)
{
    Database::open(path, Mode::ReadOnly)->close();   // the same refusal as opening it
    execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteId(alias)), {QFileInfo(path).absoluteFilePath()});
}

void Database::detach(const QString &alias)
{
    clearStatements();   // a statement prepared against the attached file must not keep it
    execute(QStringLiteral("DETACH DATABASE %1").arg(quoteId(alias)));
}

void Database::begin()
{
    if (depth_ == 0) {
        requireOpen();
        // A transaction takes the write lock at its start, so that SQLite's busy wait applies while another copy
        // writes: a transaction that read first and then wrote would be refused at once. A connection that cannot
        // write (opened read-only, or a file SQLite could only open for reading) reads in a plain transaction; its
        // first write says why it cannot.
        exec(sqlite3_db_readonly(handle(), "main") == 0 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    } else {
        exec(QStringLiteral("SAVEPOINT sp%1").arg(depth_));
    }
    ++depth_;
}

void Database::commit()
{
    if (depth_ <= 0)
        fail(QStringLiteral("트랜잭션이 시작되지 않았습니다"), QString());
    const int level = depth_ - 1;
    if (sqlite3_get_autocommit(handle())) {
        // The engine has already undone the whole transaction (a full disk or an I/O error in one of its
        // statements): nothing of it is written, and the caller must not take it for saved.
        depth_ = 0;
        schemaChanged();
        fail(QStringLiteral("저장하는 중에 오류가 나서 아무것도 저장하지 않았습니다"), QString());
    }
    if (level > 0) {
        exec(QStringLiteral("RELEASE sp%1").arg(level));
        --depth_;
        return;
    }
    try {
        exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // A commit that cannot finish (readers past the busy wait, a full disk) leaves nothing half-written: the
        // whole transaction is undone.
        if (!sqlite3_get_autocommit(handle()))
            sqlite3_exec(handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        depth_ = 0;
        schemaChanged();
        throw;
    }
    depth_ = 0;
}

void Database::rollback()
{
    if (depth_ <= 0)
        return;
    const int level = depth_ - 1;
    --depth_;
    if (!isOpen() || sqlite3_get_autocommit(handle())) {
        // The engine undid the whole transaction itself after a failed statement.
        depth_ = 0;
        schemaChanged();
        return;
    }
    if (level == 0)
        exec(QStringLiteral("ROLLBACK"));
    else
        exec(QStringLiteral("ROLLBACK TO sp%1; RELEASE sp%1").arg(level));
    schemaChanged();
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

// ---------------------------------------------------------------------------------------------- helpers

SqlFunction::SqlFunction(Database &db, const QString &name, int argCount, Body body)
    : db_(db), name_(name.toUtf8()), argCount_(argCount), body_(std::move(body))
{
    db_.requireOpen();
    if (sqlite3_create_function_v2(db_.handle(), name_.constData(), argCount_, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                   this, &SqlFunction::call, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        db_.fail(QStringLiteral("함수를 만들 수 없습니다"), QString::fromUtf8(name_), sqlite3_errcode(db_.handle()));
}

SqlFunction::~SqlFunction()
{
    if (sqlite3 *h = db_.isOpen() ? db_.handle() : nullptr)
        sqlite3_create_function_v2(h, name_.constData(), argCount_, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr,
                                   nullptr);
}

void SqlFunction::call(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    auto *self = static_cast<SqlFunction *>(sqlite3_user_data(context));
    QVariantList &args = self->args_;
    args.resize(argc);
    for (int i = 0; i < argc; ++i) {
        sqlite3_value *v = argv[i];
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: args[i] = qlonglong(sqlite3_value_int64(v)); break;
        case SQLITE_FLOAT: args[i] = sqlite3_value_double(v); break;
        case SQLITE_NULL: args[i] = QVariant(); break;
        default:
            args[i] = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
        }
    }
    try {
        const QVariant r = self->body_(args);
        switch (r.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr: sqlite3_result_null(context); break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::LongLong: sqlite3_result_int64(context, r.toLongLong()); break;
        case QMetaType::Double: sqlite3_result_double(context, r.toDouble()); break;
        default: {
            const QByteArray text = r.toString().toUtf8();
            sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        }
    } catch (const AppError &e) {
        // The statement fails with the function's own error, not the engine's words for it.
        self->db_.functionError_ = e;
        sqlite3_result_error(context, e.description.toUtf8().constData(), -1);
    } catch (const std::exception &e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}

Transaction::~Transaction()
{
    if (!done_) {
        try {
            db_.rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    db_.commit();
    done_ = true;
}

void gSDropTable(Database &db, const QString &name)
{
    for (const QString &t : db.tableNames())
        if (t == name) {
            db.dropTable(t);
            return;
        }
}

QString jetToSqlite(const QString &sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // "delete * from" is Jet's spelling of "delete from".
    static const QRegularExpression deleteStar(QStringLiteral("^\\s*delete\\s+\\*\\s+from\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    const auto m = deleteStar.match(sql);
    if (m.hasMatch()) {
        out += QStringLiteral("delete from");
        i = m.capturedEnd();
    }
    QChar prev;   // the last non-blank character written
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            qsizetype j = i + 1;
            while (j < n) {
                if (sql.at(j) == close) {
                    if (close != QLatin1Char(']') && j + 1 < n && sql.at(j + 1) == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j + 1 - i);
            prev = close;
            i = j + 1;
            continue;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype j = i;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
                ++j;
            const QString word = sql.mid(i, j - i);
            qsizetype k = j;
            while (k < n && sql.at(k).isSpace())
                ++k;
            const bool call = k < n && sql.at(k) == QLatin1Char('(') && prev != QLatin1Char('.');
            if (call && (word.compare(QLatin1String("left"), Qt::CaseInsensitive) == 0
                         || word.compare(QLatin1String("right"), Qt::CaseInsensitive) == 0))
                out += QLatin1Char('"') + word.toLower() + QLatin1Char('"');
            else
                out += word;
            prev = word.back();
            i = j;
            continue;
        }
        out += c;
        if (!c.isSpace())
            prev = c;
        ++i;
    }
    return out;
}

} // namespace db
