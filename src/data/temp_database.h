#pragma once
// The temporary databases: scratch files recreated empty on request, and the per-account temporary database that
// holds the print table, kept open in gdbTemp for the rest of the run.
#include "common/app_state.h"
#include "platform/db/table_def.h"

#include <QString>

namespace data {

// Recreates <settings folder>name (CreateScratchDatabase) or <program folder>name (CreateScratchDatabase2) with one
// table 임시 of lastField + 1 memo fields, unless the file is in use (its lock file held by a live process): then
// nothing changes. Never fails: a step that fails is skipped.
void CreateScratchDatabase(const AppState &state, const QString &name, int lastField);
void CreateScratchDatabase2(const AppState &state, const QString &name, int lastField);
// The same in any folder (ending in "/").
void createScratchIn(const QString &folder, const QString &name, int lastField);

// Makes sure _<id>임시.mdb with tmp_tb_<id> and tmp_idx_<id> exists and opens it into gdbTemp. fieldSource: the
// member table's fields (the working list's); by default those of the open member file, or of the schema.
// Sets gsTmpTable/gsTmpIndex when empty and gvFieldList on its first call. An open failure passes to the caller;
// later failures are logged and shown, not passed on.
void gsTableDefX_Select(AppState &state, const QList<db::FieldDef> &fieldSource);
void gsTableDefX_Select(AppState &state);

// The per-account temporary database's path.
QString tempDatabasePath(const AppState &state);

} // namespace data
