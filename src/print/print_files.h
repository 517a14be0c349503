#pragma once
// The small database files the print windows keep beside the program (the giro layouts, the senders).
#include "platform/db/table_def.h"

#include <QList>
#include <QString>

namespace print {

// Makes the file with its tables, empty, when it is missing (its folder too); an existing file is never touched.
// Returns the path. Throws AppError when the file cannot be made.
QString ensureDatabaseFile(const QString &path, const QString &kind, const QList<db::TableDef> &tables);

} // namespace print
