#pragma once
// Reads back the first sheet of an .xlsx (a zip of XML parts): cell values, the format of each cell, merged
// ranges and column widths, for tests that check what a workbook writer saved.
#include <QMap>
#include <QString>
#include <QStringList>

struct XlsxCell {
    QString value;          // the shown text: shared string, inline string or the number as stored
    bool isNumber = false;
    bool bold = false;
    bool borders = false;   // a line on all four sides
    QString align;          // "left", "center" or empty
    QString numberFormat;   // the format code; empty for General
};

struct XlsxSheet {
    bool ok = false;
    QString error;
    QMap<QString, XlsxCell> cells;   // keyed by reference, "A1"
    QStringList merges;              // "A1:C1"
    QMap<int, double> widths;        // column (1-based) -> width

    QString text(const QString &ref) const { return cells.value(ref).value; }
    int lastRow() const;
};

XlsxSheet readXlsx(const QString &path);
