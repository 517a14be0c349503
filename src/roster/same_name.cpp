/*
 * Finds members that share a typed value and passes them to the same-name window through the work
 * table. fillDuplicateTable writes the table and readSameNameList reads it back; the table is the
 * only link between them, so the fill must come first. filterToMember then sets the list's filter
 * to the chosen member.
 */
#include "roster/same_name.h"

#include "common/app_state.h"
#include "data/member_schema.h"
#include "platform/db/database.h"

#include <algorithm>

namespace roster {

int fillDuplicateTable(db::Database &db, int position, const QString &value)
{
    const QList<db::FieldDef> fields = db.tableDef(data::kMemberTable).fields;
    // position must be a valid field index. A column name cannot be bound, so it is quoted into
    // the statement, while the value is bound.
    const QString field = db::quoteId(fields.at(position).name);
    const db::Recordset found =
        db.query(QStringLiteral("select * from %1 where %2 = ? order by codeman")
                     .arg(db::quoteId(data::kMemberTable), field),
                 {value});
    if (found.recordCount() == 0)
        return 0;
    data::ensureDuplicateTable(db);
    const QList<db::FieldDef> copyFields = db.tableDef(data::kDuplicateTable).fields;
    // Columns are paired by position, not by name, and only as many as both tables have: with 34
    // copy fields and 36 found, the first 34 are stored.
    const int n = int(std::min(copyFields.size(), qsizetype(found.fieldCount())));
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << copyFields[i].name;
    const QString insert = db::Database::insertStatement(data::kDuplicateTable, names);
    // Emptying and refilling share one transaction, so a failed insert brings the earlier rows
    // back.
    db::Transaction t(db);
    db.execute(QStringLiteral("delete from %1").arg(db::quoteId(data::kDuplicateTable)));
    for (const QVariantList &row : found.rows())
        db.execute(insert, row.mid(0, n));
    t.commit();
    return found.recordCount();
}

const std::array<SameNameColumn, 10> &sameNameColumns()
{
    static const std::array<SameNameColumn, 10> columns{{{1, 1000},
                                                         {2, 1500},
                                                         {9, 2000},
                                                         {10, 1500},
                                                         {3, 1500},
                                                         {4, 1500},
                                                         {6, 1500},
                                                         {7, 1500},
                                                         {data::member::Phone5, 1500},
                                                         {17, 1500}}};
    return columns;
}

SameNameList readSameNameList(db::Database &db)
{
    SameNameList list;
    const db::Recordset r = db.query(QStringLiteral("select * from %1").arg(db::quoteId(data::kDuplicateTable)));
    for (const SameNameColumn &c : sameNameColumns())
        list.captions << r.fieldName(c.position);
    // Without a codeman column the index is negative and each row gets an empty number, which
    // keeps codemans in step with rows.
    const int key = r.fieldIndex(QStringLiteral("codeman"));
    for (const QVariantList &row : r.rows()) {
        QStringList texts;
        for (const SameNameColumn &c : sameNameColumns())
            texts << row.value(c.position).toString();
        list.rows.push_back(texts);
        list.codemans << (key >= 0 ? row.value(key).toString() : QString());
    }
    return list;
}

QString samePositionCaption(const QString &filePath, int current, int count)
{
    // The numbers go into the literal before the path is joined on, so a "%1" within the path
    // stays as it is. Row 2 of 5 ends in "(2/5)".
    return filePath + QStringLiteral("(%1/%2)").arg(current).arg(count);
}

void filterToMember(AppState &state, const QString &codeman)
{
    // Both arrays are emptied first, so no condition or bound value of an earlier search remains.
    // Text that is not a number is bound as 0.
    state.gsWhere = {};
    state.gsWhereParams = {};
    state.gsWhere[0] = QStringLiteral(" where codeman = ?");
    state.gsWhereParams[0] = {codeman.toLongLong()};
}

} // namespace roster
