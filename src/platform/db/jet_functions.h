#pragma once
// The Jet SQL functions the program's statements use, registered on each SQLite connection.
#include <QString>

struct sqlite3;

namespace db {

// val, left, right, mid, len, instr, trim with VB semantics; Null in gives Null out.
void registerJetFunctions(sqlite3 *handle);

// VB Val of a text (vb::Val).
double jetVal(const QString &text);

// A stored date in the one form the files keep, "yyyy-MM-dd": "2023.05.12", "2023/5/12", "20230512" and
// "2023-05-12" all give "2023-05-12" (blanks around are dropped). Any other text comes back trimmed and
// unchanged, so it never falls inside a range of real dates by accident. Registered for SQL as normdate(x),
// where Null gives Null; every comparison of stored dates goes through it, since older files hold "yyyy.MM.dd".
QString normalDate(const QString &text);

} // namespace db
