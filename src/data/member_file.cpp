/*
 * Chooses, opens and switches the member file the program works on. At start-up DefDbName puts the
 * folder and name from the pointer file into the state, and openMemberDatabase then opens that
 * file into gdbMember, so it needs DefDbName's result. Later mnuOpen checks, backs up and opens
 * another file, and changes the state only after those steps and the writing of the pointer file
 * have succeeded. ChkDb looks at a file read-only; openMemberFile opens it for writing and adds
 * what it lacks.
 */
#include "data/member_file.h"

#include "platform/error_log.h"
#include "common/msgbox.h"
#include "data/daily_backup.h"
#include "data/member_schema.h"
#include "data/temp_database.h"
#include "platform/codec.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/safe_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace data {
namespace {

const QString kDefaultName = QStringLiteral("Member.mdb");

// Joined as plain text, so gsAppPath must end in a slash.
QString defaultDir(const AppState &state) { return state.gsAppPath + QStringLiteral("데이타/"); }

// Makes the folder when it is missing and turns a failed write into an AppError, the one kind of
// failure the callers catch.
void writePointerFile(const QString &path, const MemberFileName &file)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const safefile::Result written = safefile::write(path, codec::joinLines({file.dir, file.name}));
    if (!written)
        throw AppError(AppError::PermissionDenied, written.message, QStringLiteral("data"));
}

// The new file is closed at once, as only its existence is wanted here; opening it is left to
// openMemberFile. An existing file is not touched.
void ensureMemberFile(const QString &path)
{
    if (!QFileInfo::exists(path))
        createMemberFile(path)->close();
}

// The layout the chosen file must have: the open file's, or the schema's when none is open.
db::TableDef currentLayout(const AppState &state)
{
    if (state.gdbMember && state.gdbMember->isOpen())
        return state.gdbMember->tableDef(kMemberTable);
    return memberTable();
}

} // namespace

// Programs whose titles share their first three characters share one pointer file.
QString pointerFilePath(const AppState &state)
{
    return state.gsWinDir + QStringLiteral("Ravo") + state.gsTitle.left(3) + QStringLiteral(".ini");
}

// Accepts both kinds of line ending and ignores lines after the second. A file that cannot be read
// counts as missing, and so does one with a blank folder or name.
std::optional<MemberFileName> readPointerFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList lines = codec::fromAnsi(f.readAll()).split(QLatin1Char('\n'));
    for (QString &l : lines)
        l.remove(QLatin1Char('\r'));
    if (lines.size() < 2 || lines[0].trimmed().isEmpty() || lines[1].trimmed().isEmpty())
        return std::nullopt;
    return MemberFileName{paths::withSlash(lines[0].trimmed()), lines[1].trimmed()};
}

void DirNameSave(const AppState &state)
{
    try {
        // msIniFile is empty until DefDbName has run; the path is then worked out afresh.
        writePointerFile(state.msIniFile.isEmpty() ? pointerFilePath(state) : state.msIniFile,
                         MemberFileName{state.gsDbDir, state.gsDbName});
    } catch (const AppError &e) {
        LogError(QStringLiteral("Top"), QStringLiteral("DirNameSave"), e);
        throw;
    }
}

// Backslashes are turned first, so that the search for the last slash finds the folder:
// "C:\Data\Club" gives "C:/Data/" and "Club.mdb", while "Club.MDB" keeps its ending. Without a
// slash, lastIndexOf gives -1, so the folder is empty and the whole text is the name.
MemberFileName splitMemberPath(QString chosen)
{
    chosen.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!chosen.right(4).toLower().endsWith(QLatin1String(".mdb")))
        chosen += QStringLiteral(".mdb");
    const qsizetype slash = chosen.lastIndexOf(QLatin1Char('/'));
    return MemberFileName{chosen.left(slash + 1), chosen.mid(slash + 1)};
}

void DefDbName(AppState &state)
{
    // Set before anything can throw, so later writes have a path even when the rest of this
    // function fails.
    state.msIniFile = pointerFilePath(state);
    const MemberFileName fallback{defaultDir(state), kDefaultName};
    try {
        // A missing default folder is taken as a first start: folder, file and pointer file are
        // made, and the new pointer replaces one that was there.
        if (!QFileInfo(defaultDir(state)).isDir()) {
            QDir().mkpath(defaultDir(state));
            ensureMemberFile(fallback.dir + fallback.name);
            writePointerFile(state.msIniFile, fallback);
        }
        MemberFileName chosen = fallback;
        if (const auto remembered = readPointerFile(state.msIniFile)) {
            // When the remembered file is not there now, the default is used for this run but the
            // pointer file is left alone, so a file on a drive that comes back is found at the
            // next start.
            if (QFileInfo::exists(remembered->dir + remembered->name))
                chosen = *remembered;
        } else {
            writePointerFile(state.msIniFile, fallback);
        }
        // Only the default file is ever made here; a remembered one has just been seen to exist.
        if (chosen.dir == fallback.dir && chosen.name == fallback.name)
            ensureMemberFile(fallback.dir + fallback.name);
        state.gsDbDir = chosen.dir;
        state.gsDbName = chosen.name;
    } catch (const AppError &e) {
        // Logged and not passed on: the state still gets the default names, and if that file
        // cannot be opened, openMemberDatabase is where the user hears of it.
        LogError(QStringLiteral("Top"), QStringLiteral("DefDbName"), e);
        state.gsDbDir = fallback.dir;
        state.gsDbName = fallback.name;
    }
}

QString openFailureText(const AppState &state, const QString &path, const AppError &error)
{
    if (error.number == AppError::DatabaseInUse)
        return error.description + QStringLiteral("\n\n파일이 단독 모드로 잠귀어 있습니다.\n"
                                                  "네트워크사용시에는 메인컴퓨터의 폴더를 '읽고쓰기'속성으로 공유하시고\n"
                                                  "그렇지 않은 경우에는 데이타를 열어놓은 다른 프로그램을 종료하세요.");
    if (error.number == AppError::DatabaseDamaged) {
        // Looked up by file name alone, without the folder the damaged file lies in.
        const QString backup = newestBackup(state, QFileInfo(path).fileName());
        if (backup.isEmpty())
            return error.description + QStringLiteral("\n\n이 화일의 자동 백업이 '%1' 폴더에 없습니다.")
                                           .arg(QDir::toNativeSeparators(state.gsAppPath + QStringLiteral("백업")));
        return error.description
            + QStringLiteral("\n\n가장 최근의 자동 백업: %1\n이 백업을 이름 끝의 .baz를 .mdb로 바꾸어 다른 곳에 복사한 뒤 "
                             "[화일 열기]로 여세요.")
                  .arg(QDir::toNativeSeparators(backup));
    }
    return error.description;
}

std::shared_ptr<db::Database> openMemberFile(const QString &path, const db::CheckRunner &runCheck)
{
    // The open itself checks the whole file where a crash may have damaged it.
    auto opened = db::Database::open(path, db::Database::Mode::ReadWrite, runCheck);
    // A failure here makes the whole open fail, whereas ensureSortIndexes logs its own failures
    // and lets the open go on, since a missing index only costs speed.
    ensureCaptionTable(*opened);
    ensureSortIndexes(*opened);
    return opened;
}

QString notMemberFileMessage(const AppState &state)
{
    return state.gsTitle + QStringLiteral(" 데이타가 아닙니다\n[파일]메뉴-[데이타결합]메뉴를 선택해 주세요");
}

QString readOnlyNotice(const db::Database &member)
{
    if (member.writable())
        return {};
    return QStringLiteral("'%1' 회원 화일은 읽기 전용이거나 그 폴더에 쓸 수 없습니다. 이 화일에서 바꾼 내용은 저장되지 "
                          "않습니다. 저장하려면 화일과 폴더의 쓰기 권한을 확인한 뒤 다시 열어 주십시오.")
        .arg(QDir::toNativeSeparators(member.path()));
}

QString openMemberDatabase(AppState &state)
{
    // Kept as a variable because the catch below names the file being tried, which may by then be
    // the default one.
    QString path = memberFilePath(state);
    QStringList notices;
    try {
        // The file the pointer file names is checked as 화일 열기 checks a chosen one; the default file is the
        // program's own and opened as it is.
        const MemberFileName fallback{defaultDir(state), kDefaultName};
        // The path is compared first, so the default file is never put through ChkDb.
        if (path != fallback.dir + fallback.name && !ChkDb(path, memberTable(), state.runFileCheck)) {
            LogLine(QStringLiteral("Top"), QStringLiteral("Form_Load"),
                    QStringLiteral("'%1' 파일은 회원 화일의 구성이 아니어서 열지 않았습니다.").arg(path));
            notices << notMemberFileMessage(state);
            path = fallback.dir + fallback.name;
            ensureMemberFile(path);
            // Only the state moves to the default file. The pointer file is not written, so the
            // next start tries the other file again.
            state.gsDbDir = fallback.dir;
            state.gsDbName = fallback.name;
        }
        state.gdbMember = openMemberFile(path, state.runFileCheck);
    } catch (const AppError &e) {
        throw e.retold(openFailureText(state, path, e));
    }
    // Both notices can apply in one start: the chosen file was refused and the default one cannot
    // be written. They are joined with a blank line between.
    if (const QString readOnly = readOnlyNotice(*state.gdbMember); !readOnly.isEmpty())
        notices << readOnly;
    return notices.join(QStringLiteral("\n\n"));
}

// Opens read-only, so a file that is refused has not been given the caption table or indexes that
// openMemberFile adds.
bool ChkDb(const QString &path, const db::TableDef &layoutOf, const db::CheckRunner &runCheck)
{
    auto candidate = db::Database::open(path, db::Database::Mode::ReadOnly, runCheck);
    if (!candidate->hasTable(kMemberTable))
        return false;
    const db::TableDef def = candidate->tableDef(kMemberTable);
    // The test for zero fields also protects the call of back() below, which needs a list that is
    // not empty.
    if (def.fieldCount() != layoutOf.fieldCount() || def.fieldCount() == 0)
        return false;
    const db::FieldType last = def.fields.back().type;
    return last == db::FieldType::Long || last == db::FieldType::AutoNumber;
}

SwitchOutcome mnuOpen(AppState &state, int index, const QString &chosenPath, const SwitchHooks &hooks)
{
    if (chosenPath.isEmpty())
        return SwitchOutcome::Cancelled;
    // Any index other than 1 means open.
    const bool creating = index == 1;
    // Declared outside the try because its failure is shown only after the switch has succeeded.
    BackupOutcome backup;
    try {
        const MemberFileName target = splitMemberPath(chosenPath);
        const QString path = target.dir + target.name;
        // Set before the checks, so the catch below can name the file; path itself is gone by
        // then.
        state.gsFilePath = path;
        if (creating) {
            if (QFileInfo::exists(path)) {
                MsgBox(QStringLiteral("기존의 화일이 존재하므로 새로 작성할 수 없습니다\n다른이름으로 만들어 주세요"),
                       vbInformation, state.gsTitle);
                return SwitchOutcome::AlreadyExists;
            }
            // Closed here and opened again below, so that a new file and an existing one go
            // through the same open.
            createMemberFile(path)->close();
            if (hooks.clearScreen)
                hooks.clearScreen();
        } else {
            if (!QFileInfo::exists(path)) {
                createMemberFile(path)->close();
                if (hooks.clearScreen)
                    hooks.clearScreen();
            }
            // A file left unclosed is checked here, by the first open of it.
            if (!ChkDb(path, currentLayout(state), state.runFileCheck)) {
                MsgBox(notMemberFileMessage(state), vbInformation, state.gsTitle);
                return SwitchOutcome::NotMemberFile;
            }
            // Must come before openMemberFile: that may write to the file, and BackupDB skips a
            // file written today. A file made just above is skipped for the same reason.
            backup = BackupDB(state, path);
        }
        // Everything that can fail happens before the program lets go of its current file.
        auto opened = openMemberFile(path, state.runFileCheck);
        // Written while the state still names the old file. If this throws, the newly opened
        // database is released and the program stays where it was.
        writePointerFile(state.msIniFile.isEmpty() ? pointerFilePath(state) : state.msIniFile, target);
        state.gdbMember = std::move(opened);
        state.gsDbDir = target.dir;
        state.gsDbName = target.name;
    } catch (const AppError &e) {
        LogError(QStringLiteral("Top"), QStringLiteral("mnuOpen_Click"), e);
        MsgBox(openFailureText(state, state.gsFilePath, e), vbInformation, state.gsTitle);
        return SwitchOutcome::Failed;
    }
    // A backup that failed is told once the file is open (a file that did not open has said why).
    if (backup.failed())
        MsgBox(backup.failure, vbInformation, state.gsTitle);
    // So is a file whose changes cannot be saved, before the user makes any.
    if (const QString readOnly = readOnlyNotice(*state.gdbMember); !readOnly.isEmpty())
        MsgBox(readOnly, vbInformation, state.gsTitle);
    // The switch has happened; what follows only brings the screen up to date with it.
    try {
        gsTableDefX_Select(state);
        if (hooks.clearScreen)
            hooks.clearScreen();
        if (hooks.afterSwitch)
            hooks.afterSwitch();
    } catch (const AppError &e) {
        // A failure at this point is shown, but the outcome stays Switched, since the state and
        // the pointer file already name the new file.
        LogError(QStringLiteral("Top"), QStringLiteral("mnuOpen_Click"), e);
        MsgBox(e.description, vbInformation, state.gsTitle);
    }
    return SwitchOutcome::Switched;
}

} // namespace data
