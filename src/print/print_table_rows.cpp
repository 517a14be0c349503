#include "print/print_table_rows.h"

#include "common/app_state.h"
#include "data/print_table.h"
#include "platform/db/database.h"
#include "print/envelope_parts.h"

#include <algorithm>

namespace print {

namespace {
constexpr int kCachedRows = 512;   // more than any page holds
constexpr int kReadAhead = 64;     // rows read by one statement: a page and the next come in one or two reads
}

PrintTableRows::PrintTableRows(const AppState &state)
    : db_(state.gdbTemp), table_(data::quotedPrintTable(state))
{
    // The row ids: the table has no index of its own, and a row id finds its row at once. Without a temporary
    // database there is no table to read.
    keys_ = data::tempDatabase(state).loadSortedKeys(QStringLiteral("rowid"), QStringLiteral("from ") + table_, state.sSort);
    names_ = db_->query(QStringLiteral("select * from %1 where 0").arg(table_)).fieldNames();
}

QVariantList PrintTableRows::row(int index) const
{
    if (index < 0 || index >= count())
        return {};
    const qint64 key = keys_[size_t(index)];
    if (const auto hit = cache_.constFind(key); hit != cache_.constEnd())
        return *hit;
    readFrom(index);
    return cache_.value(key);
}

int PrintTableRows::rowOfMember(qint64 codeman) const
{
    const std::vector<qint64> ids =
        db_->loadKeys(QStringLiteral("select rowid from %1 where codeman = ?").arg(table_), {codeman});
    int first = -1;
    for (const qint64 id : ids) {
        const auto at = std::find(keys_.begin(), keys_.end(), id);
        if (at != keys_.end() && (first < 0 || int(at - keys_.begin()) < first))
            first = int(at - keys_.begin());
    }
    return first;
}

void PrintTableRows::readFrom(int index) const
{
    if (cache_.size() + kReadAhead > kCachedRows)
        cache_.clear();
    const int end = std::min(count(), index + kReadAhead);
    QVariantList keys;
    for (int i = index; i < end; ++i)
        keys << keys_[size_t(i)];
    const QString marks = QStringLiteral("?,").repeated(int(keys.size())).chopped(1);
    // The row id first, to place each row; the rest are the table's fields in order.
    db_->forEach(QStringLiteral("select rowid, * from %1 where rowid in (%2)").arg(table_, marks), keys,
                 [&](const QVariantList &values) {
                     cache_.insert(values.value(0).toLongLong(), values.mid(1));
                     return true;
                 });
    // A row gone from the table reads as empty, as it did one at a time.
    for (const QVariant &k : keys)
        if (!cache_.contains(k.toLongLong()))
            cache_.insert(k.toLongLong(), QVariantList());
}

bool printTableHolds(const AppState &state, qint64 key)
{
    if (!state.gdbTemp)
        return false;
    return oneMemberRow(PrintTableRows(state), key).has_value();
}

} // namespace print
