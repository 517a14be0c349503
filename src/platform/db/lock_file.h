#pragma once
// The lock file beside an open database, as the Jet engine kept it: <name>.ldb (".mdb" replaced by ".ldb", else
// ".ldb" appended), one line per process holding the file: "<process id> <host>". A line whose process is gone on
// this host is stale and is dropped; an empty lock file is removed.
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

} // namespace db
