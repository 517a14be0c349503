#pragma once
// The layout file 지로/ravo<style>.mdb: the giro slip layout (table 지로) and, in the style-0 file, the free-form slip
// layout of the print kinds 16 and 17 (table 택배1). Both tables hold four text fields in this order: 세로 and 가로
// (mm from the top and the left, as text), 내용 (what the row prints) and 크기 (font size in points, as text).
#include "platform/db/table_def.h"

#include <QString>
#include <memory>

namespace db { class Database; }

namespace print {

inline const QString kGiroLayoutKind = QStringLiteral("giro-layout");
inline const QString kGiroTable = QStringLiteral("지로");
inline const QString kFreeFormTable = QStringLiteral("택배1");

db::TableDef giroLayoutTable();   // 지로
db::TableDef freeFormTable();     // 택배1

// What a giro style (0..2) adds to the names of its files: nothing for style 0, else its number.
QString giroStyleSuffix(int style);

// The layout file of a giro style (0..2) under the program folder: 지로/ravo.mdb, 지로/ravo1.mdb, 지로/ravo2.mdb.
QString giroLayoutPath(const QString &programFolder, int style = 0);

// Makes the layout file with both tables, empty, when it is missing (the folder too); an existing file is never
// touched. Returns the path. Throws AppError when the file cannot be made.
QString ensureGiroLayoutFile(const QString &programFolder, int style = 0);

} // namespace print
