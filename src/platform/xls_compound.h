#pragma once
// A check of an .xls before FreeXL opens it. FreeXL believes the sizes a file gives: a damaged compound file (the
// sector tables an .xls is kept in) made it take 24 GB while opening, and a sheet size far beyond what the file
// holds makes it take a cell array of that size. So the workbook stream is read here first, by a small
// compound-file reader of our own that bounds every sector number, chain and size by the file's size, and the
// sizes its sheets claim are held against the file.
#include <QString>

namespace sheet {

// Why the .xls at path must not be handed to FreeXL, as a Korean message without the file's name; empty when it is
// sound.
QString xlsSizeProblem(const QString &path);

} // namespace sheet
