/*
 * Copies data folders file by file and keeps one backup folder per month under 백업. The month's
 * first run copies whole folders, with the databases of 데이타 renamed from .mdb to .baz; later runs
 * in that month copy only the member file, beside those folders. The presence of the month's 데이타
 * folder decides between the two, so it is created last, by a rename. The helpers throw AppError,
 * which BackupDB logs and turns into a message, while copyDataFolder passes it on to its caller.
 * newestBackup searches both places where a member file's backup can lie.
 */
#include "data/daily_backup.h"

#include "platform/error_log.h"
#include "platform/db/database.h"
#include "platform/safe_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace data {
namespace {

// A lock file says who has a file open, a journal belongs to its database (whose backup takes it in): no data
// of their own.
bool isCompanion(const QString &name)
{
    for (const char *end : {".ldb", "-journal", "-wal", "-shm"})
        if (name.endsWith(QLatin1String(end), Qt::CaseInsensitive))
            return true;
    return false;
}

bool isMdb(const QString &name) { return name.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive); }

[[noreturn]] void copyFailed(const QString &from, const QString &to, const QString &cause = QString())
{
    // Both paths are filled in by one arg() call, so a "%2" within the first path is not replaced
    // by the second.
    throw AppError(AppError::PermissionDenied,
                   QStringLiteral("'%1'을(를) '%2'(으)로 복사할 수 없습니다.").arg(from, to)
                       + (cause.isEmpty() ? QString() : QStringLiteral("\n") + cause),
                   QStringLiteral("backup"));
}

// One file: a database through the backup API (never a byte copy, which would leave its journal behind),
// anything else byte for byte.
void copyFile(const QString &from, const QString &to)
{
    // Asks the database layer instead of looking at the extension, so a database under another
    // name is also copied as one.
    if (db::Database::isDatabaseFile(from)) {
        db::Database::backupFile(from, to);
        return;
    }
    if (const safefile::Result copied = safefile::copy(from, to); !copied)
        copyFailed(from, to, copied.message);
}

void removeFolder(const QString &folder)
{
    // A folder that is not there counts as removed; only a failed deletion throws.
    if (QFileInfo(folder).isDir() && !QDir(folder).removeRecursively())
        throw AppError(AppError::PermissionDenied, QStringLiteral("'%1' 폴더를 지울 수 없습니다.").arg(folder),
                       QStringLiteral("backup"));
}

void makeFolder(const QString &folder)
{
    // mkpath creates missing parents and also succeeds when the folder already exists, so repeated
    // calls do no harm.
    if (!QDir().mkpath(folder))
        throw AppError(AppError::PathNotFound, QStringLiteral("'%1' 폴더를 만들 수 없습니다.").arg(folder),
                       QStringLiteral("backup"));
}

} // namespace

QString monthBackupFolder(const AppState &state, const QDate &today)
{
    // A day in March 2024 gives "백업/202403/" below the program folder. The closing slash matters,
    // since callers append names directly.
    return state.gsAppPath + QStringLiteral("백업/") + today.toString(QStringLiteral("yyyyMM")) + QLatin1Char('/');
}

QString bazName(const QString &fileName)
{
    // Swaps the last three characters, so "a.mdb" becomes "a.baz". The name must end in a
    // three-letter extension.
    return fileName.left(fileName.size() - 3) + QStringLiteral("baz");
}

// Adds to the destination or overwrites there but deletes nothing, so a caller wanting an exact
// copy has to empty it first. When the source is missing, the destination is not created either.
void copyDataFolder(const QString &source, const QString &destination, bool renameMdb)
{
    const QDir src(source);
    if (!src.exists())
        return;   // nothing of that kind to keep
    const QString dest = destination.endsWith(QLatin1Char('/')) ? destination : destination + QLatin1Char('/');
    makeFolder(dest);
    // Hidden files are included; "." and ".." must stay out, or the recursion would not end.
    const QFileInfoList entries = src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &e : entries) {
        if (e.isDir()) {
            copyDataFolder(e.absoluteFilePath(), dest + e.fileName(), renameMdb);
            continue;
        }
        if (isCompanion(e.fileName()))
            continue;
        const QString name = renameMdb && isMdb(e.fileName()) ? bazName(e.fileName()) : e.fileName();
        copyFile(e.absoluteFilePath(), dest + name);
    }
}

BackupOutcome BackupDB(const AppState &state, const QString &memberFile, const QDate &today)
{
    // Shared by both catch blocks below. A successful or unneeded backup returns an empty outcome
    // instead.
    auto failed = [&](const AppError &e) {
        LogError(QStringLiteral("Hq2001"), QStringLiteral("BackupDB"), e);
        return BackupOutcome{QStringLiteral("회원 화일의 자동 백업을 하지 못했습니다. 이전의 백업은 그대로 있습니다.\n")
                             + e.description};
    };
    try {
        const QFileInfo member(memberFile);
        if (!member.exists())
            throw AppError(AppError::FileNotFound,
                           QStringLiteral("'%1' 파일을 찾을 수 없습니다.").arg(memberFile), QStringLiteral("backup"));
        // The call has to come before the day's first write to the member file, because a file
        // changed today is skipped.
        if (member.lastModified().date() == today)
            return {};   // already written today: the backup of this day exists
        const QString month = monthBackupFolder(state, today);
        makeFolder(month);
        if (QFileInfo(month + QStringLiteral("데이타")).isDir()) {
            // Uses the same name all month, so this copy holds the latest state while the one in
            // 데이타 stays from the month's first run.
            copyFile(memberFile, month + bazName(member.fileName()));
            return {};
        }
        // First backup of the month (or an interrupted one). 데이타 marks the folder copies as made, so it is
        // built under another name and takes its own only when everything is copied.
        const bool giro = state.gsTitle.contains(QStringLiteral("지로"));
        const QString part = month + QStringLiteral("데이타.part");
        // Remains of an interrupted run are cleared first, because copyDataFolder would leave
        // outdated files among the new ones.
        removeFolder(part);
        removeFolder(month + QStringLiteral("옵션"));
        if (giro)
            removeFolder(month + QStringLiteral("지로"));
        copyDataFolder(state.gsAppPath + QStringLiteral("데이타"), part, true);
        copyDataFolder(state.gsAppPath + QStringLiteral("옵션"), month + QStringLiteral("옵션"), false);
        if (giro)
            copyDataFolder(state.gsAppPath + QStringLiteral("지로"), month + QStringLiteral("지로"), true);
        // If the program has no 데이타 folder, the copy above made nothing; the empty folder gives
        // the rename something to work on.
        makeFolder(part);
        if (!QDir(month).rename(QStringLiteral("데이타.part"), QStringLiteral("데이타")))
            copyFailed(part, month + QStringLiteral("데이타"));
    } catch (const AppError &e) {
        return failed(e);
    } catch (const std::exception &e) {
        // Other standard exceptions are converted, so they too end in a logged message instead of
        // leaving this function.
        return failed(toAppError(e));
    }
    return {};
}

QString newestBackup(const AppState &state, const QString &memberFileName)
{
    const QString baz = bazName(memberFileName);
    QFileInfo newest;
    const QDir root(state.gsAppPath + QStringLiteral("백업"));
    for (const QString &month : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // The first path is where later runs of a month write, the second where its first run
        // does.
        for (const QString &candidate : {month + QLatin1Char('/') + baz, month + QStringLiteral("/데이타/") + baz}) {
            const QFileInfo f(root.filePath(candidate));
            // An empty QFileInfo does not exist, so the first file found is taken; after that only
            // a strictly later time replaces it.
            if (f.isFile() && (!newest.exists() || f.lastModified() > newest.lastModified()))
                newest = f;
        }
    }
    return newest.exists() ? newest.absoluteFilePath() : QString();
}

} // namespace data
