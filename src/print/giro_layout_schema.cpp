/*
 * Describes the two layout tables and where their file lies. One builder makes both definitions,
 * so a field changed there changes in both tables.
 */
#include "print/giro_layout_schema.h"

#include "print/print_files.h"

#include <QDir>

namespace print {

namespace {
// The widths 3, 3, 24 and 2 are the ones rowRefusal checks before a write; change them together.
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
    // Both tables are passed for each style, although the free-form rows are read from the style 0
    // file.
    return ensureDatabaseFile(giroLayoutPath(programFolder, style), kGiroLayoutKind,
                              {giroLayoutTable(), freeFormTable()});
}

} // namespace print
