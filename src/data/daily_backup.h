#pragma once
// Backups of the member file and the data folders. Databases are copied with SQLite's online backup (never a byte
// copy of a file that may be open); a copied "*.mdb" gets the name ending "baz" (Member.mdb gives Member.baz).
#include "common/app_state.h"

#include <QDate>
#include <QString>

namespace data {

// <program folder>백업/<yyyyMM>/
QString monthBackupFolder(const AppState &state, const QDate &today);
// The backup name of a database file: its last three characters replaced by "baz".
QString bazName(const QString &fileName);

struct BackupOutcome {
    // Empty when the backup was made or was not due; else what went wrong, in Korean, for the user.
    QString failure;
    bool failed() const { return !failure.isEmpty(); }
};

// The daily backup, taken before a member file is opened: nothing when memberFile was written today; the first
// backup of the month copies the folders 데이타 and 옵션 (and 지로 when the title contains "지로") into the month
// folder; later ones copy the member file alone. Never throws: a failure stops the backup, is logged and is
// returned; an earlier copy is never replaced by a failed one.
BackupOutcome BackupDB(const AppState &state, const QString &memberFile, const QDate &today = QDate::currentDate());
inline BackupOutcome BackupDB(const AppState &state) { return BackupDB(state, state.gsDbDir + state.gsDbName); }

// The newest daily backup of a member file (by its file name): its "baz" copy in a month folder or in a month
// folder's 데이타, whichever was written last; empty when there is none.
QString newestBackup(const AppState &state, const QString &memberFileName);

// Copies a folder with its contents into the folder destination (made when missing): databases through the
// backup API (Database::backupFile), other files byte for byte; lock files are left out. A missing source copies nothing. Throws AppError
// on the first failure. renameMdb: give copied "*.mdb" files the "baz" name.
void copyDataFolder(const QString &source, const QString &destination, bool renameMdb);

} // namespace data
