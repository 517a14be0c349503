/*
 * Runs whole-file commands on the member data: copying the data folders out, saving selected
 * members into another file, rewriting area codes and filling Null fields. The three database
 * commands take the busy guard, check that the member file is open, do the work, and turn an
 * AppError into a Failed result with zero counts. The two that edit the open file do so inside one
 * transaction, committed after the last member. The block save instead protects a newly made
 * target by building it under a temporary name. Small text functions work out each new phone
 * number or class code before the loops write it.
 */
#include "data/batch_commands.h"

#include "common/busy_guard.h"
#include "platform/error_log.h"
#include "common/msgbox.h"
#include "common/text_helpers.h"
#include "data/daily_backup.h"
#include "data/member_copy.h"
#include "data/member_file.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "platform/db/lock_file.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace data {
namespace {

// Throws rather than returning a flag, so it has to be called inside the command's try block,
// where the catch logs and words the failure.
void requireMemberFile(const AppState &state)
{
    if (!state.gdbMember || !state.gdbMember->isOpen())
        throw AppError(AppError::DatabaseError, QStringLiteral("회원 데이타 파일이 열려 있지 않습니다."),
                       QStringLiteral("data"));
}

// Logs the failure and gives what the user is told of it.
QString loggedFailure(const QString &procedure, const AppError &e, const QString &what)
{
    // The log gets the whole error; the user gets the command's own sentence with the error's
    // description on the next line.
    LogError(QStringLiteral("Top"), procedure, e);
    return what + QStringLiteral("\n") + e.description;
}

void fail(const AppState &state, const QString &procedure, const AppError &e, const QString &what)
{
    MsgBox(loggedFailure(procedure, e, what), vbInformation, state.gsTitle);
}

// A new file built under a temporary name in the chosen file's folder. complete() renames it to the chosen name:
// that rename is the commit point, so the name never holds a partial file. Left without complete() (a failure,
// a refusal), the temporary file is removed.
struct FileBuiltAside {
    QString path;
    // The suffix is added to the full chosen path, so both names lie in one folder and complete()
    // is a plain rename. For "x.mdb" in process 1234 the name is "x.mdb.new-1234".
    QString building;
    bool completed = false;
    explicit FileBuiltAside(const QString &chosen)
        : path(chosen), building(chosen + QStringLiteral(".new-%1").arg(QCoreApplication::applicationPid()))
    {
        // A leftover from an earlier run under the same process number would otherwise be taken
        // for the new file.
        removeBuilding();
    }
    ~FileBuiltAside()
    {
        if (!completed)
            removeBuilding();
    }
    void complete()
    {
        // rename never replaces: a file that appeared under the name meanwhile is left alone.
        if (!QFile::rename(building, path))
            throw AppError(AppError::PermissionDenied,
                           QStringLiteral("'%1' 파일을 만들 수 없습니다.").arg(QFileInfo(path).fileName()),
                           QStringLiteral("data"));
        // Set only after the rename has succeeded; a throw above leaves it false, and the
        // destructor then removes the temporary file.
        completed = true;
    }
    void removeBuilding() const
    {
        // The lock file beside the database goes too. A file that does not exist is no error here,
        // since the results are ignored.
        QFile::remove(building);
        QFile::remove(db::lockPathFor(building));
    }
};

// Reads the number a text begins with: "12기" gives 12, and a text without a leading digit gives 0.
// Capping it at 15 digits keeps the conversion within qint64, which would otherwise yield 0 on
// overflow.
qint64 leadingNumber(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    // isDigit() also accepts digits of other scripts, so the code point is limited to ASCII as
    // well.
    while (i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128)
        ++i;
    return t.left(i).left(15).toLongLong();
}

} // namespace

// ------------------------------------------------------------------------------------------------ folder backup

CommandOutcome mnuBackup(AppState &state, const QString &target)
{
    if (target.trimmed().isEmpty())
        return CommandOutcome::Cancelled;
    const QString to = paths::withSlash(target);
    // The copy replaces the target's 옵션 and 지로: a target that is the program folder (or one of the folders
    // being copied) would lose the very files it is to keep.
    const QString canonicalTarget = paths::withSlash(QFileInfo(to).absoluteFilePath());
    // Both sides are made absolute and given a closing slash, so that a folder whose name merely
    // begins like the program folder's does not match.
    const QString program = paths::withSlash(QFileInfo(state.gsAppPath).absoluteFilePath());
    bool inside = canonicalTarget == program;
    for (const QString &folder : {QStringLiteral("옵션/"), QStringLiteral("데이타/"), QStringLiteral("지로/")})
        inside = inside || canonicalTarget.startsWith(program + folder);
    // This refusal must stay ahead of the preparation below, which already deletes folders in the
    // target.
    if (inside) {
        MsgBox(QStringLiteral("프로그램 폴더에는 백업할 수 없습니다.\n다른 폴더(이동식 디스크 등)를 선택해 주세요"), vbInformation,
               state.gsTitle);
        return CommandOutcome::Refused;
    }
    // Preparing the target: earlier copies of 옵션 and 지로 are replaced, 데이타 is added to.
    for (const QString &folder : {QStringLiteral("옵션"), QStringLiteral("지로")}) {
        QDir(to + folder).removeRecursively();
        QDir().mkpath(to + folder);
    }
    QDir().mkpath(to + QStringLiteral("데이타"));
    try {
        // The last argument false keeps the .mdb names, so the copy can be put back as it is. A
        // source folder that does not exist is passed over quietly, leaving the empty folder made
        // above.
        for (const QString &folder : {QStringLiteral("옵션"), QStringLiteral("데이타"), QStringLiteral("지로")})
            copyDataFolder(state.gsAppPath + folder, to + folder, false);
    } catch (const AppError &e) {
        LogError(QStringLiteral("Top"), QStringLiteral("mnuBackup_Click"), e);
        MsgBox(e.description, vbInformation, state.gsTitle);
        return CommandOutcome::Failed;
    }
    MsgBox(QStringLiteral("데이타 복사가 성공적으로 이루어 졌습니다"), vbOKOnly, state.gsTitle);
    return CommandOutcome::Done;
}

// ------------------------------------------------------------------------------------------------ block save

BlockSaveResult mnuBlockSave(AppState &state, const QString &chosenPath, const QList<qint64> &selected,
                             const Progress &progress)
{
    BlockSaveResult result;
    // The result starts as Cancelled, so an empty path needs no further setting.
    if (chosenPath.isEmpty())
        return result;
    const MemberFileName name = splitMemberPath(chosenPath);
    const QString path = name.dir + name.name;
    // Stored before the checks, so a refused or failed run also leaves the chosen path in the
    // state.
    state.gsFilePath = path;
    result.target = path;
    // The open file cannot be its own target: the members would be copied into the table they are
    // being read from.
    if (path == memberFilePath(state)) {
        MsgBox(QStringLiteral("현재 열려진 데이타베이스(") + state.gsDbName
                   + QStringLiteral(")에는 블럭복사를 할 수\n없습니다. 새화일 만들기를 하시거나, 다른 데이타베이스를 선택해 주세요"),
               vbInformation, state.gsTitle);
        result.outcome = CommandOutcome::Refused;
        return result;
    }
    BusyGuard busy(state);
    try {
        requireMemberFile(state);
        db::Database &source = *state.gdbMember;
        // Declared inside the try block so that a refusal or an exception destroys it and removes
        // the temporary file before the catch shows its message. It stays empty when the target
        // already exists, and that file is then written directly.
        std::optional<FileBuiltAside> fresh;
        if (!QFileInfo::exists(path)) {
            fresh.emplace(path);
            // Closed at once because the check and the copy below open the file again by its path.
            createMemberFile(fresh->building)->close();
        }
        const QString work = fresh ? fresh->building : path;
        // The target is compared with the member table of the open file. A newly made file goes
        // through the same check as an existing one.
        if (!ChkDb(work, source.tableDef(kMemberTable), state.runFileCheck)) {
            MsgBox(state.gsTitle + QStringLiteral(" 데이타가 아닙니다\n블럭 저장은 같은 형식의 회원 파일에만 할 수 있습니다"),
                   vbInformation, state.gsTitle);
            result.outcome = CommandOutcome::Refused;
            return result;
        }
        // Once this returns, a new file is complete and may take its real name. If that rename
        // throws, the counts set here are discarded by the catch.
        const MemberCopy copied = copyMembers(source, work, selected, progress);
        result.members = copied.members;
        result.dues = copied.dues;
        if (fresh)
            fresh->complete();
    } catch (const AppError &e) {
        fail(state, QStringLiteral("mnuBlockSave_Click"), e, QStringLiteral("블럭 저장을 하지 못했습니다. 아무것도 저장되지 않았습니다."));
        // Replaces the whole result, so no count from a partly finished run reaches the caller;
        // the path is kept.
        result = BlockSaveResult{CommandOutcome::Failed, 0, 0, path};
        return result;
    }
    result.outcome = CommandOutcome::Done;
    // The file name is filled in last, so a "%1" inside it cannot be mistaken for a placeholder of
    // the counts.
    MsgBox(QStringLiteral("%1명의 회원(회비 %2건)을 %3에 저장했습니다").arg(result.members).arg(result.dues).arg(name.name),
           vbInformation, state.gsTitle);
    return result;
}

// ------------------------------------------------------------------------------------------------ area codes

namespace {

// The eight provinces by the first two characters of an address and their three-digit code.
struct Province {
    QString name;
    QString code;
};

const QList<Province> &provinces()
{
    // Built on the first call and shared afterwards, which is why a reference can be returned.
    static const QList<Province> table = {
        {QStringLiteral("경기"), QStringLiteral("031")}, {QStringLiteral("강원"), QStringLiteral("033")},
        {QStringLiteral("충남"), QStringLiteral("041")}, {QStringLiteral("충북"), QStringLiteral("043")},
        {QStringLiteral("경남"), QStringLiteral("055")}, {QStringLiteral("경북"), QStringLiteral("054")},
        {QStringLiteral("전남"), QStringLiteral("061")}, {QStringLiteral("전북"), QStringLiteral("063")},
    };
    return table;
}

// Heads that are not area codes at all, so no province's code may replace them: 050x personal numbers, 01x
// mobiles, 070 internet telephones, 080 free numbers and 00x international prefixes. Rewriting one of them
// would turn the number into another subscriber's.
bool isNonGeographicHead(const QString &digits)
{
    // Compared as beginnings, so "01" covers 010 and 011 alike, and "050" covers 0505 but not 055.
    for (const char *prefix : {"050", "01", "070", "080", "00"})
        if (digits.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

} // namespace

// The first two characters must equal a table name exactly. "경기도 수원시" gives "031", whereas "경상남도"
// begins with "경상", matches nothing and gives an empty code, which callers take as "leave the
// numbers alone".
QString provinceAreaCode(const QString &address)
{
    const QString head = address.left(2);
    for (const Province &p : provinces())
        if (head == p.name)
            return p.code;
    return {};
}

// With code "031", "0342-111-2222" is cut at index 4, its head "0342" passes the tests, and the
// result is "031-111-2222". A second run finds the head "031", which is too short, and changes
// nothing, so repeating the command is harmless to such numbers.
QString upgradeAreaCode(const QString &number, const QString &code)
{
    if (code.isEmpty() || number.isEmpty() || (number.at(0) != QLatin1Char('(') && number.at(0) != QLatin1Char('0')))
        return number;
    qsizetype cut = -1;
    for (qsizetype i = 0; i < number.size(); ++i)
        if (number.at(i) == QLatin1Char('-') || number.at(i) == QLatin1Char(')')) {
            // Only the first separator counts: in "(0343)56-7890" the cut is at the parenthesis
            // and the later hyphen stays in the local part.
            cut = i;
            break;
        }
    if (cut < 0)
        return number;   // no separator: the digits cannot be split safely
    // The head counts its opening parenthesis: "(031" has four characters and is rewritten as "031", while a
    // current code written bare (031, 02) or "(02" is shorter and stays as written.
    const QString head = number.left(cut);
    if (head.size() < 4)
        return number;
    const QString digits = head.startsWith(QLatin1Char('(')) ? head.mid(1) : head;
    // A head that is not all digits holds part of the local number ("0331 555"), which the code must not swallow.
    if (digits.isEmpty() || !isAsciiDigits(digits) || isNonGeographicHead(digits))
        return number;
    // The old separator is dropped and a hyphen put in its place, so "(0343)56-7890" becomes
    // "031-56-7890".
    return code + QLatin1Char('-') + number.mid(cut + 1);
}

AreaCodeResult changeAreaCodes(AppState &state, const QList<qint64> &listKeys, const Progress &progress)
{
    AreaCodeResult result;
    BusyGuard busy(state);
    struct Group {
        QString address;
        QStringList phones;
    };
    // Ties each address to the phones that belong to it: 전화1 and 전화3 follow 주소11, 전화2 follows
    // 주소21. A member can therefore have numbers rewritten under two different provinces.
    const QList<Group> groups = {{QStringLiteral("주소11"), {QStringLiteral("전화1"), QStringLiteral("전화3")}},
                                 {QStringLiteral("주소21"), {QStringLiteral("전화2")}}};
    try {
        requireMemberFile(state);
        db::Database &m = *state.gdbMember;
        db::Transaction t(m);
        // Progress is reported at 0, 100, 200 and so on, so the callback does not get a closing
        // call with the full count.
        for (int k = 0; k < listKeys.size(); ++k) {
            if (progress && k % 100 == 0)
                progress(k, int(listKeys.size()));
            const db::Recordset rs = m.query(
                QStringLiteral("select 주소11, 주소21, 전화1, 전화2, 전화3 from [회원명부] where codeman = ?"), {listKeys[k]});
            // A key whose member no longer exists is skipped and not counted as visited.
            if (rs.recordCount() == 0)
                continue;
            ++result.members;
            for (const Group &g : groups) {
                const QString code = provinceAreaCode(rs.text(g.address));
                if (code.isEmpty())
                    continue;
                for (const QString &field : g.phones) {
                    const QString before = rs.text(field);
                    const QString after = upgradeAreaCode(before, code);
                    // Unchanged numbers cause no write and do not count, so result.numbers holds
                    // real changes only.
                    if (after == before)
                        continue;
                    // A column name cannot be bound as a parameter, so it is quoted into the text;
                    // the values are bound.
                    m.execute(QStringLiteral("update [회원명부] set %1 = ? where codeman = ?").arg(db::quoteId(field)),
                              {after, listKeys[k]});
                    ++result.numbers;
                }
            }
        }
        // Everything above takes effect here together. An exception earlier leaves the block
        // without a commit, which is what lets the message say that nothing changed.
        t.commit();
    } catch (const AppError &e) {
        LogError(QStringLiteral("Top"), QStringLiteral("mnuTelChange_Click"), e);
        return AreaCodeResult{CommandOutcome::Failed, 0, 0,
                              QStringLiteral("지역번호를 바꾸지 못했습니다. 아무것도 바뀌지 않았습니다.\n") + e.description};
    }
    return result;
}

void tellAreaCodes(const AppState &state, const AreaCodeResult &result)
{
    if (result.outcome == CommandOutcome::Failed)
        MsgBox(result.message, vbInformation, state.gsTitle);
}

AreaCodeResult mnuTelChange(AppState &state, const QList<qint64> &listKeys, const Progress &progress)
{
    // The busy guard lives inside changeAreaCodes, so it has ended by the time the message box
    // opens.
    const AreaCodeResult result = changeAreaCodes(state, listKeys, progress);
    tellAreaCodes(state, result);
    return result;
}

// ------------------------------------------------------------------------------------------------ Null clean-up

QString classPrefix(const QString &classField)
{
    // Pads to three digits: "3" gives "003", "12기" gives "012", and a class without a leading
    // number gives "000".
    return QStringLiteral("%1").arg(leadingNumber(classField), 3, 10, QLatin1Char('0'));
}

QString classCode(const QString &prefix, qint64 serial)
{
    // Four is the least width, not a limit: prefix "012" with serial 7 gives "0120007", with 10000
    // "01210000". mnuNull reads the serial back from the fourth character on, so both forms work.
    return prefix + QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0'));
}

QString classField(const QString &classField)
{
    // Takes at most 15 characters of what Su returns, so the number fits; a text that is no number
    // becomes "00".
    return QStringLiteral("%1").arg(Su(classField).left(15).toLongLong(), 2, 10, QLatin1Char('0'));
}

NullCleanResult mnuNull(AppState &state, const QList<qint64> &listKeys, const Progress &progress)
{
    NullCleanResult result;
    if (listKeys.isEmpty())
        return result;
    BusyGuard busy(state);
    // Decided once, before the loop, so all members of a run are treated alike.
    const bool byClass = state.rules.matches(QStringLiteral("data.classMemberCode"), state.gsUser[0]);
    try {
        requireMemberFile(state);
        db::Database &m = *state.gdbMember;
        const db::TableDef def = m.tableDef(kMemberTable);
        const int n = def.fieldCount();
        db::Transaction t(m);
        for (int k = 0; k < listKeys.size(); ++k) {
            const qint64 key = listKeys[k];
            if (progress && k % 100 == 0)
                progress(k, int(listKeys.size()));
            auto row = m.seek(kMemberTable, QStringLiteral("codeman"), {key});
            if (!row)
                continue;
            ++result.members;
            // Dates that are already empty are left out by the last condition, so the returned row
            // count is the number of dates really cleared.
            result.duesDates += m.execute(QStringLiteral("update [금액] set 납입날짜 = '' where 회원번호 = ? and 납입여부 = 0 "
                                                         "and 납입날짜 <> ''"),
                                          {key});
            QStringList sets;
            QVariantList values;
            // The last field of the table definition is left out, so a Null there stays.
            for (int i = 0; i < n - 1; ++i) {
                if (!row->at(i).isNull())
                    continue;
                const db::FieldType type = def.field(i).type;
                // QString("") is empty but not null; a default QString would be a null string, the
                // very state being repaired. Other types get 0.
                const QVariant v = type == db::FieldType::Text || type == db::FieldType::Memo ? QVariant(QString(""))
                                                                                              : QVariant(0);
                sets << db::quoteId(def.field(i).name) + QStringLiteral(" = ?");
                // The row in memory is updated as well, so the class numbering below sees the
                // repaired values.
                values << v;
                (*row)[i] = v;
            }
            if (!sets.isEmpty()) {
                // The key is appended last because its placeholder comes after those of the set
                // list. One update covers all repaired fields of the member.
                values << key;
                m.execute(QStringLiteral("update [회원명부] set %1 where codeman = ?").arg(sets.join(QStringLiteral(", "))),
                          values);
                result.fields += int(sets.size());
            }
            // A member who already has a code keeps it: only members without one are numbered by class.
            if (byClass && row->at(member::MemberCode).toString().trimmed().isEmpty()) {
                const QString group = row->at(member::ClassYear).toString();
                const QString prefix = classPrefix(group);
                // The serial starts at the fourth character of 참고14. If "0120007" is the highest
                // code of prefix "012", the result is 8 and the new code "0120008". The query runs
                // inside the transaction, so it also sees codes given to earlier members of this
                // run.
                qint64 serial = m.scalar(QStringLiteral("select max(val(mid(참고14, 4))) + 1 from [회원명부] "
                                                        "where left(참고14, 3) = ?"),
                                         {prefix})
                                    .toLongLong();
                // A prefix without any code gives a Null maximum, which reads as 0; numbering then
                // begins at 1.
                if (serial < 1)
                    serial = 1;
                m.execute(QStringLiteral("update [회원명부] set 참고14 = ?, 그룹 = ? where codeman = ?"),
                          {classCode(prefix, serial), classField(group), key});
                ++result.codes;
            }
        }
        t.commit();
    } catch (const AppError &e) {
        // The failure is logged here but only returned as text, because the caller shows it after
        // closing its busy window.
        return NullCleanResult{CommandOutcome::Failed, 0, 0, 0, 0,
                               loggedFailure(QStringLiteral("mnuNull_Click"), e,
                                             QStringLiteral("Null 데이타를 제거하지 못했습니다. 아무것도 바뀌지 않았습니다."))};
    }
    result.message = QStringLiteral("Null 데이타 제거: 회원 %1명, 빈 항목 %2개, 미납 월의 납입날짜 %3건, 고유번호 %4건")
                         .arg(result.members)
                         .arg(result.fields)
                         .arg(result.duesDates)
                         .arg(result.codes);
    return result;
}

} // namespace data
