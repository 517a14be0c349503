#pragma once
// Small .xlsx files made in a test from hand-written XML parts: the parts a workbook needs around one worksheet,
// any of which a test can leave out, replace or cut short.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace fixture {

// Part name ("xl/worksheets/sheet1.xml") -> its bytes.
using XlsxParts = QMap<QString, QByteArray>;

// <worksheet> with the given <sheetData> content ("<row r=\"1\"><c r=\"A1\" ...>...</c></row>...").
QByteArray worksheetXml(const QByteArray &sheetData);
// <sst> of the texts, escaped as XML wants them (the texts are put in as they stand, _xHHHH_ and all).
QByteArray sharedStringsXml(const QStringList &texts);

// A one-sheet workbook around the worksheet: content types, relationships, workbook.xml, styles.xml (cell style
// 0 General, 1 "yyyy.mm.dd") and, when `strings` is not empty, xl/sharedStrings.xml.
XlsxParts xlsxParts(const QByteArray &worksheet, const QByteArray &strings = {});

// A workbook of `count` members, rows 1..count of 성명 / 휴대폰 / 코드 ("회원1", "010-1234-1", "A1" ...) as shared
// strings 3i, 3i+1, 3i+2.
XlsxParts memberParts(int count);

// The parts zipped (stored whole) at path; false when the zip fails.
bool writeXlsx(const QString &path, const XlsxParts &parts);

} // namespace fixture
