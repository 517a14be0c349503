/*
 * Takes a menu index to an outside database or sheet file and on to the window that imports from
 * it. The index picks an entry of one type table, whose filter feeds the file dialog and whose
 * kind decides the path: sheets go to their window by file path, while other files are copied into
 * Temp/, opened from that copy and passed on with a table name. The state's gsFilePath follows the
 * file in use, and gsRet is cleared before a window opens and read after it closes. Failures on
 * the way arrive as AppError at the menu handler, which logs and shows them.
 */
#include "transfer/outside_db.h"

#include "platform/reader_process.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "platform/app_error.h"
#include "platform/error_log.h"
#include "platform/paths.h"
#include "platform/vb.h"
#include "platform/safe_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <memory>

namespace transfer {
namespace {

using importsrc::SourceKind;

const QString kSource = QStringLiteral("Top");
const QString kNotReady = QStringLiteral("준비 중인 기능입니다.");
const QString kInUse = QStringLiteral("사용중인 엑셀또는 DB창을 닫아주시고 다시 시도해 주십시요");

// A position in this list is the index callers pass, so entries may not be reordered or dropped,
// not even the repeated FoxPro 3.0: those after it would shift. The last number is how many
// characters fileTable cuts from the file name, dot included: 4 for ".dbf", 3 for ".db". It is 0
// for Access and Excel, which do not go through fileTable.
const QList<DbType> &dbTypes()
{
    const QString mdb = QStringLiteral("데이터베이스 (*.mdb)");
    const QString dbf = QStringLiteral("데이터베이스 (*.dbf)");
    const QString xls = QStringLiteral("데이터베이스 (*.xls*)");
    const QString px = QStringLiteral("데이터베이스 (*.db)");
    static const QList<DbType> types{
        {QStringLiteral("Access"), mdb, SourceKind::Access, 0},
        {QStringLiteral("Access 2000"), mdb, SourceKind::Access, 0},
        {QStringLiteral("dBASE III"), dbf, SourceKind::Dbase, 4},
        {QStringLiteral("dBASE IV"), dbf, SourceKind::Dbase, 4},
        {QStringLiteral("dBASE 5.0"), dbf, SourceKind::Dbase, 4},
        {QStringLiteral("Excel 3.0"), xls, SourceKind::Excel, 0},
        {QStringLiteral("Excel 4.0"), xls, SourceKind::Excel, 0},
        {QStringLiteral("Excel 5.0/97"), xls, SourceKind::Excel, 0},
        {QStringLiteral("Excel 2000"), xls, SourceKind::Excel, 0},
        {QStringLiteral("FoxPro 2.0"), dbf, SourceKind::FoxPro, 4},
        {QStringLiteral("FoxPro 2.5"), dbf, SourceKind::FoxPro, 4},
        {QStringLiteral("FoxPro 2.6"), dbf, SourceKind::FoxPro, 4},
        {QStringLiteral("FoxPro 3.0"), dbf, SourceKind::FoxPro, 4},
        {QStringLiteral("FoxPro 3.0"), dbf, SourceKind::FoxPro, 4},
        {QStringLiteral("Lotus WK1"), QStringLiteral("데이터베이스 (*.wk1 *.wks)"), SourceKind::Lotus, 4},
        {QStringLiteral("Lotus WK3"), QStringLiteral("데이터베이스 (*.wk3)"), SourceKind::Lotus, 4},
        {QStringLiteral("Lotus WK4"), QStringLiteral("데이터베이스 (*.wk4)"), SourceKind::Lotus, 4},
        {QStringLiteral("Paradox 3.x"), px, SourceKind::Paradox, 3},
        {QStringLiteral("Paradox 4.x"), px, SourceKind::Paradox, 3},
        {QStringLiteral("Paradox 5.x"), px, SourceKind::Paradox, 3},
    };
    return types;
}

// The memo files that belong to a table file and are read with it.
const QStringList kCompanionSuffixes{QStringLiteral("dbt"), QStringLiteral("fpt"), QStringLiteral("mb")};

void copyReplacing(const QString &from, const QString &to)
{
    // A file chosen from Temp/ itself is its own working copy.
    if (paths::sameFile(from, to))
        return;
    if (const safefile::Result copied = safefile::copy(from, to); !copied)
        throw AppError(AppError::PermissionDenied,
                       QStringLiteral("%1 파일을 작업 폴더(Temp)로 복사하지 못했습니다. 파일을 읽을 수 있는지 확인해 주세요.")
                               .arg(QFileInfo(from).fileName())
                           + QLatin1Char('\n') + copied.message,
                       kSource);
    // Makes the copy writable whatever permissions it came with, so that a later import can
    // replace or remove it.
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

} // namespace

// An index outside the table is clamped, so -1 gives the first entry. The reference stays valid
// because the list is static.
const DbType &dbType(int index)
{
    return dbTypes().at(std::clamp(index, 0, kDbTypeCount - 1));
}

bool isSheetKind(int index)
{
    return dbType(index).kind == SourceKind::Excel;
}

// Returns the path of the working copy. The folder must end in a separator, since "Temp/" is
// appended directly. A memo that cannot be copied throws just as the table does, so the table is
// not opened without it.
QString copyToTemp(const QString &programFolder, const QString &chosenPath)
{
    const QFileInfo chosen(chosenPath);
    const QString temp = programFolder + QStringLiteral("Temp/");
    if (!QDir().mkpath(temp))
        throw AppError(AppError::PathNotFound, QStringLiteral("작업 폴더 %1을(를) 만들 수 없습니다.").arg(temp), kSource);
    const QString copy = temp + chosen.fileName();
    copyReplacing(chosen.absoluteFilePath(), copy);
    // The memo files go with the table whatever the case of their names (FoxPro writes MEMBER.FPT beside
    // member.dbf). A memo that an earlier import left in Temp/ under the table's name is removed first, so that it
    // is never read in place of this table's own, or of none.
    auto companion = [&](const QFileInfo &f) {
        // For member.dbf this accepts MEMBER.FPT but neither member2.fpt nor member.txt.
        return f.completeBaseName().compare(chosen.completeBaseName(), Qt::CaseInsensitive) == 0
               && kCompanionSuffixes.contains(f.suffix(), Qt::CaseInsensitive);
    };
    // When the chosen file already lies in Temp/, the memo files there are its own and must not be
    // removed.
    if (!paths::sameFile(chosen.absolutePath(), temp)) {
        const QFileInfoList left = QDir(temp).entryInfoList(QDir::Files);
        for (const QFileInfo &f : left)
            if (companion(f))
                QFile::remove(f.absoluteFilePath());
    }
    const QFileInfoList siblings = chosen.dir().entryInfoList(QDir::Files);
    for (const QFileInfo &f : siblings)
        if (companion(f))
            copyReplacing(f.absoluteFilePath(), temp + f.fileName());
    return copy;
}

QString tableListText(const QStringList &tables)
{
    QString list;
    for (int i = 0; i < tables.size(); ++i)
        list += QStringLiteral("%1 : %2\r\n").arg(i + 1).arg(tables.at(i));
    return list;
}

// A single table is returned without asking. The empty text means that nothing was chosen, which
// is also the result for an empty list, as no number passes the range check.
QString TableNameList(const QStringList &tables)
{
    if (tables.size() == 1)
        return tables.first();
    const QString answer = InputBox(QStringLiteral("테이블을 번호로 선택해 주세요\r\n\r\n") + tableListText(tables),
                                    QStringLiteral("테이블 선택"), QStringLiteral("1"));
    try {
        const double number = vb::Val(answer);
        // The range is checked before the conversion, so a huge number never reaches CLng, and the
        // negated form also refuses NaN. With three tables 3.4 passes and becomes 3, while 3.5 is
        // refused.
        if (!(number >= 0.5 && number < tables.size() + 0.5))
            return QString();
        const qint64 n = vb::CLng(number);
        // Checked again after rounding: 0.5 passes the first test but may round to 0, which would
        // index before the list.
        return n >= 1 && n <= tables.size() ? tables.at(int(n - 1)) : QString();
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("TableNameList"), e);
        return QString();
    }
}

// Finds the table named like the file: "member.dbf" with length 4 looks for "member", ignoring
// case, and returns the source's own spelling. Failing that, a lone table is taken whatever its
// name; with none or several it throws.
QString fileTable(const importsrc::Source &source, const QString &fileTitle, int extensionLength)
{
    const QStringList tables = source.tables();
    const QString named = fileTitle.left(std::max(0, int(fileTitle.size()) - extensionLength));
    for (const QString &t : tables)
        if (t.compare(named, Qt::CaseInsensitive) == 0)
            return t;
    if (tables.size() == 1)
        return tables.first();
    throw AppError(AppError::NoSuchTable, QStringLiteral("%1 파일에서 %2 테이블을 찾을 수 없습니다.").arg(fileTitle, named),
                   kSource);
}

void OutsideDbOpener::mnuDbtype_Click(int index)
{
    // Checked here because dbType would clamp a wrong index and open the dialog for another type.
    if (index < 0 || index >= kDbTypeCount)
        return;
    const DbType &type = dbType(index);
    try {
        const QString chosen = chooseFile ? chooseFile(QStringLiteral("파일 열기"), type.filter, QDir::homePath())
                                          : QString();
        if (chosen.isEmpty())
            return;
        state_.gsFilePath = chosen;
        const QFileInfo file(chosen);
        if (!file.isFile())
            return;
        const QString title = file.fileName();
        // Keeps the trailing separator, which gsCatchExcel relies on when it joins folder and
        // title.
        const QString folder = chosen.left(chosen.size() - title.size());
        if (type.kind == SourceKind::Excel) {
            gsCatchExcel(folder, title);
            return;
        }
        const QString copy = copyToTemp(state_.gsAppPath, chosen);
        state_.gsFilePath = copy;
        std::unique_ptr<importsrc::Source> source = importsrc::openSource(copy, type.kind, reader::Control{readWatch, {}});
        // An Access file can hold many tables, so the user is asked; the other kinds are matched
        // by file name.
        const QString table = type.kind == SourceKind::Access ? TableNameList(source->tables())
                                                               : fileTable(*source, title, type.extensionLength);
        if (table.isEmpty())
            return;
        if (!showDbfWindow) {
            MsgBox(kNotReady, vbInformation, state_.gsTitle);
            return;
        }
        while (true) {
            // The window's answer alone decides the switch afterwards, never one left from an earlier dialog.
            state_.gsRet.clear();
            // Emptied before each showing, so only a value set while the window is open causes
            // another round.
            reread_.reset();
            showDbfWindow(*source, table);
            if (!reread_)
                break;
            // Reopens the same copy with the requested setting and shows the same table again. The
            // previous source is released only once the new one has opened; if opening throws,
            // afterImportWindow is skipped.
            source = importsrc::openSource(copy, type.kind, reader::Control{readWatch, {}}, *reread_);
        }
        afterImportWindow();
    } catch (const AppError &e) {
        // A read the user cancelled is no error to log; it is only said.
        if (e.number != AppError::Cancelled)
            LogError(kSource, QStringLiteral("mnuDbtype_Click"), e);
        // Chosen by the wording of the message, so an error text containing this phrase is shown
        // as the file being in use.
        if (e.description.contains(QStringLiteral("사용 권한")))
            MsgBox(kInUse, vbOKOnly, state_.gsTitle);
        else
            MsgBox(e.description, vbInformation, state_.gsTitle);
    } catch (const std::exception &e) {
        // Out of memory or a library's own exception: the file could not be read, said in Korean.
        const AppError error = reader::readFailure(e, state_.gsFilePath);
        LogError(kSource, QStringLiteral("mnuDbtype_Click"), error);
        MsgBox(error.description, vbInformation, state_.gsTitle);
    }
}

// Works on the chosen file itself, without a copy in Temp/. It catches nothing, so errors from the
// window reach the handlers of mnuDbtype_Click.
void OutsideDbOpener::gsCatchExcel(const QString &folder, const QString &fileTitle)
{
    QDir().mkpath(state_.gsAppPath + QStringLiteral("Excel"));
    state_.gsFilePath = folder + fileTitle;
    if (!showExcelWindow) {
        MsgBox(kNotReady, vbInformation, state_.gsTitle);
        return;
    }
    state_.gsRet.clear();
    showExcelWindow(state_.gsFilePath);
    afterImportWindow();
}

void OutsideDbOpener::afterImportWindow()
{
    // The import is over by now: a reload or a switch that fails is logged and leaves the imported members as
    // they are.
    try {
        if (reloadList)
            reloadList();
        // Comes after the reload in the same try, so a reload that throws also skips the switch.
        // Any answer other than "1" keeps the current member file open.
        if (state_.gsRet == QStringLiteral("1") && openMemberFile)
            openMemberFile();
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("mnuDbtype_Click"), e);
    }
}

} // namespace transfer
