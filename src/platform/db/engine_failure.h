#pragma once
// The engine's result codes as the program's errors: one Korean line for the user, the engine's words, code and
// statement in the detail. Shared by the files of the database layer that open, copy and run statements.
#include "platform/app_error.h"

#include <QString>

struct sqlite3;

namespace db::detail {

// How long an open or a write waits for another copy of the program that writes the file.
inline constexpr int kBusyWaitMs = 5000;

// A path as the messages show it.
QString fileLabel(const QString &path);

// What the engine said, for the error log only: its words, its result code and, where there is one, the statement.
QString engineDetail(int rc, const QString &words, const QString &sql = QString(), int systemErrno = 0);
QString engineDetail(sqlite3 *h, int rc);

bool isBusy(int rc);
bool isCorrupt(int rc);

// What a failed step of the engine means for the user, by the primary result code (and, for an I/O error, the
// system's error number behind it).
enum class Failure { Busy, Full, ReadOnly, Disk, Damaged, Duplicate, Rule, Other };
Failure classify(int rc, int systemErrno);

// A failed write or read of an open file as the program's error.
AppError engineFailure(const QString &path, int rc, const QString &words, const QString &sql, int systemErrno);
// A file busy with a writer past the wait; a file of ours that cannot be read.
AppError busy(const QString &path, const QString &detail);
AppError damaged(const QString &path, const QString &detail);

} // namespace db::detail
