#include "members/member_list.h"

#include "platform/app_error.h"
#include "platform/error_log.h"
#include "platform/db/database.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace members {

namespace {
const QString kListHead = QStringLiteral("Select * from 회원명부 ");
const QString kKeyColumn = QStringLiteral("[회원명부].codeman");
const QString kKeysFrom = QStringLiteral("from 회원명부 ");
const QString kFilteredKeysFrom = QStringLiteral("from 회원명부 NOT INDEXED ");
// Ends the order where SQLite may walk an index: members that sort alike then still come in the table's order, as
// a read of the whole table gives them.
const QString kTableOrder = QStringLiteral(", [회원명부].rowid");
constexpr int kCachedPages = 64;

// A zip field's numeric sort, as the sort clauses write it.
QString zipVal(const QString &zip) { return QStringLiteral("val(") + zip + QLatin1Char(')'); }

// One statement text for every page, so the database keeps it prepared: the keys of a short last page are
// padded with Null, which matches no member.
const QString &pageSql()
{
    static const QString sql = [] {
        QString marks;
        for (int i = 0; i < MemberListModel::kPageSize; ++i)
            marks += i ? QStringLiteral(", ?") : QStringLiteral("?");
        return QStringLiteral("Select * from [회원명부] where codeman in (%1)").arg(marks);
    }();
    return sql;
}
QString filterAndSort(const QString &filterSql, const QString &sort)
{
    // A filter ending in a placeholder must not run into "Order By": "?Order" is not two words to SQL.
    const bool blank = !filterSql.isEmpty() && !filterSql.endsWith(QLatin1Char(' ')) && !sort.startsWith(QLatin1Char(' '));
    return filterSql + (blank ? QStringLiteral(" ") : QString()) + sort;
}

// True when a plan reads the member table from one index alone: every field it tests and sorts by is in the index,
// so no member's row is looked up, and at most the order is made apart.
bool readsIndexAlone(const QStringList &plan)
{
    static const QRegularExpression walk(QStringLiteral("^(SCAN|SEARCH) (TABLE )?회원명부 USING COVERING INDEX "));
    return !plan.isEmpty() && walk.match(plan.first()).hasMatch()
           && std::all_of(plan.cbegin() + 1, plan.cend(),
                          [](const QString &line) { return line.startsWith(QLatin1String("USE TEMP B-TREE FOR ")); });
}

// The keys of a filtered list. Where SQLite's own plan answers from the sort index alone (a condition on the name, or
// on another field of that index, in an order of its fields), it walks the index: a fraction of the table, and in
// its order already. Elsewhere the member table is read whole and the keys sorted: such conditions (each on a field
// with Null taken as empty) can use no index, and walking the sort index instead costs a look-up of every member's
// row, three times the scan where many members match.
std::vector<qint64> filteredKeys(db::Database &member, const QString &filterSql, const QString &sort,
                                 const QVariantList &values)
{
    if (!sort.trimmed().isEmpty()) {
        const QString indexSort = sort + kTableOrder;
        const QString statement = QStringLiteral("select ") + kKeyColumn + QLatin1Char(' ') + kKeysFrom + filterSql
                                  + QLatin1Char(' ') + indexSort;
        if (readsIndexAlone(member.queryPlan(statement, values)))
            return member.loadSortedKeys(kKeyColumn, kKeysFrom + filterSql, indexSort, values);
    }
    return member.loadSortedKeys(kKeyColumn, kFilteredKeysFrom + filterSql, sort, values);
}
} // namespace

QString ListFilter::sql() const
{
    QString s;
    for (const QString &w : where)
        s += w;
    return s;
}

QVariantList ListFilter::values() const
{
    QVariantList v;
    for (const QVariantList &p : params)
        v += p;
    return v;
}

QString listSql(const QString &filterSql, const QString &sort)
{
    return kListHead + filterAndSort(filterSql, sort);
}

std::optional<QString> zipValIn(const QString &sql)
{
    for (const QString &zip : {QStringLiteral("우편번호2"), QStringLiteral("우편번호1")})
        if (sql.contains(zipVal(zip)))
            return zip;
    return std::nullopt;
}

std::optional<QString> withoutZipVal(const QString &sql)
{
    const std::optional<QString> zip = zipValIn(sql);
    if (!zip)
        return std::nullopt;
    return QString(sql).replace(zipVal(*zip), *zip);
}

MemberListModel::MemberListModel(QObject *parent) : QAbstractTableModel(parent), pages_(kCachedPages)
{
    for (int c = 0; c < kGridColumns; ++c)
        columns_[c] = {data::member::Name, QString()};
}

MemberListModel::~MemberListModel() = default;

void MemberListModel::refresh(std::shared_ptr<db::Database> member, const ListFilter &filter, const QString &sort)
{
    if (!member)
        throw AppError(AppError::DatabaseError, QStringLiteral("회원 화일이 열려 있지 않습니다."),
                       QStringLiteral("Top.frm"));
    const QString filterSql = filter.sql();
    const QVariantList values = filter.values();
    QString listFilter = filterSql;
    QString listSort = sort;
    std::vector<qint64> keys;
    auto load = [&] {
        keys = listFilter.isEmpty() ? member->loadSortedKeys(kKeyColumn, kKeysFrom, listSort, values)
                                    : filteredKeys(*member, listFilter, listSort, values);
    };
    try {
        load();
    } catch (const AppError &e) {
        LogError(QStringLiteral("Top.frm"), QStringLiteral("RefreshJuso"), e);
        // A zip sort the file refuses numerically is sorted by the field's text instead; any other refusal is
        // the caller's to report, with the list left as it was.
        const std::optional<QString> zip = zipValIn(filterAndSort(filterSql, sort));
        if (!zip)
            throw;
        listFilter.replace(zipVal(*zip), *zip);
        listSort.replace(zipVal(*zip), *zip);
        load();
    }
    const QStringList names = member->tableDef(QStringLiteral("회원명부")).fieldNames();

    beginResetModel();
    db_ = std::move(member);
    sql_ = listSql(listFilter, listSort);
    fieldNames_ = names;
    keyColumn_ = data::member::Codeman;
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(QStringLiteral("codeman"), Qt::CaseInsensitive) == 0)
            keyColumn_ = i;
    keys_ = std::move(keys);
    rowOf_.clear();   // made again at the first look-up: most refreshes never need it
    rowOfMade_ = false;
    pages_.clear();
    selection_.clear();
    endResetModel();
}

void MemberListModel::showKeys(std::vector<qint64> keys)
{
    beginResetModel();
    keys_ = std::move(keys);
    rowOf_.clear();
    rowOfMade_ = false;
    pages_.clear();
    selection_.clear();
    endResetModel();
}

void MemberListModel::setColumns(const std::array<GridColumn, kGridColumns> &columns)
{
    columns_ = columns;
    emit headerDataChanged(Qt::Horizontal, 0, kGridColumns - 1);
    if (!keys_.empty())
        emit dataChanged(index(0, 0), index(count() - 1, kGridColumns - 1));
}

int MemberListModel::rowOfKey(qint64 key) const
{
    if (!rowOfMade_) {
        rowOf_.reserve(qsizetype(keys_.size()));
        for (int i = 0; i < int(keys_.size()); ++i)
            rowOf_.insert(keys_[i], i);   // a key listed twice gives its last row
        rowOfMade_ = true;
    }
    return rowOf_.value(key, -1);
}

const MemberListModel::Page *MemberListModel::page(int number) const
{
    if (Page *p = pages_.object(number))
        return p;
    if (!db_)
        return nullptr;
    const int first = number * kPageSize;
    const int size = std::min(kPageSize, count() - first);
    QVariantList params;
    params.reserve(kPageSize);
    for (int i = 0; i < kPageSize; ++i)
        params << (i < size ? QVariant(keys_[size_t(first + i)]) : QVariant());
    // The rows come in the file's order; each goes to every row of the page that lists its key. A member deleted
    // since the keys were read leaves its row empty.
    QHash<qint64, QVariantList> byKey;
    byKey.reserve(size);
    const int keyColumn = keyColumn_;
    try {
        db_->forEach(pageSql(), params, [&](const QVariantList &row) {
            byKey.insert(row.value(keyColumn).toLongLong(), row);
            return true;
        });
    } catch (const AppError &e) {
        // The grid shows empty cells for rows it cannot read; the error is in the log.
        LogError(QStringLiteral("Top.frm"), QStringLiteral("Data1"), e);
        return nullptr;
    }
    auto *p = new Page(size_t(size));
    for (int i = 0; i < size; ++i)
        (*p)[size_t(i)] = byKey.value(keys_[size_t(first + i)]);
    pages_.insert(number, p);
    return p;
}

QVariantList MemberListModel::record(int row) const
{
    if (row < 0 || row >= count())
        return {};
    const Page *p = page(row / kPageSize);
    return p ? (*p)[row % kPageSize] : QVariantList();
}

QString MemberListModel::text(int row, int position) const
{
    return record(row).value(position).toString();
}

void MemberListModel::reloadRows()
{
    pages_.clear();
    if (!keys_.empty())
        emit dataChanged(index(0, 0), index(count() - 1, kGridColumns - 1));
}

void MemberListModel::appendKey(qint64 key)
{
    const int row = count();
    beginInsertRows({}, row, row);
    keys_.push_back(key);
    if (rowOfMade_)
        rowOf_.insert(key, row);
    // The last page was read without the new row.
    pages_.remove(row / kPageSize);
    endInsertRows();
}

void MemberListModel::removeKeys(const QList<qint64> &keys)
{
    const QSet<qint64> gone(keys.cbegin(), keys.cend());
    beginResetModel();
    std::erase_if(keys_, [&](qint64 k) { return gone.contains(k); });
    rowOf_.clear();
    rowOfMade_ = false;
    pages_.clear();
    selection_.clear();
    endResetModel();
}

void MemberListModel::select(int row)
{
    if (row >= 0 && row < count())
        selection_.add(row);
}

void MemberListModel::deselect(int row)
{
    if (row >= 0 && row < count())
        selection_.remove(row);
}

void MemberListModel::selectRows(int first, int last)
{
    selection_.addRows(std::max(first, 0), std::min(last, count() - 1));
}

void MemberListModel::selectAll()
{
    selection_.extendToRun(0, count() - 1);
}

QList<int> MemberListModel::selectedRows() const
{
    const QVector<int> items = selection_.items();
    return QList<int>(items.cbegin(), items.cend());
}

int MemberListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

int MemberListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kGridColumns;
}

QVariant MemberListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.column() >= kGridColumns)
        return {};
    return text(index.row(), columns_[index.column()].position);
}

QVariant MemberListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < kGridColumns ? columns_[section].caption : QVariant();
}

} // namespace members
