#include "print/print_table_rows.h"

#include "common/app_state.h"
#include "data/print_table.h"
#include "platform/db/database.h"

namespace print {

namespace {
constexpr int kCachedRows = 512;   // more than any page holds
}

PrintTableRows::PrintTableRows(const AppState &state)
    : db_(state.gdbTemp), table_(data::quotedPrintTable(state))
{
    // The row ids: the table has no index of its own, and a row id finds its row at once.
    keys_ = db_->loadSortedKeys(QStringLiteral("rowid"), QStringLiteral("from ") + table_, state.sSort);
    names_ = db_->query(QStringLiteral("select * from %1 where 0").arg(table_)).fieldNames();
}

QVariantList PrintTableRows::row(int index) const
{
    if (index < 0 || index >= count())
        return {};
    const qint64 key = keys_[size_t(index)];
    if (const auto hit = cache_.constFind(key); hit != cache_.constEnd())
        return *hit;
    if (cache_.size() >= kCachedRows)
        cache_.clear();
    const db::Recordset rs =
        db_->query(QStringLiteral("select * from %1 where rowid = ?").arg(table_), {key});
    const QVariantList values = rs.recordCount() > 0 ? rs.row(0) : QVariantList();
    cache_.insert(key, values);
    return values;
}

} // namespace print
