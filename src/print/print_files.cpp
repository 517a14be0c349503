/*
 * Creates a database on first use; only the path's existence is checked, so an existing file's
 * tables are not compared.
 */
#include "print/print_files.h"

#include "platform/db/database.h"

#include <QDir>
#include <QFileInfo>

namespace print {

QString ensureDatabaseFile(const QString &path, const QString &kind, const QList<db::TableDef> &tables)
{
    if (QFileInfo::exists(path))
        return path;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Closed at once, because callers receive the path and not an open database.
    db::Database::create(path, kind, tables)->close();
    return path;
}

} // namespace print
