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

struct FieldMapping;

// Whether the first data row (of sheetDataRows) looks like a row of headings for the columns that are given a
// field: one of its cells there is a text that names a field (one of `captions`, or a common heading word such as
// 이름, 핸드폰, 집주소), or a text without digits in a column whose rows below hold numbers, dates or numbers
// written with dashes (a telephone, a zip code).
bool looksLikeHeadingRow(const sheet::Sheet &sheet, const FieldMapping &mapping, const QStringList &captions);
// What the import asks then (예 leaves the row out).
QString headingQuestion();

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
