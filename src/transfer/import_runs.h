#pragma once
// The runs that add the rows of an outside table or of a sheet to a member file as new members, through the
// mapping the user chose. Each run is one transaction: every row becomes a member or, when one row fails, none
// does and the outcome names that row and why. Imports make no duplicate check: every row is a new member.
#include "transfer/field_mapping.h"
#include "transfer/import_rules.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

struct AppState;
namespace db { class Database; }
namespace importsrc { class Source; }
namespace sheet { struct Sheet; }

namespace transfer {

// What the main screen sets for imports.
struct ImportSettings {
    std::array<bool, 34> dateFields{};   // positions marked "날짜 입력되는 필드"
    bool autoCode = false;               // 고유번호 자동증가
    QString codePrefix;                  // xTxtCount
    QString codeDigits;                  // xTxtCount0
    QDate entryDate;                     // the working date: 일자 of sheet rows that leave it empty
};

// What the user settled for a sheet run before it writes anything.
struct ImportOptions {
    bool skipFirstRow = false;   // the first data row holds headings (asked with headingQuestion()) and is left out
};

struct ImportOutcome {
    enum Kind {
        Done,           // the rows were added (possibly none: the source had no data rows)
        NothingChosen,  // no column was given a field; nothing written
        Cancelled,      // the target-file question was cancelled; nothing written
        Failed,         // a row or the target failed; nothing written
    };
    Kind kind = Done;
    int added = 0;
    int failedRow = 0;       // 1-based: the source's row, a sheet's row number; 0 when no row is to blame
    QString reason;
    QList<CutValue> cuts;    // every text cut to its field, and address text no field could hold, with its row
    int cut() const { return int(cuts.size()); }
    QString cutList;         // the cuts a line each, for the user to save (empty when none)
    QString message;         // what the window shows
    QString targetPath;      // the member file the rows went to (empty when none)
};

// The text a run shows when no column was chosen.
QString nothingChosenMessage();

// The outside-table merge over the target's 회원명부 (the caller's open connection): every row of the table, the
// first 72 columns at most. Rows are added as they are read; a source that turns out damaged part way fails the
// run like a refused row.
ImportOutcome mergeOutsideTable(db::Database &target, importsrc::Source &source, const QString &table,
                                const FieldMapping &mapping, const ImportSettings &settings);

// The sheet import over the target: each data row's cells by column, line breaks made blanks except for the
// memos, then the group, the member code, the delivery place, the defaults and the entry date.
ImportOutcome importSheetRows(db::Database &target, const sheet::Sheet &sheet, int rowLimit,
                              const FieldMapping &mapping, const ImportSettings &settings,
                              const ImportOptions &options = {});

// The rows a sheet run adds: sheetDataRows within rowLimit, less the first when it is skipped.
QList<int> importedSheetRows(const sheet::Sheet &sheet, int rowLimit, const ImportOptions &options);

// The new member file proposed for a workbook: the file title less its extension (".xls" and ".xlsx" alike), then
// ".mdb", or a number 1..1000 before it when that name is taken in dbDir. Empty when every name is taken.
QString proposedMemberFileName(const QString &dbDir, const QString &workbookTitle);
// Excel/중복자료<name without .mdb>.txt under the program folder.
QString duplicatesListPath(const QString &programFolder, const QString &memberFileName);

// Where the full list of an import's cuts is saved when the user asks: Excel/잘린값목록.txt under the program
// folder; and the question that offers it.
QString cutListPath(const QString &programFolder);
QString cutListQuestion(int cuts);

// The question of where the rows go: (new file name, open file name) -> "0" the open file, "1" the new one, ""
// cancelled. The program binds it to frmAddOk.
using TargetQuestion = std::function<QString(const QString &newFileName, const QString &openFileName)>;

// The sheet window's import button: asks the question, makes the new member file from the schema when the
// answer is "1", runs the import into the chosen file and writes the duplicates-list file. gsRet keeps the answer
// for the opener.
ImportOutcome runSheetImport(AppState &state, const sheet::Sheet &sheet, int rowLimit, const FieldMapping &mapping,
                             const ImportSettings &settings, const QString &workbookTitle,
                             const TargetQuestion &askTarget, const ImportOptions &options = {});

// The table window's merge button: the rows go into the open member file; gsRet is "0".
ImportOutcome runOutsideMerge(AppState &state, importsrc::Source &source, const QString &table,
                              const FieldMapping &mapping, const ImportSettings &settings);

} // namespace transfer
