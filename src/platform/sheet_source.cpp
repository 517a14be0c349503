// A workbook's first sheet as a one-table source: columns named by their letters ("A", "B" ...), each row of the
// sheet that holds a cell as one row, every cell as the sheet shows it.
#include "platform/import_readers.h"

#include "platform/spreadsheet_reader.h"
#include "platform/xlsx_fill.h"

namespace importsrc {
namespace {

class SheetSource final : public OneTableSource {
public:
    SheetSource(sheet::Sheet sheet, QString table, QString path)
        : OneTableSource(std::move(path), std::move(table)), sheet_(std::move(sheet))
    {
        for (int c = 0; c < sheet_.columns; ++c)
            columns_ << Column{xlsx::columnName(c + 1), ColumnKind::Text, 0};
    }

private:
    void readAll(const std::function<bool(const Row &)> &take) override
    {
        const qsizetype count = columns_.size();
        Row row = rowOfColumns();
        // The cells come in row order: a row is handed on when the next row's first cell comes.
        int current = -1;
        for (const sheet::Cell &cell : sheet_.cells) {
            if (cell.row != current) {
                if (current >= 0 && !take(row))
                    return;
                current = cell.row;
                for (qsizetype i = 0; i < count; ++i) {
                    row.texts[i].clear();
                    row.nulls[i] = true;
                }
            }
            if (cell.column >= 0 && cell.column < count) {
                row.texts[cell.column] = sheet_.textOf(cell);
                row.nulls[cell.column] = false;
            }
        }
        if (current >= 0)
            take(row);
    }

    sheet::Sheet sheet_;
};

} // namespace

std::unique_ptr<Source> sheetSource(sheet::Sheet sheet, const QString &table, const QString &path)
{
    return std::make_unique<SheetSource>(std::move(sheet), table, path);
}

std::unique_ptr<Source> openSheet(const QString &path)
{
    return sheetSource(sheet::readSheetHere(path), tableNameOf(path), path);
}

} // namespace importsrc
