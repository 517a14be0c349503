#pragma once
// Writing members out in an export's column order: to an .xlsx workbook (the members chosen in the main list,
// straight from the member file, in the list's sort order) and to a CSV file (the print table the main screen
// filled for the export). Both put the headings first and one row per member after them.
#include "transfer/export_columns.h"

#include <QString>
#include <functional>

namespace db { class Database; }

namespace transfer {

// The longest text a workbook cell takes here; longer texts are cut (Excel holds 32767 characters).
inline constexpr int kMaxCellText = 32000;

struct ExportOutcome {
    bool written = false;
    int rows = 0;            // members written
    QString path;            // the file written
    QString message;         // what went wrong, in Korean (empty when written)
    int lost = 0;            // CSV: characters the code page lacks, written as "?"
    QString firstLost;       // CSV: the name (성명) of the first member written with such a character
};

// "Select <columns> from <table> <sort>": a column without a field selects '' (an empty text).
QString exportStatement(const QList<ExportColumn> &columns, const QString &table, const QString &sort);

// A cell's text in a workbook: carriage returns removed (a CR LF break becomes a line feed), cut to kMaxCellText.
QString workbookText(const QString &text);

// The members whose keys are given, read from the member table of `member` with the sort clause (as the main list
// sorts them), written to a new workbook at path: headings in bold in row 1, text and memo columns formatted as
// text, numbers as numbers, Null as an empty cell. `progress(done, total)` runs every few hundred rows. The file is
// written whole or not at all.
ExportOutcome exportToWorkbook(db::Database &member, const QList<qint64> &keys, const QList<ExportColumn> &columns,
                               const QString &sort, const QString &path,
                               const std::function<void(int, int)> &progress = {});

// One CSV field: as it is, or in double quotes (quotes doubled) when it holds a comma, a quote or a line break.
QString csvField(const QString &text);

// Every row of `table` in `source` (the print table), sorted by `sort` (its 회원명부 references rewritten to the
// table), written as CSV in code page 949 with CR LF line ends: the headings line, then one line per row. Null
// values are empty. Replaces the file at path whole or not at all. Characters the code page lacks become "?":
// the outcome counts them and names the first member who had one (the table's 성명).
ExportOutcome exportToCsv(db::Database &source, const QString &table, const QList<ExportColumn> &columns,
                          const QString &sort, const QString &path);

// What the window says after a CSV export that wrote "?" for characters: empty when there were none.
QString csvLostNote(const ExportOutcome &outcome);

} // namespace transfer
