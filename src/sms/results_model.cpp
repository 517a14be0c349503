/*
 * Holds the send results as a flat table with a tick box on each row, and sorts them through a
 * proxy. `rows_` and `ticks_` run in parallel by source row: setRows replaces both, and the
 * toggles change ticks alone. Since the proxy may show another order, a row number from the view
 * must be mapped to its source row before it goes to toggle.
 */
#include "sms/results_model.h"

namespace sms {

void ResultsModel::setRows(QVector<ResultRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    // Resized inside the reset, so that no view reads a tick list whose length differs from the
    // rows.
    ticks_.fill(false, rows_.size());
    allTicked_ = false;
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, ColTick, ColTick);
}

void ResultsModel::toggle(int r)
{
    if (r < 0 || r >= rows_.size())
        return;
    // Leaves `allTicked_` alone: the header box shows the last toggleAll, not whether every row is
    // ticked.
    ticks_[r] = !ticks_[r];
    const QModelIndex cell = index(r, ColTick);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

void ResultsModel::toggleAll()
{
    // The new state comes from the header flag, not from the rows: if one of three rows was ticked
    // by hand, the first call ticks all three and the second clears them.
    allTicked_ = !allTicked_;
    ticks_.fill(allTicked_, rows_.size());
    // Without rows there is no valid index to report, and only the header box changes.
    if (!rows_.isEmpty())
        emit dataChanged(index(0, ColTick), index(rows_.size() - 1, ColTick), {Qt::CheckStateRole});
    emit headerDataChanged(Qt::Horizontal, ColTick, ColTick);
}

// A valid parent is a cell, and cells of a flat table have no children.
int ResultsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int ResultsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ResultColumnCount; }

QVariant ResultsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return column == ColTick ? QVariant() : QVariant(rows_.at(index.row()).text(column));
    case Qt::CheckStateRole:
        return column == ColTick ? QVariant(ticks_.at(index.row()) ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignVCenter | (column == ColReason || column == ColBody ? Qt::AlignLeft : Qt::AlignHCenter));
    default:
        return {};
    }
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ResultColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The titles have no entry for the tick column, so section 1 takes entry 0.
    if (role == Qt::DisplayRole)
        return section == ColTick ? QString() : resultHeaders().at(section - 1);
    if (role == Qt::CheckStateRole && section == ColTick)
        return allTicked_ ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags ResultsModel::flags(const QModelIndex &index) const
{
    // The window toggles the boxes itself (a click anywhere in the cell), so they are not user-checkable here.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

ResultsSortProxy::ResultsSortProxy(QObject *parent) : QSortFilterProxyModel(parent)
{
    // Rows stay where they are when the data changes, and the order changes only on an explicit
    // sort.
    setDynamicSortFilter(false);
}

QVector<int> ResultsSortProxy::sourceRowsInOrder() const
{
    QVector<int> rows;
    rows.reserve(rowCount());
    // If the view shows source rows 2, 0, 1 from top to bottom, the result is 2, 0, 1.
    for (int r = 0; r < rowCount(); ++r)
        rows << mapToSource(index(r, 0)).row();
    return rows;
}

bool ResultsSortProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // Works on the display text, which is empty throughout the tick column, so sorting by that
    // column finds no differences.
    return resultCellLess(left.data().toString(), right.data().toString());
}

bool resultCellLess(const QString &left, const QString &right)
{
    bool leftNumber = false;
    bool rightNumber = false;
    const double l = left.trimmed().toDouble(&leftNumber);
    const double r = right.trimmed().toDouble(&rightNumber);
    // As numbers 9 comes before 10, where text order would reverse them. If either side is not a
    // number, both are compared as untrimmed text.
    if (leftNumber && rightNumber)
        return l < r;
    return left < right;
}

} // namespace sms
