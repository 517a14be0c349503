#pragma once
// The lock file beside an open database, as the Jet engine kept it: <name>.ldb (the file's own ".mdb" replaced by
// ".ldb", else ".ldb" appended), one line per process holding the file: "<process id> <host>". A line whose process
// is gone on this host is stale and is dropped; an empty lock file is removed. Every read and rewrite of it holds
// the system's lock on it (flock), so copies of the program that start or end at the same moment keep each
// other's lines.
#include <QString>

namespace db {

QString lockPathFor(const QString &databasePath);

// True when a live process (this one included) holds the database open.
bool inUse(const QString &databasePath);
// True when a live process other than this one holds the database open.
bool inUseElsewhere(const QString &databasePath);

// True when the lock file still holds a line of a process of this computer that is gone: the file was left
// without being closed (the program was killed, the computer lost power). Reads only; the line stays until
// the next acquireLock drops it.
bool leftUnclosed(const QString &databasePath);

// This process takes / releases its line (counted: several connections in one process share one line).
void acquireLock(const QString &databasePath);
void releaseLock(const QString &databasePath);
// Takes this process's line out of every lock file it holds: the program's end, before its databases are closed
// one by one (a later close then has nothing left to release).
void releaseAllLocks();

} // namespace db
