#pragma once
// The temporary databases: scratch files with one table 임시 of memo fields, and the per-account temporary
// database _<id>임시.mdb that holds the print table tmp_tb_<id> and its key list tmp_idx_<id>.
#include "platform/db/table_def.h"

#include <QString>

namespace data {

inline const QString kScratchKind = QStringLiteral("scratch");
inline const QString kScratchTable = QStringLiteral("임시");

// 임시: 필드0 .. 필드<lastField>, memo, zero length allowed, no index.
db::TableDef scratchTable(int lastField);
// tmp_tb_<id>: one field per member field in order; memos stay memo, codeman a Long, all else Text(55); no index.
db::TableDef printTable(const QString &name, const QList<db::FieldDef> &memberFields);
// tmp_idx_<id>: sid Text(50), codeman Long, unique index idx on codeman refusing Null.
db::TableDef printIndexTable(const QString &name);

// File names: the per-account temporary database in the program folder, and the print-table names.
QString tempDatabaseName(const QString &loginId);   // "_<id>임시.mdb"
// An account id or computer name as part of a file name: path separators become "_".
QString safeFilePart(QString id);
QString printTableName(const QString &loginId);     // "tmp_tb_<id>"
QString printIndexName(const QString &loginId);     // "tmp_idx_<id>"

} // namespace data
