#pragma once
// An outside table as the table mapping screen shows it: the names of the columns that take part (the first 72)
// and every row's texts for them.
#include "platform/import_source.h"

#include <QList>
#include <QStringList>

namespace transfer {

struct SourceTable {
    QStringList columns;
    QList<QStringList> rows;
};

// Reads the table's columns and rows, each row cut to the columns that take part. Throws AppError (the reader's
// Korean message naming the file) when the table cannot be read.
SourceTable readSourceTable(importsrc::Source &source, const QString &table);

// The row counter: the current row's position counted from 1 (0 with no current row), "/", the row count.
QString rowCounterText(int currentRow, int rows);

} // namespace transfer
