#pragma once
// Small .xls workbooks for tests: worksheets in the BIFF8 form inside a compound file, as the office programs
// save them, with text cells (shared strings) and number cells. Enough for readers to be tested on files made in
// the test rather than shipped.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QVariant>

namespace fixture {

// Cells by (row, column), both from 0; a QString value is a text cell, anything else a number.
using XlsCells = QMap<QPair<int, int>, QVariant>;

struct XlsSheet {
    QString name;
    XlsCells cells;
    bool dimensions = true;   // the DIMENSIONS record office programs write; some other writers leave it out
    // The rows and columns DIMENSIONS claims, when not the cells' own (a damaged file); 0 for the cells' own.
    quint32 claimedRows = 0;
    quint16 claimedColumns = 0;
};

// How the compound file around the workbook is laid out, in the forms office programs write.
struct XlsLayout {
    int sectorShift = 9;       // 9: 512-byte sectors (version 3); 12: 4096-byte sectors (version 4)
    bool miniStream = false;   // a workbook under 4096 bytes kept in the mini stream, as LibreOffice keeps one
    int fatSectors = 1;        // past 109, the FAT's further sectors are named in a DIFAT sector (files over 7 MB)
};

QByteArray xlsWorkbook(const XlsCells &cells, const QString &sheetName = QStringLiteral("Sheet1"));
QByteArray xlsWorkbook(const QList<XlsSheet> &sheets, const XlsLayout &layout = {});

} // namespace fixture
