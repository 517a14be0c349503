#pragma once
// A one-sheet spreadsheet built in memory and saved as an .xlsx through libxlsxwriter: text and number cells,
// formats laid over ranges after the values (bold, alignment, thin borders, number formats), formats of whole
// columns, merged ranges and column widths. Rows and columns count from 0.
#include "platform/desktop.h"

#include <QDateTime>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

struct lxw_workbook;
struct lxw_worksheet;

namespace safefile {
class Staged;
}

namespace xlsx {

enum class Align { Unset, Left, Center };

// A format, or a patch laid over one: unset parts leave the cell's own as they are.
struct CellFormat {
    bool bold = false;
    bool borders = false;          // thin continuous lines on all four sides
    Align align = Align::Unset;
    QString numberFormat;          // Excel's format code, e.g. "#,##0"; empty: General

    CellFormat over(const CellFormat &base) const;
    CellFormat withBold() const { auto f = *this; f.bold = true; return f; }
    CellFormat withBorders() const { auto f = *this; f.borders = true; return f; }
    CellFormat withAlign(Align a) const { auto f = *this; f.align = a; return f; }
    CellFormat withNumberFormat(const QString &code) const { auto f = *this; f.numberFormat = code; return f; }
    bool operator==(const CellFormat &) const = default;
};

struct Range {
    int firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
};

class Workbook {
public:
    void writeText(int row, int column, const QString &text);
    void writeNumber(int row, int column, double value);
    // Lays the patch over every cell of the range, empty ones included (they are written as blanks).
    void format(const Range &range, const CellFormat &patch);
    // The range becomes one cell showing the value of its first cell.
    void merge(const Range &range);
    void setColumnWidth(int column, double width);
    // The format of a whole column: its empty cells take it, and its written cells take it under their own.
    void setColumnFormat(int column, const CellFormat &format);

    // Writes the file whole or not at all: written beside it, checked, then renamed over one of that name, which
    // stays as it was on any failure. Throws AppError with the Korean reason when it cannot be written.
    void save(const QString &path) const;

private:
    struct Cell {
        QVariant value;    // QString, double, or invalid for a blank
        CellFormat format;
    };
    Cell &cell(int row, int column);

    QMap<QPair<int, int>, Cell> cells_;
    QVector<Range> merges_;
    QMap<int, double> widths_;
    QMap<int, CellFormat> columnFormats_;
};

// A one-sheet workbook of plain cells (no formats, merges or widths) handed to libxlsxwriter as they are written,
// for sheets of many thousand rows: nothing is kept here, and each row is written out when a later one begins,
// so cells are written row by row, rows in order (a cell of a finished row is refused with AppError). Rows and
// columns count from 0.
class StreamWorkbook {
public:
    // The sheet is named `sheetName` when it is a name a sheet may have, otherwise Sheet1. Throws AppError when the
    // workbook cannot be begun.
    explicit StreamWorkbook(const QString &path, const QString &sheetName = {});
    // A workbook not saved is given up without writing a file.
    ~StreamWorkbook();
    StreamWorkbook(const StreamWorkbook &) = delete;
    StreamWorkbook &operator=(const StreamWorkbook &) = delete;

    void writeText(int row, int column, const QString &text);   // an empty text leaves the cell empty
    // The same for a text already in UTF-8 (one encoded once for many rows).
    void writeUtf8(int row, int column, const QByteArray &text);
    void writeNumber(int row, int column, double value);
    // A heading: the text in bold.
    void writeHeading(int row, int column, const QString &text);
    // Marks a column as text ("@"): its cells written from now on, and its empty cells, keep what is typed as
    // text, so "007" stays "007" when the user edits it. `width` is in characters; 0 leaves the default.
    void setTextColumn(int column, double width = 0);
    void setColumnWidth(int column, double width);
    // Writes the file whole or not at all, as Workbook::save does. Throws AppError with the Korean reason.
    void save();

private:
    void *formatOf(bool bold);   // the bold or the "@" format of this workbook (an lxw_format), made once
    QString path_;
    std::unique_ptr<safefile::Staged> staged_;   // where the library writes until the file is whole
    ::lxw_workbook *wb_ = nullptr;
    ::lxw_worksheet *sheet_ = nullptr;
    void *text_ = nullptr;
    void *bold_ = nullptr;
    QVector<bool> textColumns_;
};

// True when an office program holds the file open: its lock file stands beside it (LibreOffice's
// ".~lock.<name>#", Excel's "~$<name>").
bool heldOpen(const QString &path);

// Saves the workbook whole or not at all (Workbook::save); a path an office program holds open is refused with
// AppError::PermissionDenied before anything is written. Throws AppError with the reason.
void saveWhole(const Workbook &book, const QString &path);

// <folder>/<yyyyMMddhhmmss>.xlsx of the moment given; when that name is taken, _2, _3 ... before the extension.
QString datedUniquePath(const QString &folder, const QDateTime &when);

// A workbook saved under a fresh dated name and handed to the desktop's program.
struct DatedSave {
    QString path;
    bool opened = false;   // the desktop took it
    QString message;       // when not opened: that it was saved, and where
};
// datedUniquePath in the folder, which is made when missing; AppError PathNotFound (Korean, naming the folder)
// when it cannot be made.
QString newDatedPath(const QString &folder, const QDateTime &when);

// Saves the workbook whole as datedUniquePath(folder, when), making the folder when missing, then opens it with
// `open` (none given: saved only). Throws AppError with the reason when nothing could be saved.
DatedSave saveDatedAndOpen(const Workbook &book, const QString &folder, const QDateTime &when,
                           const desktop::UrlOpener &open);

} // namespace xlsx
