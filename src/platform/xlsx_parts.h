#pragma once
// The parts of an .xlsx (a zip of XML files) that the reader and the template filler both look up.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct zip;

namespace xlsx {

// Parts of a workbook are small XML files; one past this is refused.
inline constexpr qint64 kMaxPartBytes = 32 * 1024 * 1024;

// The part's bytes; empty when the archive has no such part. Throws AppError (InvalidArgument, naming path) when
// it is past the cap or cannot be read.
QByteArray readPart(struct zip *archive, const QString &name, const QString &path);

// The parts of the worksheets in the workbook's order ("xl/worksheets/sheet1.xml" ...), as workbook.xml and its
// relationships name them.
QStringList sheetParts(struct zip *archive, const QString &path);

} // namespace xlsx
