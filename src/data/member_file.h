#pragma once
// Which member file is open, and switching to another one (open an existing file, create a new one).
//
// The switch is all or nothing: the new file is checked, opened and prepared, the pointer file is written, and
// only then do gdbMember, gsDbDir and gsDbName change. On any failure the program stays on the file it had and the
// pointer file keeps naming it.
#include "common/app_state.h"
#include "platform/app_error.h"
#include "platform/db/file_check.h"
#include "platform/db/table_def.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace db { class Database; }

namespace data {

// <settings folder>Ravo<first three characters of the program title>.ini
QString pointerFilePath(const AppState &state);

struct MemberFileName {
    QString dir;    // ending in "/"
    QString name;
};
// The two lines of the pointer file (code page 949): folder, file name. Nothing when missing or incomplete.
std::optional<MemberFileName> readPointerFile(const QString &path);
// Writes the pointer file from gsDbDir and gsDbName (replacing it in one step); throws AppError on failure.
void DirNameSave(const AppState &state);

// A chosen path with ".mdb" appended when it does not end in it (ignoring case), split into folder and name.
MemberFileName splitMemberPath(QString chosen);

// Start-up: computes msIniFile and sets gsDbDir/gsDbName from the pointer file, falling back to
// <program folder>데이타/Member.mdb (made from the schema when missing); writes the pointer file when missing.
void DefDbName(AppState &state);

// Opens a member file read-write (the database layer checks that it reads whole after a crash, through runCheck when
// given), and adds 항목이름 and the sort indexes when it lacks them. AppError DatabaseDamaged for a file that does not
// read whole; otherwise the database layer's refusals (busy, damaged, not ours).
std::shared_ptr<db::Database> openMemberFile(const QString &path, const db::CheckRunner &runCheck = {});
// What the user is told about a member file that did not open: the failure's description, with the locked
// message for a busy file and the newest daily backup for a damaged one.
QString openFailureText(const AppState &state, const QString &path, const AppError &error);
// The start-up open: gsDbDir + gsDbName into gdbMember (openMemberFile, a check through runFileCheck), after the
// layout check that 화일 열기 applies (ChkDb against the schema's layout). A file of another layout is not opened:
// the program opens <program folder>데이타/Member.mdb instead (made from the schema when missing, as DefDbName does
// for a missing file; the pointer file keeps naming the other file) and returns the message that says why. Returns
// also the notice of a member file that cannot be written (readOnlyNotice); "" when all is well. Throws AppError
// whose description is openFailureText's when no file could be opened.
QString openMemberDatabase(AppState &state);

// The notice shown once when a member file that cannot be written has been opened (read-only file, file system or
// folder): changes cannot be saved. Empty for a file that can be written.
QString readOnlyNotice(const db::Database &member);

// What 화일 열기 says of a file that is not a member file of this layout.
QString notMemberFileMessage(const AppState &state);

// True when the file at path is a member file of the layout of `layoutOf` (same number of 회원명부 fields and a
// long integer last); throws AppError when the file is not one of ours or cannot be opened at all. A check after a
// crash runs through runCheck when given.
bool ChkDb(const QString &path, const db::TableDef &layoutOf, const db::CheckRunner &runCheck = {});

enum class SwitchOutcome {
    Switched,
    Cancelled,       // no path chosen
    NotMemberFile,   // a database of ours but not of this layout; the message was shown
    AlreadyExists,   // create over an existing name; the message was shown
    Failed,          // an error; logged and shown
};

// What the window does once the switch has happened (clear the screen, reload the list, captions).
struct SwitchHooks {
    std::function<void()> clearScreen;   // txtClear
    std::function<void()> afterSwitch;   // cmdFirst, DefCaption, DefLabel
};

// mnuOpen_Click: index 0 opens the chosen file (made from the schema when it does not exist), index 1 creates it.
// chosenPath is the dialog's answer (empty: cancelled). Messages go through MsgBox; a check after a crash runs
// through runFileCheck.
SwitchOutcome mnuOpen(AppState &state, int index, const QString &chosenPath, const SwitchHooks &hooks = {});

// The open member file's full path.
inline QString memberFilePath(const AppState &state) { return state.gsDbDir + state.gsDbName; }

} // namespace data
