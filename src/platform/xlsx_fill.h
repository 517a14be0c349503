#pragma once
// Filling a workbook someone else designed: values written into cells of one of its worksheets in place, so that
// everything else of the file (other sheets, sheet names, titles, fonts, widths, borders, print area, the cells'
// own styles) stays as it was.
#include "platform/xlsx_parts.h"

#include <QMap>
#include <QString>
#include <QVector>

namespace xlsx {

// What goes into a cell: a text (an empty one empties the cell), or a number, which the cell's own number format
// shows and formulas over it count.
class CellValue {
public:
    CellValue() = default;
    CellValue(const QString &text) : text_(text) {}
    CellValue(const char *text) : text_(QString::fromUtf8(text)) {}
    static CellValue number(double value);
    // The text as a spreadsheet program takes it when typed into a cell: a number when it is one ("30000",
    // "1,234,500", "-12.5"), otherwise the text as it stands.
    static CellValue typed(const QString &text);

    bool isNumber() const { return isNumber_; }
    double value() const { return value_; }
    // The text, or the number as a whole or plain decimal.
    QString text() const;
    bool operator==(const CellValue &) const = default;

private:
    QString text_;
    double value_ = 0;
    bool isNumber_ = false;
};

// Cells by reference ("D4") -> value; each replaced cell keeps its style.
using Cells = QMap<QString, CellValue>;

// A cell by row and column (both from 1), for sheets of many rows built in order.
struct CellEntry {
    int row = 0;
    int column = 0;
    CellValue value;
};

struct FillTarget {
    // The sheet the workbook opens on (its active tab) rather than its first.
    bool activeSheet = false;
    // The values of the sheet's cells from this row (from 1) down are removed, their styles kept, before the
    // cells are written: the form's own sample rows do not survive below what is written. 0: nothing removed.
    int clearFromRow = 0;
};

// Writes the values into the first worksheet (or the one the target names) of the .xlsx at path; the formulas of
// every sheet lose their stored results and the workbook is marked to be recalculated when it is opened, so that
// formulas over the cells count the new values. A cell made
// new takes the format of its row or column, as one typed into there does. Throws AppError: PermissionDenied when
// the file cannot be written, InvalidArgument when it is not a workbook of this kind or a reference is wrong.
void fillFirstSheet(const QString &path, const Cells &cells);
void fillSheet(const QString &path, QVector<CellEntry> cells, const FillTarget &target = {});

} // namespace xlsx
