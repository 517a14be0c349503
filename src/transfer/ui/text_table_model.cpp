/*
 * Answers a view's questions from the two stored lists, with headers_ setting the width and rows_
 * the height.
 */
#include "transfer/ui/text_table_model.h"

TextTableModel::TextTableModel(QStringList headers, QList<QStringList> rows, QObject *parent)
    : QAbstractTableModel(parent), headers_(std::move(headers)), rows_(std::move(rows))
{
}

// A table's cells have no children, so a valid parent gets 0.
int TextTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int TextTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(headers_.size());
}

QVariant TextTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    // A row shorter than the headings gives empty text for its missing cells.
    return rows_.at(index.row()).value(index.column());
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return headers_.value(section);
    // Rows are numbered from 1.
    return section + 1;
}
