#pragma once
// An .xls as its sheet shows it. FreeXL gives an .xls's stored values only: a zip 06169 under the format 00000
// comes as 6169, a mobile under 000-0000-0000 as 1012345678, a formula and TRUE as nothing. So where LibreOffice
// is installed, a copy of the .xls is converted to an .xlsx (its number formats and formula results kept) and that
// is read as any .xlsx is; where it is not, or it cannot convert the file, FreeXL's values are read as before and
// the caller is given a warning to show.
#include "platform/office_program.h"
#include "platform/spreadsheet_reader.h"

namespace sheet {

// A sheet and what the user is to be told about how it was read (empty: nothing).
struct ShownSheet {
    Sheet sheet;
    QString warning;
};

// readSheet, with the warning. The conversion runs here, in the program, not in the reader process: LibreOffice
// is a process of its own with its own deadline, and the reader's limits are sized for one library's read. A
// file's conversion is kept (by path, size and modification time) while the program runs, so the preview and the
// import of one file start LibreOffice once. `office` finds and runs LibreOffice.
ShownSheet readShownSheet(const QString &path, int index = 0, int maxRows = -1, const reader::Control &control = {},
                          const office::Program &office = office::Program::system());

// The read of the workbook by the reader process as its file stands: an .xls with FreeXL's stored values.
Sheet readStoredSheet(const QString &path, int index = 0, int maxRows = -1, const reader::Control &control = {});

// The warning of an .xls read with FreeXL's values: LibreOffice missing, or unable to convert the file.
QString xlsValuesOnlyWarning(bool officeMissing);

} // namespace sheet
