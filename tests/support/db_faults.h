#pragma once
// Database files in the states that a crash or another program leaves them in, made with SQLite itself.
#include <QString>

struct sqlite3;

namespace dbfaults {

// Copies the database at source to crashed as a crash would leave it in the middle of a write transaction: the
// file with pages of the unfinished write already in it, and beside it the hot rollback journal (-journal) that
// undoes them. Rolling the journal back gives the content of source. False when it could not be made.
bool makeCrashJournal(const QString &source, const QString &crashed);

// Overwrites page n (1-based) of a database file with bytes no page can hold: a torn or damaged page.
bool damagePage(const QString &path, int page);
// Overwrites the header's page size and format bytes with values no engine accepts.
bool damageHeader(const QString &path);

// Leaves the lock file beside a database as a killed program leaves it: a line of a process of this computer
// that is gone. False when it could not be written.
bool leaveUnclosed(const QString &path);

// A second connection that holds the write lock of a file (BEGIN EXCLUSIVE) until it is destroyed: no other
// connection can read or write the file meanwhile.
class WriteLock {
public:
    explicit WriteLock(const QString &path);
    ~WriteLock();
    bool held() const { return held_; }
    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;

private:
    sqlite3 *h_ = nullptr;
    bool held_ = false;
};

} // namespace dbfaults
