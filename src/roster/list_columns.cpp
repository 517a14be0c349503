/*
 * Lays out the member grid's columns. The two sort fields come first, followed by the saved order,
 * or by the remaining items in ascending order when no usable order is given. Widths are settled
 * separately, column by column.
 */
#include "roster/list_columns.h"

namespace roster {

namespace {
GridColumn column(int item, const Captions &captions)
{
    const int position = itemPosition(item);
    return {position, columnCaption(captions, item == -1 ? -1 : position)};
}
} // namespace

bool validColumnOrder(const ColumnOrder &order)
{
    // A longer order passes too; its entries beyond the first kGridColumns - 2 are not read.
    if (order.size() < kGridColumns - 2)
        return false;
    for (int c = 0; c < kGridColumns - 2; ++c)
        if (order[c] < -1 || order[c] > kSerialItem)
            return false;
    return true;
}

QString invalidColumnOrderMessage()
{
    return QStringLiteral("목록순서 화일(옵션/항목순서4.brv)이 올바르지 않아 기본 순서로 보여줍니다.");
}

std::array<GridColumn, kGridColumns> gridColumns(const SortChoice &sort, const std::optional<ColumnOrder> &order,
                                                 const Captions &captions)
{
    std::array<GridColumn, kGridColumns> cols;
    cols[0] = column(sort.first, captions);
    cols[1] = column(sort.second, captions);
    if (order && validColumnOrder(*order)) {
        for (int c = 2; c < kGridColumns; ++c)
            cols[c] = column((*order)[c - 2], captions);
        return cols;
    }
    int n = 0;
    for (int c = 2; c < kGridColumns; ++c) {
        // A loop rather than an if, because the two sort items may be neighbours: with 3 and 4
        // sorted on, 2 is followed by 5.
        while (n == sort.first || n == sort.second)
            ++n;
        cols[c] = column(n, captions);
        ++n;
    }
    return cols;
}

std::array<double, kGridColumns> columnWidths(const QList<std::optional<double>> &saved)
{
    std::array<double, kGridColumns> w;
    for (int i = 0; i < kGridColumns; ++i) {
        const std::optional<double> v = i < saved.size() ? saved[i] : std::nullopt;
        // A missing, unset, zero or negative width falls back by itself; the other saved widths
        // stay.
        w[i] = v && *v > 0 ? *v : kDefaultColumnWidth;
    }
    return w;
}

} // namespace roster
