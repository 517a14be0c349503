#pragma once
// A column's declared SQLite type read back as the field it was made from (type, size, zero length allowed): for
// the table definitions read from a file and for the types of a query's columns.
#include "platform/db/table_def.h"

#include <QString>

namespace db::detail {

FieldDef parseColumn(const QString &name, QString type, bool pk);

} // namespace db::detail
