#include "data/temp_schema.h"

namespace data {

db::TableDef scratchTable(int lastField)
{
    db::TableDef t;
    t.name = kScratchTable;
    for (int i = 0; i <= lastField; ++i)
        t.fields << db::FieldDef::memo(QStringLiteral("필드%1").arg(i));
    return t;
}

db::TableDef printTable(const QString &name, const QList<db::FieldDef> &memberFields)
{
    db::TableDef t = db::textCopyOf(name, memberFields, 55);
    // The member number stays a number: prints and exports sorted by 일련번호 then come out 1, 2 .. 10 in the
    // list's order, not 1, 10, 2 as texts.
    for (db::FieldDef &f : t.fields)
        if (f.name.compare(QLatin1String("codeman"), Qt::CaseInsensitive) == 0)
            f = db::FieldDef::longInt(f.name);
    return t;
}

db::TableDef printIndexTable(const QString &name)
{
    db::TableDef t;
    t.name = name;
    db::FieldDef key = db::FieldDef::longInt(QStringLiteral("codeman"));
    key.required = true;
    t.fields = {db::FieldDef::text(QStringLiteral("sid"), 50), key};
    t.indexes = {db::IndexDef{QStringLiteral("idx"), {QStringLiteral("codeman")}, true, false, false}};
    return t;
}

QString safeFilePart(QString id)
{
    // The account id comes from the online service; it must not lead a file name out of its folder.
    for (QChar &c : id)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QChar(0) || c == QLatin1Char(':'))
            c = QLatin1Char('_');
    if (id.startsWith(QLatin1Char('.')))
        id[0] = QLatin1Char('_');
    return id;
}

QString tempDatabaseName(const QString &loginId) { return QStringLiteral("_") + safeFilePart(loginId) + QStringLiteral("임시.mdb"); }
QString printTableName(const QString &loginId) { return QStringLiteral("tmp_tb_") + loginId; }
QString printIndexName(const QString &loginId) { return QStringLiteral("tmp_idx_") + loginId; }

} // namespace data
