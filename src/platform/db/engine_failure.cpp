/*
 * Turns SQLite result codes into AppError values, with a message for the user and a technical
 * detail for the log. For a statement on an open file, engineFailure has classify reduce the code
 * and the system's errno to a Failure, which then picks the error number and message. busy and
 * damaged word the errors of a file that could not be opened and take a detail the caller has
 * ready. Most tests look at the low byte of the code, but constraint failures are told apart by
 * the whole extended code, so callers should pass it unmasked. Errors are returned, not thrown,
 * and no state is kept.
 */
#include "platform/db/engine_failure.h"

#include "platform/db/database.h"

#include <sqlite3.h>

#include <QDir>

#include <cerrno>

namespace db::detail {
namespace {

constexpr int kDuplicateKey = 3022;

} // namespace

QString fileLabel(const QString &path) { return QDir::toNativeSeparators(path); }

// What the engine said, for the error log only: its words, its result code and, where there is one, the statement.
QString engineDetail(int rc, const QString &words, const QString &sql, int systemErrno)
{
    // Absent parts are left out, so code 13 with words and a statement reads "SQLite 13: database
    // or disk is full - insert into ...". Words and SQL are appended rather than passed through
    // arg, so a percent sign in them stays literal.
    QString d = QStringLiteral("SQLite %1").arg(rc);
    if (!words.isEmpty())
        d += QStringLiteral(": ") + words;
    if (systemErrno != 0)
        d += QStringLiteral(" (errno %1)").arg(systemErrno);
    if (!sql.isEmpty())
        d += QStringLiteral(" - ") + sql;
    return d;
}

// The handle's message describes its latest failed call, so it is used only while the handle's
// code agrees with rc. Otherwise, or with a null handle, SQLite's general text for the code stands
// in. Call it before anything else runs on the handle.
QString engineDetail(sqlite3 *h, int rc)
{
    return engineDetail(rc, h && sqlite3_errcode(h) == (rc & 0xff) ? QString::fromUtf8(sqlite3_errmsg(h))
                                                                   : QString::fromUtf8(sqlite3_errstr(rc)));
}

// The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
// 0xff gives 5, SQLITE_BUSY.
bool isBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }
bool isCorrupt(int rc) { return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT; }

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
        // A full disk or a used-up quota can surface as a plain I/O error; only errno tells it
        // from a failing device.
        if (systemErrno == ENOSPC || systemErrno == EDQUOT)
            return Failure::Full;
        if (systemErrno == EROFS || systemErrno == EACCES || systemErrno == EPERM)
            return Failure::ReadOnly;
        // Also the answer when errno is 0, that is, when the system gave no reason.
        return Failure::Disk;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return Failure::Damaged;
    case SQLITE_CONSTRAINT:
        // Compares the whole code, since the primary one is 19 for every constraint. 2067 (unique)
        // and 1555 (primary key) mean a duplicate; NOT NULL, CHECK and a bare 19 count as a broken
        // rule.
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
        // The one case whose number is not an AppError constant, so a caller can tell a duplicate
        // key from other refusals by number.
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
    // Leaves the switch for the general message below, which sends the user to the error log
    // because the code says nothing more useful.
    case Failure::Other: break;
    }
    return AppError(AppError::DatabaseError,
                    QStringLiteral("'%1' 파일의 자료를 처리하지 못했습니다. 자세한 내용은 프로그램 폴더의 오류 기록에 "
                                   "남겼습니다.")
                        .arg(file),
                    source, detail);
}

// For an open that gave up waiting. The message shows the wait in whole seconds: 5000 ms reads as
// 5.
AppError busy(const QString &path, const QString &detail)
{
    return AppError(AppError::DatabaseInUse,
                    QStringLiteral("'%1' 파일을 다른 곳에서 쓰고 있어 %2초를 기다렸지만 열 수 없습니다.")
                        .arg(fileLabel(path))
                        .arg(kBusyWaitMs / 1000),
                    QStringLiteral("db"), detail);
}

// For a file that cannot be opened at all; damage met later, while a statement runs, gets the
// message in engineFailure that points to the backup.
AppError damaged(const QString &path, const QString &detail)
{
    return AppError(AppError::DatabaseDamaged, QStringLiteral("'%1' 파일이 손상되어 열 수 없습니다.").arg(fileLabel(path)),
                    QStringLiteral("db"), detail);
}

} // namespace db::detail
