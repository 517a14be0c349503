#pragma once
// Small .xls workbooks for tests: one worksheet in the BIFF8 form inside a compound file, as the office programs
// save it, with text cells (shared strings) and number cells. Enough for readers to be tested on files made in
// the test rather than shipped.
#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QVariant>

namespace fixture {

// Cells by (row, column), both from 0; a QString value is a text cell, anything else a number.
using XlsCells = QMap<QPair<int, int>, QVariant>;
QByteArray xlsWorkbook(const XlsCells &cells, const QString &sheetName = QStringLiteral("Sheet1"));

} // namespace fixture
