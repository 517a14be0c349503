#pragma once
// The twenty columns of the member list: columns 0 and 1 show the two sort items, columns 2..19 the user's
// column order (옵션/항목순서4.brv) or, without one, the lowest field positions that are not sort items.
#include "members/field_captions.h"
#include "members/sort_order.h"

#include <QList>
#include <array>
#include <optional>

namespace members {

constexpr int kGridColumns = 20;
constexpr double kDefaultColumnWidth = 1635;   // twips: the first sort box's width plus 60

struct GridColumn {
    int position = data::member::Name;   // member field position (52 = codeman)
    QString caption;
    bool operator==(const GridColumn &) const = default;
};

using ColumnOrder = QList<int>;   // items for columns 2..19 (-1..34), as the column-order window saves them

// Columns of the grid for the sort items and, when there is one, the saved column order (its first 18 values).
std::array<GridColumn, kGridColumns> gridColumns(const SortChoice &sort, const std::optional<ColumnOrder> &order,
                                                 const Captions &captions);

// The column-order values the grid can show: at least 18, each -1..34. Anything else is refused (the caller
// shows why and keeps the default order) rather than binding a column to a field that is not on the screen.
bool validColumnOrder(const ColumnOrder &order);
QString invalidColumnOrderMessage();

// Widths in twips of columns 0..19 from the saved values: a missing, unreadable or non-positive width gives the
// default, so no column is ever hidden by a short or damaged file.
std::array<double, kGridColumns> columnWidths(const QList<std::optional<double>> &saved);

// 옵션/항목순서4.brv: the saved column order, or nothing when the user has saved none. A line that is not a
// whole number reads as a value that validColumnOrder refuses.
std::optional<ColumnOrder> loadColumnOrder(const QString &programFolder);
// 옵션/DefColWidth3.brv: the widths of columns 0..19, the file written with the defaults when missing.
std::array<double, kGridColumns> loadColumnWidths(const QString &programFolder);
void saveColumnWidths(const QString &programFolder, const std::array<double, kGridColumns> &widths);

} // namespace members
