#pragma once
// The print table of a run as the renderers read it: the keys of its rows in the list's sort order, loaded once
// when the preview opens, and each row read by its key when a page needs it.
#include "print/renderer.h"

#include <QHash>
#include <memory>
#include <vector>

struct AppState;
namespace db { class Database; }

namespace print {

class PrintTableRows : public PrintRows {
public:
    // The rows of the account's print table (gsTmpTable on gdbTemp) ordered by the list's sort clause (sSort).
    // Throws AppError when the table cannot be read.
    explicit PrintTableRows(const AppState &state);

    int count() const override { return int(keys_.size()); }
    const QStringList &fieldNames() const override { return names_; }
    QVariantList row(int index) const override;
    // One query for the member's row ids, not a walk through every row.
    int rowOfMember(qint64 codeman) const override;

private:
    void readFrom(int index) const;   // the rows from index on, a block at a time, into the cache

    std::shared_ptr<db::Database> db_;
    QString table_;
    std::vector<qint64> keys_;
    QStringList names_;
    mutable QHash<qint64, QVariantList> cache_;   // the rows read lately: a page reads each of its rows often
};

// Whether the run's print table holds the member `key` (codeman): one-person labels print only such a member. False
// when there is no print table.
bool printTableHolds(const AppState &state, qint64 key);

} // namespace print
