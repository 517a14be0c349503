// Tables of an open file: their definitions written as SQLite DDL and read back, look-up by name, rows added by
// field.
#include "platform/db/database.h"

#include "platform/app_error.h"
#include "platform/db/column_types.h"

#include <QRegularExpression>

namespace db {
using namespace detail;

namespace {

// The declared SQLite type of a field; it carries the Jet type and size so that tableDef reads them back.
QString declaredType(const FieldDef &f)
{
    // SQLite takes a column's affinity from words inside the declared type, so the second word
    // does the storing: SHORT INTEGER and CURRENCY INTEGER contain INT and get integer affinity,
    // DATE TEXT gets text affinity. The first word is for parseColumn, which tells the field types
    // apart by it.
    QString t;
    switch (f.type) {
    case FieldType::Text: t = QStringLiteral("TEXT(%1)").arg(f.size > 0 ? f.size : 255); break;
    case FieldType::Memo: t = QStringLiteral("LONGTEXT"); break;
    case FieldType::Long: t = QStringLiteral("LONG INTEGER"); break;
    case FieldType::Integer: t = QStringLiteral("SHORT INTEGER"); break;
    case FieldType::Currency: t = QStringLiteral("CURRENCY INTEGER"); break;
    case FieldType::Double: t = QStringLiteral("DOUBLE"); break;
    case FieldType::Date: t = QStringLiteral("DATE TEXT"); break;
    case FieldType::Boolean: t = QStringLiteral("BIT INTEGER"); break;
    // Returned at once because SQLite accepts AUTOINCREMENT only on a column declared exactly
    // INTEGER PRIMARY KEY; no prefix may come before it.
    case FieldType::AutoNumber: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    if (!f.allowZeroLength && (f.type == FieldType::Text || f.type == FieldType::Memo))
        t = QStringLiteral("NONEMPTY ") + t;
    return t;
}

// One column of a CREATE TABLE. A required Text field of size 50 that refuses empty text becomes
// its quoted name, then NONEMPTY TEXT(50) COLLATE NOCASE NOT NULL and the CHECK.
QString columnSql(const FieldDef &f)
{
    QString s = quoteId(f.name) + QLatin1Char(' ') + declaredType(f);
    // Comparisons and indexes on the column inherit this collation, so a unique index takes "abc"
    // and "ABC" for the same key. NOCASE folds ASCII letters only.
    if (f.type == FieldType::Text || f.type == FieldType::Memo || f.type == FieldType::Date)
        s += QStringLiteral(" COLLATE NOCASE");
    if (f.required && f.type != FieldType::AutoNumber)
        s += QStringLiteral(" NOT NULL");
    // A CHECK fails only when it is false, and Null <> '' is Null, so a Null still passes here;
    // NOT NULL alone keeps it out.
    if (!f.allowZeroLength && (f.type == FieldType::Text || f.type == FieldType::Memo))
        s += QStringLiteral(" CHECK (%1 <> '')").arg(quoteId(f.name));
    return s;
}

// SQLite index names are global to a file; the program's are per table ("PrimaryKey" on several tables).
QString storedIndexName(const QString &table, const QString &index) { return table + QLatin1Char('$') + index; }

} // namespace

namespace detail {

// The reverse of declaredType, which also takes type names that declaredType never writes, such as
// VARCHAR(40) or MONEY. The order of the tests matters: SHORT INTEGER and CURRENCY INTEGER contain
// INT and LONGTEXT starts with LONG, so they must be recognised before the broad test for Long.
FieldDef parseColumn(const QString &name, QString type, bool pk)
{
    FieldDef f;
    f.name = name;
    type = type.trimmed().toUpper();
    if (type.startsWith(QLatin1String("NONEMPTY "))) {
        f.allowZeroLength = false;
        // Drops the nine characters of the mark and its space, so that NONEMPTY TEXT(50) goes on
        // as TEXT(50).
        type = type.mid(9);
    }
    static const QRegularExpression sized(QStringLiteral("^(?:VAR)?(?:TEXT|CHAR|VARCHAR)\\s*\\((\\d+)\\)$"));
    const auto m = sized.match(type);
    if (m.hasMatch()) {
        f.type = FieldType::Text;
        f.size = m.captured(1).toInt();
    } else if (type == QLatin1String("LONGTEXT") || type == QLatin1String("MEMO")) {
        f.type = FieldType::Memo;
    } else if (type == QLatin1String("INTEGER") && pk) {
        // Only the primary key makes INTEGER an AutoNumber; the same type on another column falls
        // through to Long.
        f.type = FieldType::AutoNumber;
        f.required = true;
    } else if (type.startsWith(QLatin1String("SHORT")) || type == QLatin1String("SMALLINT")) {
        f.type = FieldType::Integer;
    } else if (type.startsWith(QLatin1String("CURRENCY")) || type == QLatin1String("MONEY")) {
        f.type = FieldType::Currency;
    } else if (type.startsWith(QLatin1String("BIT")) || type == QLatin1String("YESNO") || type == QLatin1String("BOOLEAN")) {
        f.type = FieldType::Boolean;
    } else if (type.startsWith(QLatin1String("LONG")) || type.contains(QLatin1String("INT")) || type == QLatin1String("COUNTER")) {
        f.type = FieldType::Long;
    } else if (type == QLatin1String("DOUBLE") || type == QLatin1String("REAL") || type == QLatin1String("FLOAT")) {
        f.type = FieldType::Double;
    } else if (type.startsWith(QLatin1String("DATE"))) {
        f.type = FieldType::Date;
    } else {
        // Whatever is left counts as Text of the default size, a bare TEXT or an empty type
        // included.
        f.type = FieldType::Text;
        f.size = 255;
    }
    return f;
}

} // namespace detail

QString Database::insertStatement(const QString &table, const QStringList &fields)
{
    // SQL has no form with an empty column list, so a row without values needs this statement.
    if (fields.isEmpty())
        return QStringLiteral("insert into %1 default values").arg(quoteId(table));
    QStringList cols, marks;
    for (const QString &name : fields) {
        cols << quoteId(name);
        marks << QStringLiteral("?");
    }
    // The arg overload with several strings replaces all markers in one pass, so a name that
    // itself contains %2 is left as it is.
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(quoteId(table), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

// Names and values are split into two lists in the same order, because the question marks are
// bound by position. Only names enter the SQL text; values travel as parameters.
qint64 Database::insert(const QString &table, const QList<QPair<QString, QVariant>> &values)
{
    QStringList fields;
    QVariantList params;
    for (const auto &[name, v] : values) {
        fields << name;
        params << v;
    }
    execute(insertStatement(table, fields), params);
    return lastInsertId();
}

// Values go to the table's fields by position. Three values for a table of five fields name the
// first three columns in the insert and leave the other two to SQLite; more values than fields is
// an error.
qint64 Database::insertRow(const QString &table, const QVariantList &values)
{
    const TableDef def = tableDef(table);
    if (values.size() > def.fieldCount())
        fail(QStringLiteral("필드 수보다 값이 많습니다"), table);
    QList<QPair<QString, QVariant>> pairs;
    for (int i = 0; i < values.size(); ++i)
        pairs << qMakePair(def.fields[i].name, values[i]);
    return insert(def.name, pairs);
}

QStringList Database::tableNames()
{
    QStringList names;
    forEach(QStringLiteral("select name from sqlite_master where type='table' order by rowid"), {},
            [&](const QVariantList &row) {
                const QString n = row[0].toString();
                // SQLite keeps tables of its own here, such as sqlite_sequence, which appears once
                // a table uses AUTOINCREMENT.
                if (!n.startsWith(QLatin1String("sqlite_")) && n != QLatin1String(kMarkerTable))
                    names << n;
                return true;
            });
    return names;
}

// Gives the name as the file stores it, spaces included, or a null string when nothing matches: "
// orders " finds "Orders".
QString Database::findTable(const QString &name)
{
    const QString wanted = name.trimmed();
    for (const QString &t : tableNames())
        if (t.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return t;
    return {};
}

TableDef Database::tableDef(const QString &name)
{
    // Spellings that differ in case or outer spaces share one entry of defs_. The entry is
    // answered without looking at the file, so a method that changes the schema must call
    // schemaChanged, as those below do.
    const QString key = name.trimmed().toLower();
    if (auto it = defs_.constFind(key); it != defs_.constEnd())
        return it.value();
    const QString stored = findTable(name);
    if (stored.isEmpty())
        fail(QStringLiteral("테이블 '%1'을(를) 찾을 수 없습니다").arg(name.trimmed()), QString(), AppError::NoSuchTable);
    TableDef def;
    def.name = stored;
    forEach(QStringLiteral("select name, type, pk from pragma_table_info(?) order by cid"), {stored},
            [&](const QVariantList &row) {
                def.fields << parseColumn(row[0].toString(), row[1].toString(), row[2].toInt() > 0);
                return true;
            });
    // The list is read to its end first, so the query for each index's fields does not run inside
    // this one.
    std::vector<std::pair<QString, bool>> indexes;
    forEach(QStringLiteral("select name, \"unique\" from pragma_index_list(?)"), {stored}, [&](const QVariantList &row) {
        indexes.emplace_back(row[0].toString(), row[1].toInt() > 0);
        return true;
    });
    const QString prefix = stored + QLatin1Char('$');
    for (const auto &[ixName, unique] : indexes) {
        IndexDef ix;
        // Orders$PrimaryKey on the table Orders becomes PrimaryKey again; an index without the
        // prefix keeps its full name.
        ix.name = ixName.startsWith(prefix) ? ixName.mid(prefix.size()) : ixName;
        ix.unique = unique;
        forEach(QStringLiteral("select name from pragma_index_info(?) order by seqno"), {ixName},
                [&](const QVariantList &row) {
                    ix.fields << row[0].toString();
                    return true;
                });
        // createTable declares no primary key except for an AutoNumber, so the name of the index
        // is what marks it as primary.
        ix.primary = ix.name.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) == 0;
        def.indexes << ix;
    }
    defs_.insert(key, def);
    return def;
}

void Database::createTable(const TableDef &table)
{
    QStringList cols;
    for (const FieldDef &f : table.fields)
        cols << columnSql(f);
    exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteId(table.name), cols.join(QStringLiteral(", "))));
    schemaChanged();
    for (const IndexDef &ix : table.indexes)
        createIndex(table.name, ix);
}

void Database::createIndex(const QString &table, const IndexDef &index)
{
    QStringList cols;
    for (const QString &f : index.fields)
        cols << quoteId(f);
    // A primary index is stored as an ordinary unique one, so the flag alone is enough to ask for
    // uniqueness.
    const bool unique = index.unique || index.primary;
    QString sql = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                      .arg(unique ? QStringLiteral("UNIQUE ") : QString(), quoteId(storedIndexName(table, index.name)),
                           quoteId(table), cols.join(QStringLiteral(", ")));
    // Makes a partial index: a row with Null in even one of the indexed fields stays out of it.
    // For fields A and B the condition is that A and B are both not Null.
    if (index.ignoreNulls) {
        QStringList notNull;
        for (const QString &f : index.fields)
            notNull << quoteId(f) + QStringLiteral(" IS NOT NULL");
        sql += QStringLiteral(" WHERE ") + notNull.join(QStringLiteral(" AND "));
    }
    exec(sql);
    schemaChanged();
}

// The name must exist, as the statement has no IF EXISTS. SQLite removes the table's indexes along
// with it.
void Database::dropTable(const QString &name)
{
    exec(QStringLiteral("DROP TABLE %1").arg(quoteId(name)));
    schemaChanged();
}
// Does nothing when the table is absent. The name must match exactly, case and spaces included,
// unlike in findTable.
void gSDropTable(Database &db, const QString &name)
{
    for (const QString &t : db.tableNames())
        if (t == name) {
            db.dropTable(t);
            return;
        }
}

} // namespace db
