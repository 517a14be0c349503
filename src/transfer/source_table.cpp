/*
 * Loads an outside table into memory as text, column names first and then the rows, so that
 * position c in a row belongs to column name c.
 */
#include "transfer/source_table.h"

#include "transfer/field_mapping.h"

namespace transfer {

SourceTable readSourceTable(importsrc::Source &source, const QString &table)
{
    SourceTable out;
    for (const importsrc::Column &c : source.columns(table)) {
        if (out.columns.size() == kMaxSourceColumns)
            break;
        out.columns << c.name;
    }
    // Fixed before the rows are read, so every row gets exactly this many texts.
    const int taken = int(out.columns.size());
    source.readRows(table, [&](const importsrc::Row &row) {
        QStringList texts;
        for (int c = 0; c < taken; ++c)
            texts << row.text(c);
        out.rows << texts;
        return true;
    });
    return out;
}

QString rowCounterText(int currentRow, int rows)
{
    // A currentRow of -1 with 5 rows gives "0/5".
    return QString::number(currentRow + 1) + QLatin1Char('/') + QString::number(rows);
}

} // namespace transfer
