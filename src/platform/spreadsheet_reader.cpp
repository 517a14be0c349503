/*
 * Reads one sheet of an Excel workbook into a Sheet and answers lookups on it. readSheetHere picks
 * the reader by the file's first bytes: .xls goes through FreeXL in readXls, .xlsx to readXlsx. A
 * Sheet holds only the cells that have a value, sorted by row and then column, and the binary
 * searches of set, find and rowCells depend on that order. Values stay as stored until textOf
 * turns them into text. Failures leave as an AppError that names the path.
 */
#include "platform/spreadsheet_reader.h"

#include "platform/app_error.h"
#include "platform/number_format.h"
#include "platform/reader_frames.h"
#include "platform/xls_compound.h"
#include "platform/xlsx_fill.h"
#include "platform/xlsx_sheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <freexl.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace sheet {

namespace {

const QString kSource = QStringLiteral("spreadsheet_reader");

// Being noreturn, it lets readSheetHere end on a call to it without a return value.
[[noreturn]] void fail(int number, const QString &path, const QString &why)
{
    throw AppError(number, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why), kSource);
}

// A file that cannot be opened gives no bytes and a short one fewer than 8, which workbookKind
// then takes as Unknown.
QByteArray signature(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(8) : QByteArray();
}

// Closes the workbook on every way out of readXls, including the exceptions thrown by fail.
struct XlsHandle {
    const void *h = nullptr;
    ~XlsHandle()
    {
        if (h)
            freexl_close(h);
    }
};

// Integers become doubles because textOf formats only doubles as numbers. Dates and times come
// from FreeXL as text already. A missing text pointer gives an empty string, which still makes a
// cell; other types give an invalid QVariant, which makes none.
QVariant cellValue(const FreeXL_CellValue &v)
{
    switch (v.type) {
    case FREEXL_CELL_INT:
        return double(v.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return v.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return v.value.text_value ? QString::fromUtf8(v.value.text_value) : QString();
    default:
        return {};
    }
}

Sheet readXls(const QString &path, int index, int maxRows)
{
    // Asked before FreeXL opens the file; an empty answer lets the read go on.
    if (const QString problem = xlsSizeProblem(path); !problem.isEmpty())
        fail(AppError::InvalidArgument, path, problem);
    XlsHandle xls;
    if (freexl_open(QFile::encodeName(path).constData(), &xls.h) != FREEXL_OK)
        fail(AppError::InvalidArgument, path, QStringLiteral("엑셀 화일을 읽을 수 없습니다."));
    unsigned int sheets = 0;
    // The order matters: the count is fetched before index is compared with it, and the sheet is
    // selected before the dimensions and cells, which FreeXL takes from the active sheet.
    if (freexl_get_info(xls.h, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || index < 0 ||
        unsigned(index) >= sheets || freexl_select_active_worksheet(xls.h, static_cast<unsigned short>(index)) != FREEXL_OK)
        fail(AppError::InvalidArgument, path, QStringLiteral("엑셀 화일에 읽을 시트가 없습니다."));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(xls.h, &rows, &columns) != FREEXL_OK)
        fail(AppError::InvalidArgument, path, QStringLiteral("엑셀 화일을 읽을 수 없습니다."));
    Sheet s;
    if (const char *name = nullptr; freexl_get_worksheet_name(xls.h, static_cast<unsigned short>(index), &name) == FREEXL_OK && name)
        s.name = QString::fromUtf8(name);
    // The sheet's full height, even when maxRows lets fewer rows be read.
    s.rows = int(rows);
    s.columns = columns;
    // A negative maxRows reads everything: of 500 rows, -1 reads 500, 20 reads 20 and 0 none.
    const unsigned int readRows = maxRows < 0 ? rows : qMin(rows, unsigned(maxRows));
    // Going row by row and column by column yields the cells already sorted, so they can simply be
    // appended.
    for (unsigned int r = 0; r < readRows; ++r)
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(xls.h, r, c, &v) != FREEXL_OK)
                fail(AppError::InvalidArgument, path, QStringLiteral("엑셀 화일을 읽을 수 없습니다."));
            QVariant value = cellValue(v);
            if (value.typeId() == QMetaType::QString) {
                QString text = value.toString();
                // cutValue changes the text in place, so it has to be put back into value;
                // valuesCut counts the cells this happened to.
                if (reader::cutValue(text)) {
                    ++s.valuesCut;
                    value = text;
                }
            }
            // Format -1 means no format code, so textOf shows a number through generalText.
            if (value.isValid())
                s.cells.append(Cell{int(r), int(c), value, -1});
        }
    return s;
}

} // namespace

namespace {

// The order of Sheet::cells: (2, 9) comes before (3, 0), and a cell is not before its own
// position.
bool before(const Cell &c, int row, int column) { return c.row < row || (c.row == row && c.column < column); }

} // namespace

void Sheet::set(int row, int column, const QVariant &value, int format)
{
    // Filling a sheet in order takes this path and needs no search.
    if (cells.isEmpty() || before(cells.constLast(), row, column)) {
        cells.append(Cell{row, column, value, format});
        return;
    }
    // The 0 is only a placeholder; the position looked for is captured by the lambda. A cell
    // already there is replaced, so set never makes two at one position.
    const auto at = std::lower_bound(cells.begin(), cells.end(), 0,
                                     [&](const Cell &c, int) { return before(c, row, column); });
    if (at != cells.end() && at->row == row && at->column == column)
        *at = Cell{row, column, value, format};
    else
        cells.insert(at, Cell{row, column, value, format});
}

// The pointer leads into cells and holds only until that list changes.
const Cell *Sheet::find(int row, int column) const
{
    const auto at = std::lower_bound(cells.cbegin(), cells.cend(), 0,
                                     [&](const Cell &c, int) { return before(c, row, column); });
    return at != cells.cend() && at->row == row && at->column == column ? &*at : nullptr;
}

QVariant Sheet::value(int row, int column) const
{
    const Cell *c = find(row, column);
    return c ? c->value : QVariant();
}

QString Sheet::text(int row, int column) const
{
    const Cell *c = find(row, column);
    return c ? textOf(*c) : QString();
}

RowCells Sheet::rowCells(int row) const
{
    // A row without cells gives first equal to last, an empty range.
    const auto first = std::lower_bound(cells.cbegin(), cells.cend(), row, [](const Cell &c, int r) { return c.row < r; });
    auto last = first;
    while (last != cells.cend() && last->row == row)
        ++last;
    // RowCells gets pointers into cells and refers back to this Sheet, so it must not be used
    // after the cells change or the Sheet is gone.
    const Cell *base = cells.constData();
    return RowCells(*this, base + (first - cells.cbegin()), base + (last - cells.cbegin()));
}

QString RowCells::text(int column) const
{
    // Comparing columns is enough, since the range holds a single row.
    const Cell *at = std::lower_bound(begin_, end_, column, [](const Cell &c, int col) { return c.column < col; });
    return at != end_ && at->column == column ? sheet_->textOf(*at) : QString();
}

QString Sheet::textOf(const QVariant &v, int format) const
{
    if (v.typeId() != QMetaType::Double)
        return v.toString();
    // An index outside formatCodes, such as -1, falls through to the general form.
    if (format >= 0 && format < formatCodes.size())
        return formatNumber(v.toDouble(), formatCodes.at(format), date1904);
    return generalText(v.toDouble());
}

WorkbookKind workbookKind(const QString &path)
{
    // The file's extension plays no part. The .xls signature must match in all 8 bytes, the .xlsx
    // one in the first 4.
    const QByteArray head = signature(path);
    if (head == QByteArray::fromHex("D0CF11E0A1B11AE1"))
        return WorkbookKind::Xls;
    if (head.startsWith("PK\x03\x04"))
        return WorkbookKind::Xlsx;
    return WorkbookKind::Unknown;
}

Sheet readSheetHere(const QString &path, int index, int maxRows, const CellDrain &drain)
{
    const QFileInfo info(path);
    // A folder of that name is refused here as well.
    if (!info.isFile())
        fail(AppError::FileNotFound, path, QStringLiteral("파일이 존재하지 않습니다."));
    switch (workbookKind(path)) {
    case WorkbookKind::Xls:
        // Only readXlsx is given drain; an .xls sheet comes back with all its cells in the Sheet.
        return readXls(path, index, maxRows);
    case WorkbookKind::Xlsx:
        return readXlsx(path, index, maxRows, drain);
    case WorkbookKind::Unknown:
        break;
    }
    fail(AppError::InvalidArgument, path, QStringLiteral("읽을 수 있는 엑셀 화일(.xls, .xlsx)이 아닙니다."));
}

} // namespace sheet
