#pragma once
// The .xlsx side of the spreadsheet reader: one worksheet streamed out of its zip, every cell type the format
// has. Anything cut short or pointing at what is not there is a damaged file, never a sheet read in part.
#include "platform/spreadsheet_reader.h"

namespace sheet {

// The sheet at index of the .xlsx at path, its first maxRows rows (all when negative); throws AppError. A drain
// takes the cells every few thousand as they are read.
Sheet readXlsx(const QString &path, int index, int maxRows, const CellDrain &drain = {});

// The text with the format's _xHHHH_ escapes made the characters they stand for ("_x000D_" a carriage return,
// "_x005F_" an underscore, so "_x005F_x0001_" stays the text "_x0001_").
QString decodeEscapes(const QString &text);

} // namespace sheet
