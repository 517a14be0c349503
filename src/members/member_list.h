#pragma once
// The member list of the main screen: the members of the open file that pass the filter, in the order of the
// sort clause. The list is a vector of member keys loaded once per refresh; rows are read from the file in pages
// as the grid shows them, so a file of 50,000 members scrolls without reading them all. The list owns the one
// grid selection (members::Selection, rows of the list in the order the user made it), which the grid, the record
// display, printing and messaging all read.
#include "members/list_columns.h"
#include "members/selection.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QHash>
#include <QVariantList>
#include <memory>
#include <vector>

namespace db { class Database; }

namespace members {

// The filter of the list: the non-empty parts joined in order (each carries its own " where " / " and "), with
// the values of their "?" placeholders in the same order.
struct ListFilter {
    std::array<QString, 10> where;
    std::array<QVariantList, 10> params;

    QString sql() const;
    QVariantList values() const;
};

// The list's statement as the rest of the program sees it (gsSql): "Select * from 회원명부 " + filter + sort.
QString listSql(const QString &filterSql, const QString &sort);
// The retry of a refused list statement: the statement without the numeric wrapping of a zip field, or nothing
// when it has none.
std::optional<QString> withoutZipVal(const QString &sql);
// The zip field (우편번호2 before 우편번호1) whose numeric wrapping that retry removes; nothing when there is none.
std::optional<QString> zipValIn(const QString &sql);

class MemberListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit MemberListModel(QObject *parent = nullptr);
    ~MemberListModel() override;

    // RefreshJuso's query: reloads the keys of the list from the member file. On failure the error (AppError)
    // is thrown and the list, its file and its selection stay as they were. The selection is cleared.
    void refresh(std::shared_ptr<db::Database> member, const ListFilter &filter, const QString &sort);
    // Shows other members in place of the filtered list (the payer lists): the keys in their order. The file, the
    // statement of the last refresh and the filter it came from stay, so the next refresh brings the filtered
    // list back. The selection is cleared.
    void showKeys(std::vector<qint64> keys);
    // The statement of the last successful refresh (gsSql).
    const QString &sql() const { return sql_; }
    std::shared_ptr<db::Database> database() const { return db_; }

    // The columns the grid shows (field positions); captions become the header texts.
    void setColumns(const std::array<GridColumn, kGridColumns> &columns);
    const std::array<GridColumn, kGridColumns> &columns() const { return columns_; }

    // The member table's field names by position (msFieldName), known after the first refresh.
    const QStringList &fieldNames() const { return fieldNames_; }

    int count() const { return int(keys_.size()); }
    qint64 keyAt(int row) const { return keys_.at(row); }
    const std::vector<qint64> &keys() const { return keys_; }
    // Row of a member key in the list, -1 when it is not listed.
    int rowOfKey(qint64 key) const;
    // All fields of the member at a row (read with its page); empty when the row is outside the list.
    QVariantList record(int row) const;
    QString text(int row, int position) const;
    // Forgets the rows read so far (after members were changed in the file); the keys stay.
    void reloadRows();
    // A member added to the file stands last in the open list, whatever its order, until the next refresh.
    void appendKey(qint64 key);
    // Drops members deleted from the file: the rows after them move up. The selection is cleared.
    void removeKeys(const QList<qint64> &keys);

    // The selection in the order it was made. A refresh starts an empty one.
    Selection &selection() { return selection_; }
    const Selection &selection() const { return selection_; }
    // The grid's calls on it: rows outside the list are ignored.
    void select(int row);
    void deselect(int row);
    // A block of rows, added after the rows selected already (the grid's range and select-all).
    void selectRows(int first, int last);
    // Every row of the list; rows selected already keep their place. No per-row work.
    void selectAll();
    void clearSelection() { selection_.clear(); }
    bool isSelected(int row) const { return row >= 0 && row < count() && selection_.contains(row); }
    int selectedCount() const { return selection_.count(); }
    // Rows of the selected members, in selection order.
    QList<int> selectedRows() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static constexpr int kPageSize = 128;

private:
    using Page = std::vector<QVariantList>;
    const Page *page(int number) const;

    std::shared_ptr<db::Database> db_;
    QString sql_;
    QStringList fieldNames_;
    int keyColumn_ = data::member::Codeman;
    std::vector<qint64> keys_;
    mutable QHash<qint64, int> rowOf_;   // made at the first look-up
    mutable bool rowOfMade_ = false;
    std::array<GridColumn, kGridColumns> columns_;
    mutable QCache<int, Page> pages_;
    Selection selection_;
};

} // namespace members
