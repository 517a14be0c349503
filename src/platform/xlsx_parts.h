#pragma once
// The parts of an .xlsx (a zip of XML files) that the reader and the template filler both look up, and its column
// names.
#include <QByteArray>
#include <QString>
#include <QStringList>

class QXmlStreamReader;
struct zip;

namespace xlsx {

// The parts read whole (the workbook, its relationships, the styles, a template's sheet) are small XML files; one
// past this is refused. A sheet that is read for its cells is streamed and has no such cap: the reader process's
// memory and time limits bound it.
inline constexpr qint64 kMaxPartBytes = 32 * 1024 * 1024;

// The part's bytes; empty when the archive has no such part. Throws AppError (InvalidArgument, naming path) when
// it is past the cap or cannot be read.
QByteArray readPart(struct zip *archive, const QString &name, const QString &path);

// The parts of the worksheets in the workbook's order ("xl/worksheets/sheet1.xml" ...), as workbook.xml and its
// relationships name them. A workbook.xml or relationships part that is cut short or broken is a damaged file.
QStringList sheetParts(struct zip *archive, const QString &path);

// The part the workbook's relationships name for a type ("sharedStrings", "styles"), or `fallback` when they
// name none.
QString workbookPart(struct zip *archive, const QString &path, const QString &type, const QString &fallback);

// Throws AppError (InvalidArgument) "<path>: 손상된 엑셀 화일입니다: <part><why>", `why` taking the subject particle
// that the part's name needs ("이 없습니다": "xl/styles.xml이 없습니다").
[[noreturn]] void failDamaged(const QString &path, const QString &part, const QString &why);

// After a reader has gone through a part: a document that ends before its last element closes, or is not
// well-formed, is a damaged file.
void checkEnded(const QXmlStreamReader &reader, const QString &part, const QString &path);

// "A" -> 1, "AY" -> 51; 0 for a text that is no column name.
int columnNumber(const QString &letters);
// 1 -> "A", 51 -> "AY".
QString columnName(int number);

} // namespace xlsx
