#include "print/giro_layout_schema.h"

#include "platform/db/database.h"

#include <QDir>
#include <QFileInfo>

namespace print {

namespace {
db::TableDef layoutTable(const QString &name)
{
    db::TableDef t;
    t.name = name;
    t.fields = {db::FieldDef::text(QStringLiteral("세로"), 3), db::FieldDef::text(QStringLiteral("가로"), 3),
                db::FieldDef::text(QStringLiteral("내용"), 24), db::FieldDef::text(QStringLiteral("크기"), 2)};
    return t;
}
} // namespace

db::TableDef giroLayoutTable() { return layoutTable(kGiroTable); }

db::TableDef freeFormTable() { return layoutTable(kFreeFormTable); }

QString giroStyleSuffix(int style) { return style == 0 ? QString() : QString::number(style); }

QString giroLayoutPath(const QString &programFolder, int style)
{
    return QDir(programFolder).filePath(QStringLiteral("지로/ravo") + giroStyleSuffix(style) + QStringLiteral(".mdb"));
}

QString ensureGiroLayoutFile(const QString &programFolder, int style)
{
    const QString path = giroLayoutPath(programFolder, style);
    if (QFileInfo::exists(path))
        return path;
    QDir().mkpath(QFileInfo(path).absolutePath());
    db::Database::create(path, kGiroLayoutKind, {giroLayoutTable(), freeFormTable()})->close();
    return path;
}

} // namespace print
