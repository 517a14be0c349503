#pragma once
// Filling a workbook someone else designed: texts written into cells of its first worksheet in place, so that
// everything else of the file (titles, fonts, borders, print area, the cells' own styles) stays as it was.
#include <QMap>
#include <QString>

namespace xlsx {

// Cells by reference ("D4") -> text; an empty text empties the cell and keeps its look.
using TextCells = QMap<QString, QString>;

// Writes the texts into the first worksheet of the .xlsx at path. Throws AppError: PermissionDenied when the
// file cannot be written, InvalidArgument when it is not a workbook of this kind.
void fillFirstSheet(const QString &path, const TextCells &cells);

// "A" -> 1, "AY" -> 51; 0 for a text that is no column name.
int columnNumber(const QString &letters);
// 1 -> "A", 51 -> "AY".
QString columnName(int number);

} // namespace xlsx
