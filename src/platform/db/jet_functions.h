#pragma once
// The Jet SQL functions the program's statements use, registered on each SQLite connection.
#include <QString>

struct sqlite3;

namespace db {

// val, left, right, mid, len, instr, trim with VB semantics; Null in gives Null out.
void registerJetFunctions(sqlite3 *handle);

// VB Val of a text (vb::Val).
double jetVal(const QString &text);

} // namespace db
