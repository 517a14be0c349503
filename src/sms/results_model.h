#pragma once
// The send-results list as a table model: eleven columns, column 0 the tick box of each row (a fresh row shows an
// empty box that one click ticks) and, in the header, the tick-all box; columns 1 to 10 the texts of the row.
// ResultsSortProxy sorts it the way the list always sorted: two cells that both read as numbers compare as
// numbers, any others as text.
#include "sms/send_results.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QVector>

namespace sms {

class ResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces the list; every tick, the tick-all box included, starts empty.
    void setRows(QVector<ResultRow> rows);
    const QVector<ResultRow> &rows() const { return rows_; }
    const ResultRow &row(int r) const { return rows_.at(r); }

    bool ticked(int r) const { return ticks_.at(r); }
    void toggle(int r);
    // The tick-all box: ticks every row when it was empty, unticks every row when it was ticked.
    void toggleAll();
    bool allTicked() const { return allTicked_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Section 0's Qt::CheckStateRole is the tick-all box.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QVector<ResultRow> rows_;
    QVector<bool> ticks_;
    bool allTicked_ = false;
};

class ResultsSortProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit ResultsSortProxy(QObject *parent = nullptr);
    // The source rows in the list's present order.
    QVector<int> sourceRowsInOrder() const;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};

// The list's order of two cell texts: numbers when both read as numbers, else text.
bool resultCellLess(const QString &left, const QString &right);

} // namespace sms
