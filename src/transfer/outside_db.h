#pragma once
// Opening an outside database for import from the main screen's menu "데이타 결합(외부)": the twenty kinds, the
// file choice, the working copy in Temp/, the table choice of an Access file, and the hand-over to the import
// windows. The windows themselves and the file dialog are seams the program binds.
#include "platform/import_source.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct AppState;

namespace transfer {

inline constexpr int kDbTypeCount = 20;

struct DbType {
    QString caption;            // the menu entry
    QString filter;             // the file dialog's filter
    importsrc::SourceKind kind;
    int extensionLength;        // characters the table name drops from the file title
};
// Entries 0..19 of the menu; 13 repeats 12 ("FoxPro 3.0").
const DbType &dbType(int index);
bool isSheetKind(int index);

// The working copy of a chosen file: <program folder>Temp/<file title>, replacing an earlier copy of that name,
// writable for its owner. A dBASE or Paradox file's memo file (.dbt, .fpt, .mb) beside it is copied with it, so the
// memos come along. Returns the copy's path; throws AppError (Korean, naming the file) when it cannot be made.
QString copyToTemp(const QString &programFolder, const QString &chosenPath);

// The list the table question shows: "<n> : <name>" and CR LF per table.
QString tableListText(const QStringList &tables);
// TableNameList: the table of an Access file to import. One table is taken without a question; otherwise the
// user types its number (InputBox "테이블 선택"); an answer outside 1..count gives "".
QString TableNameList(const QStringList &tables);
// The table of a one-table kind: the one named after the file title without its extension, else the only one.
// Throws AppError when the file holds no such table.
QString fileTable(const importsrc::Source &source, const QString &fileTitle, int extensionLength);

class OutsideDbOpener {
public:
    explicit OutsideDbOpener(AppState &state) : state_(state) {}

    // The file dialog: (title, filter, first folder) -> the chosen path, "" when cancelled.
    std::function<QString(const QString &title, const QString &filter, const QString &folder)> chooseFile;
    // The table import window over the chosen table, shown modally. A window that asks for the table to be read in
    // another code page (rereadAs) before it closes is shown again over that reading.
    std::function<void(importsrc::Source &source, const QString &table)> showDbfWindow;
    // The sheet import window over the chosen workbook, shown modally.
    std::function<void(const QString &workbookPath)> showExcelWindow;
    // The main list reloaded from its first member without search conditions (cmdFirst_Click).
    std::function<void()> reloadList;
    // The member-file choice, offered after an import made a new member file.
    std::function<void()> openMemberFile;
    // Told of every read of the chosen file (opening it, the window's rows, the import's rows): a window that
    // shows progress and can cancel. None: the reads go on unwatched.
    reader::Watch *readWatch = nullptr;

    // mnuDbtype_Click: the whole command for menu entry `index`. Every failure ends in a message of its own.
    void mnuDbtype_Click(int index);
    // Called by the table window: read the table again in `page` once the window has closed.
    void rereadAs(importsrc::TextPage page) { reread_ = page; }
    // gsCatchExcel: the sheet import of folder + fileTitle, then the reload and the file switch. Errors pass on.
    void gsCatchExcel(const QString &folder, const QString &fileTitle);

private:
    void afterImportWindow();
    AppState &state_;
    std::optional<importsrc::TextPage> reread_;
};

} // namespace transfer
