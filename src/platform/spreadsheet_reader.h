#pragma once
// Reading a sheet of a workbook someone else made: the values of its cells, text or number. One interface for
// every workbook the program reads: an .xls (BIFF, the compound-file form) through FreeXL, an .xlsx (a zip of
// XML parts) through libzip.
#include "platform/reader_control.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace sheet {

// A cell that holds something: its place (from 0), its value and its number format.
struct Cell {
    int row = 0, column = 0;
    QVariant value;   // QString or double
    int format = -1;  // place in the sheet's formatCodes, -1 for General
};

} // namespace sheet

// A list of cells grows by moving its bytes.
Q_DECLARE_TYPEINFO(sheet::Cell, Q_RELOCATABLE_TYPE);

namespace sheet {

struct Sheet;

// One row's cells: its columns are found among them, not in the whole sheet.
class RowCells {
public:
    RowCells(const Sheet &sheet, const Cell *begin, const Cell *end) : sheet_(&sheet), begin_(begin), end_(end) {}
    // As Sheet::text shows the cell of this row in `column`.
    QString text(int column) const;

private:
    const Sheet *sheet_;
    const Cell *begin_, *end_;
};

struct Sheet {
    QString name;      // the sheet's name in its workbook
    int rows = 0;      // the sheet's used size as the file gives it
    int columns = 0;
    // The cells that hold something, in the sheet's order (row, then column); empty cells are absent. Kept flat:
    // a sheet of members is read once, walked in order and looked up by place.
    QList<Cell> cells;

    // The distinct number format codes other than General that the cells name.
    QStringList formatCodes;
    bool date1904 = false;   // an .xlsx that counts its days from 1904
    // Formula cells that carry no worked-out value (a workbook written by a script stores none): read as empty.
    int formulasWithoutValue = 0;
    // Cells whose text was longer than a value may be (reader::kMaxValueChars) and was cut to it.
    int valuesCut = 0;

    // Sets the cell at (row, column), in its place: at the end when it comes after every cell so far, as a
    // reader's cells do.
    void set(int row, int column, const QVariant &value, int format = -1);
    // The cell at (row, column); null when it is empty.
    const Cell *find(int row, int column) const;
    bool contains(int row, int column) const { return find(row, column) != nullptr; }

    QVariant value(int row, int column) const;
    // The cell as the sheet shows it: a text as it stands, a number as its cell's number format shows it
    // (platform/number_format.h: dates, thousands separators, fixed decimals ...), under General a whole number
    // without decimals and any other in plain decimal; an empty cell gives the empty text.
    QString text(int row, int column) const;
    // The cells of a row, for reading many of its columns.
    RowCells rowCells(int row) const;
    QString textOf(const Cell &cell) const { return textOf(cell.value, cell.format); }
    // The same for a value and its place in formatCodes (-1 for General).
    QString textOf(const QVariant &value, int format) const;
};

// The kind of workbook a file is, told by its first bytes, not its name.
enum class WorkbookKind { Unknown, Xls, Xlsx };
WorkbookKind workbookKind(const QString &path);

// The sheet at `index` (from 0) of the workbook at path, its first `maxRows` rows (all when negative). The kind
// is told by the file's first bytes, not its name. Dates and times of an .xls come back as the text the file
// shows them in ("2024-03-01"); an .xlsx keeps them as numbers (day serials), as it stores them, with their
// cells' number formats (styles.xml) for text(). Throws AppError with a Korean message
// naming the file when it is missing, not a workbook this reader knows, or has no such sheet. The
// workbook is read by the reader process under `control`'s limits (reader::failedReadMessage when it cannot finish).
// Where LibreOffice is installed, an .xls is first converted to an .xlsx, so it comes in as its sheet shows it
// (platform/xls_shown.h, which also tells when it could not be).
Sheet readSheet(const QString &path, int index = 0, int maxRows = -1, const reader::Control &control = {});

// Takes the cells an .xlsx read has gathered so far, leaving the list empty: the reader process sends them on
// while it reads the rest, so the program takes them in as they come and no one holds a large sheet twice. The
// cells after a drain may come before cells already taken, when the file lists its rows out of order.
using CellDrain = std::function<void(QList<Cell> &cells)>;

// The same read in this process, with no limits: what the reader process itself calls. With a drain, the cells
// of an .xlsx leave as they are read and the sheet returned holds only the last of them.
Sheet readSheetHere(const QString &path, int index = 0, int maxRows = -1, const CellDrain &drain = {});

} // namespace sheet
