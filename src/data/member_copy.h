#pragma once
// Copying members with their dues into another member file: the block save and the recycle bin share this. A
// member keeps its number in the target when that number is free there, otherwise it gets the target's largest
// number + 1; its dues rows go under that number, replacing the target's dues under it. Fields are copied by
// position (both files have the member file's layout).
#include "data/print_table.h"

#include <QList>
#include <QString>
#include <memory>

namespace db { class Database; }

namespace data {

struct MemberCopy {
    int members = 0;   // members copied (a key no longer in the source is passed over)
    int dues = 0;      // dues rows copied
};

// Copies the members `keys` of source, in that order, into the member file at targetPath, in one transaction of
// its own: all are copied or none (AppError, with the target unchanged). The target must be one of our member
// files of the source's layout (checked: AppError otherwise). progress runs every 100 members.
MemberCopy copyMembers(db::Database &source, const QString &targetPath, const QList<qint64> &keys,
                       const Progress &progress = {});

// The same copy one member at a time, inside a transaction the caller opens on source after making the copier:
// the target is attached to source while the copier lives, so the copy commits or rolls back with whatever else
// that transaction changes in source. The layout check is made when the copier is made (AppError).
class MemberCopier {
public:
    MemberCopier(db::Database &source, const QString &targetPath);
    ~MemberCopier();
    MemberCopier(const MemberCopier &) = delete;
    MemberCopier &operator=(const MemberCopier &) = delete;
    // Copies the member of that key with its dues, counting it in `copied`; false when it is not in source.
    bool copy(qint64 key, MemberCopy &copied);

private:
    struct Statements;
    static std::unique_ptr<Statements> prepare(db::Database &source, const QString &targetPath);
    db::Database &source_;
    std::unique_ptr<Statements> sql_;
};

} // namespace data
