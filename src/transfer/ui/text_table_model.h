/*
 * Holds its texts unchanged from construction on, so a view needs no change signals; new contents
 * take a new model.
 */
#pragma once
// Rows of texts under column headings, read-only, for the mapping screens' grids.
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class TextTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TextTableModel(QStringList headers, QList<QStringList> rows, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList headers_;
    // Row first, then column; a row may be shorter than headers_, which alone sets the column
    // count.
    QList<QStringList> rows_;
};
