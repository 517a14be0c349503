#include "books/plan_schema.h"

#include "platform/db/database.h"

#include <QDir>
#include <QFileInfo>

namespace books {

db::TableDef planTable()
{
    using db::FieldDef;
    db::TableDef t;
    t.name = QStringLiteral("plan");
    t.fields = {
        FieldDef::text(QStringLiteral("plandate"), 10),
        FieldDef::memo(QStringLiteral("content")),
        FieldDef::text(QStringLiteral("plantime"), 5),
        FieldDef::memo(QStringLiteral("remark")),
        FieldDef::text(QStringLiteral("done"), 4),
        FieldDef::text(QStringLiteral("datetime"), 19),
        FieldDef::autoNumber(QStringLiteral("Serial_Plan")),
    };
    // Serial_Plan is the row's own key; the period sheet looks entries up by date.
    t.indexes = {{QStringLiteral("plandate"), {QStringLiteral("plandate")}, false, false, false}};
    return t;
}

std::shared_ptr<db::Database> createPlanFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return db::Database::create(path, QString::fromLatin1(kPlanKind), {planTable()});
}

} // namespace books
