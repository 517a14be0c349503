#include "transfer/sheet_extent.h"

#include "platform/xlsx_fill.h"
#include "transfer/field_mapping.h"

namespace transfer {

namespace {

// The cells of the columns that take part that hold more than blanks, row by row (the cells are kept in row
// order), within the first rowLimit rows (all when negative).
template <typename Take> void eachFilledCell(const sheet::Sheet &sheet, Take take, int rowLimit = -1)
{
    for (const sheet::Cell &cell : sheet.cells) {
        const int row = cell.row, column = cell.column;
        if (rowLimit >= 0 && row >= rowLimit)
            break;
        if (row >= 0 && column >= 0 && column < kMaxSourceColumns && !sheet.textOf(cell).trimmed().isEmpty())
            take(row, column);
    }
}

QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

QList<int> sheetDataRows(const sheet::Sheet &sheet, int rowLimit)
{
    QList<int> rows;
    eachFilledCell(
        sheet,
        [&](int row, int) {
            if (rows.isEmpty() || rows.last() != row)
                rows << row;
        },
        rowLimit);
    return rows;
}

int sheetLastColumn(const sheet::Sheet &sheet)
{
    int last = 0;
    eachFilledCell(sheet, [&](int, int column) { last = qMax(last, column); });
    return last;
}

QString sheetCountText(int rows)
{
    return QString::number(rows) + QStringLiteral("건");
}

QList<QStringList> sheetPreview(const sheet::Sheet &sheet, int lastColumn, int maxRows)
{
    const QList<int> data = sheetDataRows(sheet);
    const int shown = data.isEmpty() ? 0 : qMin(data.last() + 1, maxRows);
    QList<QStringList> rows;
    for (int r = 0; r < shown; ++r) {
        QStringList cells;
        for (int c = 0; c <= lastColumn; ++c)
            cells << oneLine(sheet.text(r, c));
        rows << cells;
    }
    return rows;
}

QStringList sheetColumnLetters(int lastColumn)
{
    QStringList letters;
    for (int c = 0; c <= lastColumn; ++c)
        letters << xlsx::columnName(c + 1);
    return letters;
}

} // namespace transfer
