#pragma once
// How much of a sheet an import takes part in: the rows that hold data and the columns that get a field box,
// and the preview the mapping screen shows of it.
#include "platform/spreadsheet_reader.h"

#include <QList>
#include <QStringList>

namespace transfer {

// The rows (from 0) that hold data, in order, within the first rowLimit rows (all when negative): those with a
// cell holding more than blanks in one of the columns that take part (the first 72). The rows between them that
// hold none are left out and nothing is counted past the last of them. The count the window shows and the rows an
// import adds are these.
QList<int> sheetDataRows(const sheet::Sheet &sheet, int rowLimit = -1);

// The index of the last column that takes part: the highest column (of the first 72) with a cell holding more
// than blanks in any row; 0 when the sheet holds nothing.
int sheetLastColumn(const sheet::Sheet &sheet);

// The count label of the sheet mapping screen: the row count followed by "건".
QString sheetCountText(int rows);

// The preview of a sheet: its first rows up to the last row that holds data (at most `maxRows`), each with
// columns 0..lastColumn as the sheet shows them, line breaks turned into blanks so every cell shows one line.
inline constexpr int kPreviewRows = 100;
QList<QStringList> sheetPreview(const sheet::Sheet &sheet, int lastColumn, int maxRows = kPreviewRows);

// Column headings of the preview: "A" .. "Z", "AA" .. for columns 0..lastColumn.
QStringList sheetColumnLetters(int lastColumn);

} // namespace transfer
