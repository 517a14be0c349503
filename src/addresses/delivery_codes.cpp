#include "addresses/delivery_codes.h"

#include "common/web_client.h"
#include "platform/db/database.h"

#include <QFileInfo>

namespace addresses {

namespace {
const QString kTable = QStringLiteral("jbcode");
constexpr int kFields = 7;
} // namespace

db::TableDef jbCodeTable()
{
    db::TableDef t;
    t.name = kTable;
    t.fields = {db::FieldDef::text(QStringLiteral("zipcode"), 6),   db::FieldDef::text(QStringLiteral("jjkuk_no"), 3),
                db::FieldDef::text(QStringLiteral("jjkuk_name"), 8), db::FieldDef::text(QStringLiteral("bdkuk_no"), 3),
                db::FieldDef::text(QStringLiteral("bdkuk_name"), 8), db::FieldDef::text(QStringLiteral("jbTeam_no"), 3),
                db::FieldDef::text(QStringLiteral("jbKu_no"), 5)};
    t.indexes = {db::IndexDef{QStringLiteral("PrimaryKey"), {QStringLiteral("zipcode")}, true, true, false}};
    return t;
}

std::shared_ptr<db::Database> openZipFile(const QString &programFolder)
{
    const QString path = programFolder + QStringLiteral("zipcode.mdb");
    if (!QFileInfo::exists(path))
        return db::Database::create(path, QStringLiteral("zipcode"), {jbCodeTable()});
    auto zip = db::Database::open(path);
    TableDefJBCode(*zip);
    return zip;
}

void TableDefJBCode(db::Database &zip)
{
    if (!zip.hasTable(kTable))
        zip.createTable(jbCodeTable());
}

bool refreshJBCode(db::Database &zip, const QString &list)
{
    QStringList lines = list.split(QLatin1Char('\n'));
    for (QString &l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return false;
    const QString table = zip.findTable(kTable);
    if (zip.scalar(QStringLiteral("select count(*) from %1").arg(db::quoteId(table))).toInt() == lines.size())
        return false;
    db::Transaction t(zip);
    zip.execute(QStringLiteral("delete from %1").arg(db::quoteId(table)));
    for (const QString &line : lines) {
        const QStringList v = line.split(QLatin1Char('\t'));
        if (v.size() < kFields)
            continue;
        zip.execute(QStringLiteral("insert or replace into %1 values (?, ?, ?, ?, ?, ?, ?)").arg(db::quoteId(table)),
                    {v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
    }
    t.commit();
    return true;
}

bool gsTableDefJBCode2(db::Database &zip, const QString &serviceBase)
{
    const QString list = HttpGet(web::serviceAddress(serviceBase, QStringLiteral("/api/auth/jbcode")));
    return refreshJBCode(zip, list);
}

} // namespace addresses
