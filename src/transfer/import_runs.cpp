/*
 * Adds the rows of an outside table or a sheet to a member file as new members, one transaction
 * per run. A run turns the mapping into a list of chosen columns, starts an empty record for a
 * row, passes each chosen column's text through applyRule, sets the fixed values and hands the
 * record to MemberWriter. One CutList accompanies the run: it is told the row before any value is
 * fitted, and its contents reach the outcome after the commit. runSheetImport and runOutsideMerge
 * settle the target file first, then leave the writing to importSheetRows and mergeOutsideTable,
 * which turn exceptions into a Failed outcome.
 */
#include "transfer/import_runs.h"

#include "common/app_state.h"
#include "common/busy_guard.h"
#include "common/byte_text.h"
#include "common/text_helpers.h"
#include "data/member_file.h"
#include "data/member_schema.h"
#include "members/caption_table.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/error_log.h"
#include "platform/import_source.h"
#include "platform/reader_process.h"
#include "platform/spreadsheet_reader.h"
#include "transfer/import_rules.h"
#include "transfer/merge_rules.h"
#include "transfer/sheet_extent.h"
#include "platform/safe_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <optional>

namespace transfer {
namespace {

const QString kSource = QStringLiteral("import_runs");
// A mapping whose group still equals this prompt counts as having no group, so the prompt itself
// never lands in a member's field.
const QString kNoGroup = QStringLiteral("그룹명 입력/선택");
// The highest number proposedMemberFileName tries before it gives up with an empty name.
constexpr int kMaxNumberedNames = 1000;

// Decides where the two runs differ: the delivery column, how addresses and zip halves are
// treated, and the wording of rows and messages.
enum class RunKind { OutsideTable, Sheet };

// A 0-based source column and what the user mapped it to. The choice is either a field, which
// fieldPositionOf turns into a position, or one of the special choices applyRule handles first.
struct ChosenColumn {
    int column;
    int choice;
};

// The columns that take part and have a field: at most the first 72 of the source.
QList<ChosenColumn> chosenColumns(const FieldMapping &mapping, int columnCount)
{
    // Source order is kept because it decides how texts join when columns share a field: column 0
    // with "A" and column 3 with "B" give "A B".
    QList<ChosenColumn> out;
    for (int i = 0; i < std::min(columnCount, kMaxSourceColumns); ++i)
        if (mapping.choice(i) != kNotChosen)
            out << ChosenColumn{i, mapping.choice(i)};
    return out;
}

// Tells a sheet run that a column supplies this field, so the window's group or the automatic code
// stays out of it.
bool choosesPosition(const QList<ChosenColumn> &columns, int position)
{
    return std::any_of(columns.begin(), columns.end(),
                       [&](const ChosenColumn &c) { return fieldPositionOf(c.choice) == position; });
}

// Compares the choice itself, since the delivery place is picked by its own choice value and not
// by a field position.
bool choosesEntry(const QList<ChosenColumn> &columns, int choice)
{
    return std::any_of(columns.begin(), columns.end(), [&](const ChosenColumn &c) { return c.choice == choice; });
}

// Adds built members to the target's member table with one prepared statement.
class MemberWriter {
public:
    // Works out the layout and the insert statement once for the whole run; throws AppError when
    // the file has no member table. Only a reference to the target is kept, so the target must
    // outlive the writer.
    explicit MemberWriter(db::Database &target) : db_(target)
    {
        const QString table = target.findTable(data::kMemberTable);
        if (table.isEmpty())
            throw AppError(AppError::NoSuchTable,
                           QStringLiteral("%1 파일에 회원 명부가 없습니다.").arg(QFileInfo(target.path()).fileName()),
                           kSource);
        layout = MemberLayout::of(target.tableDef(table));
        captions = members::captionsOrDefaults(&target, kSource, QStringLiteral("MemberWriter"));
        // fields and positions_ grow together, so the value bound at index k belongs to the field
        // named at index k. codeman is left out because the file numbers it: with codeman at 0
        // among three fields, positions_ is 1, 2.
        QStringList fields;
        for (int i = 0; i < layout.fieldCount(); ++i)
            if (i != layout.codeman) {
                fields << layout.names.at(i);
                positions_ << i;
            }
        sql_ = db::Database::insertStatement(table, fields);
    }

    // The record must come from newMemberRecord with this writer's layout, because at() needs
    // every position to exist. Nothing is committed here; that is left to the run's transaction.
    void add(const MemberRecord &record)
    {
        QStringList values;
        values.reserve(positions_.size());
        for (int p : positions_)
            values << record.at(p);
        db_.executeTexts(sql_, values);
    }

    // The runs read positions and sizes from here, so the records they build match the table the
    // statement was made for.
    MemberLayout layout;
    members::Captions captions;   // the file's field captions, naming the fields in the list of cuts

private:
    db::Database &db_;
    QList<int> positions_;
    QString sql_;
};

// A position outside the record is ignored. MemberLayout's named positions start at -1, so a field
// that was not found in the file is skipped without a check at each call.
void setField(MemberRecord &r, int position, const QString &value)
{
    if (position >= 0 && position < r.size())
        r[position] = value;
}

// The reading counterpart of setField: a position outside the record reads as the empty text.
QString fieldAt(const MemberRecord &r, int position)
{
    return position >= 0 && position < r.size() ? r.at(position) : QString();
}

// The caption a field is named by in the list of cuts.
QString captionOf(const MemberLayout &l, const members::Captions &captions, int position)
{
    // These three are tested before the caption list, so they keep the same names wherever they
    // sit in the file.
    if (position == l.memo1)
        return QStringLiteral("인물메모");
    if (position == l.memo2)
        return QStringLiteral("기타메모");
    if (position == l.delivery)
        return QStringLiteral("인쇄위치");
    // Fields past the end of the captions go by their table name; value() gives an empty text when
    // the position has no name either.
    return position >= 0 && position < int(captions.size()) ? captions.at(position) : l.names.value(position);
}

// The rule of a chosen column's target, applied to the member being built; every text cut to its field's size,
// and address text no field can hold, is listed in `cuts` under its field's caption.
void applyRule(MemberRecord &r, const MemberLayout &l, const members::Captions &captions, int choice,
               const QString &s, const ImportSettings &settings, RunKind kind, CutList &cuts)
{
    const auto caption = [&](int position) { return captionOf(l, captions, position); };
    // The special choices find their field through the layout and return before the general rules.
    // Memo text is stored whole, without fitting, and replaces what the memo held instead of
    // joining it.
    switch (choice) {
    case kMemo1Choice: setField(r, l.memo1, s); return;
    case kMemo2Choice: setField(r, l.memo2, s); return;
    case kDeliveryChoice:
        // A sheet's delivery place comes from the window's option only.
        if (kind == RunKind::OutsideTable)
            setField(r, l.delivery, cuts.fit(s, l.size(l.delivery), caption(l.delivery)));
        return;
    default: break;
    }
    // Past this check p is a valid index, so r[p] is used directly below. p + 1 may still lie
    // outside the record, which is why the second address line goes through fieldAt and setField.
    const int p = fieldPositionOf(choice);
    if (p < 0 || p >= r.size())
        return;
    const int size = l.size(p);
    const bool address = p == data::member::CompanyAddress1 || p == data::member::HomeAddress1;
    if (address && kind == RunKind::Sheet) {
        const AddressLines a = placeLongAddress(r.at(p), fieldAt(r, p + 1), s, size, l.size(p + 1));
        setField(r, p, a.line1);
        setField(r, p + 1, a.line2);
        cuts.lost(caption(p), a.left);
        return;
    }
    // Only outside tables get here, as the sheet branch has returned. An address no longer than
    // its field falls through to the general rules at the end.
    if (address && LenH(s) > size) {
        const AddressLines a = overflowAddress(s, size, l.size(p + 1));
        setField(r, p, a.line1);
        setField(r, p + 1, a.line2);
        cuts.lost(caption(p), a.left);
        return;
    }
    // With 130 single-byte characters and no blanks, the pieces are 50, 50 and 30 for fields 25,
    // 26 and 27. With 170 they are 50 each and the remaining 20 join the third piece.
    if (kind == RunKind::Sheet && p == 25) {
        // Field 25 takes the first piece, 26 and 27 the next ones (the last with all that follows it), each in
        // front of what its field holds, which is kept whole.
        const LongPieces split = SplitLongAddress(s);
        r[p] = cuts.fit(split.pieces[0], size, caption(p));
        for (int j = 1; j <= 2; ++j) {
            // The remainder is attached before the field is fitted, so text beyond the third piece
            // is either stored or listed as lost, not dropped unnoticed.
            const QString piece = j == 2 ? TrimSpaces(split.pieces[j] + split.rest) : split.pieces[j];
            // An empty piece leaves the field as it was: a text of at most 50 bytes changes field
            // 25 alone.
            if (piece.isEmpty() || p + j >= r.size())
                continue;
            const FrontPlaced placed = placeInFront(piece, r.at(p + j), l.size(p + j));
            r[p + j] = placed.text;
            cuts.lost(caption(p + j), placed.lost);
        }
        return;
    }
    // The rules that make the value, then its cut to the field, listed.
    if (p == data::member::CompanyZip || p == data::member::HomeZip)
        r[p] = cuts.fit(zipField(r.at(p), s, 0, kind == RunKind::Sheet), size, caption(p));
    else if (p < int(settings.dateFields.size()) && settings.dateFields[p])
        r[p] = cuts.fit(dateField(s, 0), size, caption(p));
    else
        r[p] = cuts.fit(joinField(r.at(p), s, 0), size, caption(p));
}

// A row as the user finds it: a sheet's row number, a table's row counted from 1.
QString rowName(RunKind kind, int row)
{
    return kind == RunKind::Sheet ? QStringLiteral("%1행의 자료").arg(row) : QStringLiteral("%1번째 자료").arg(row);
}

// A row of 0 gives the wording that blames no row. The text promises that no member was added, so
// use it only for failures before the transaction starts or while it is still uncommitted.
QString failureMessage(RunKind kind, int row, const QString &reason)
{
    const QString head = row > 0 ? rowName(kind, row) + QStringLiteral("를 결합하지 못했습니다.")
                                 : QStringLiteral("자료를 결합하지 못했습니다.");
    return head + QStringLiteral(" 회원은 한 명도 추가되지 않았습니다.\n") + reason;
}

QString doneMessage(int added, RunKind kind, const QList<CutValue> &cuts)
{
    QString m = added == 0 ? QStringLiteral("결합할 자료가 없어 추가된 회원이 없습니다")
                : kind == RunKind::Sheet ? QStringLiteral("%1건의 엑셀자료가 성공적으로 결합되었습니다").arg(added)
                                         : QStringLiteral("%1건의 데이타가 성공적으로 결합되었습니다").arg(added);
    return m + cutListNote(cuts, kind == RunKind::Sheet);
}

// What a finished run keeps of its cuts: the list, its count and the text the user may save.
void keepCuts(ImportOutcome &out, const CutList &cuts, RunKind kind)
{
    // Call this before doneMessage, which is given out.cuts and would otherwise find no cuts to
    // report.
    out.cuts = cuts.values();
    out.cutList = cutListText(out.cuts, kind == RunKind::Sheet);
}

// The values the reader cut to the longest a value may be, before any field saw them.
QString longValuesNote(int count)
{
    // The first arg fills both %1 markers, the second the count. The Korean locale groups digits,
    // so a limit of 10000 would read 10,000.
    return count > 0 ? QStringLiteral("\n\n%1자보다 긴 값 %2개는 앞의 %1자만 읽었습니다")
                           .arg(QLocale(QLocale::Korean).toString(int(reader::kMaxValueChars)))
                           .arg(count)
                     : QString();
}

ImportOutcome nothingChosen()
{
    ImportOutcome out;
    out.kind = ImportOutcome::NothingChosen;
    out.message = nothingChosenMessage();
    return out;
}

ImportOutcome failed(RunKind kind, int row, const QString &reason)
{
    ImportOutcome out;
    out.kind = ImportOutcome::Failed;
    out.failedRow = row;
    out.reason = reason;
    out.message = failureMessage(kind, row, reason);
    return out;
}

// The member file the rows go to: the open one (its own connection when the screen has none).
std::shared_ptr<db::Database> openTarget(AppState &state)
{
    // Reusing the open connection keeps the import on the one the screen works with. Opening the
    // file can throw AppError, which both callers turn into a Failed outcome.
    if (state.gdbMember && state.gdbMember->isOpen())
        return state.gdbMember;
    return data::openMemberFile(data::memberFilePath(state), state.runFileCheck);
}

// The one empty line the duplicates-list file holds (the import makes no duplicate check).
void writeDuplicatesList(const QString &path)
{
    // The folder has to exist before the file can be written into it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (const safefile::Result written = safefile::write(path, "\r\n"); !written)
        throw AppError(AppError::PathNotFound, written.message, kSource);
}

} // namespace

QString nothingChosenMessage()
{
    return QStringLiteral("해당 필드의 좌측 체크박스에 체크해 주세요");
}

ImportOutcome mergeOutsideTable(db::Database &target, importsrc::Source &source, const QString &table,
                                const FieldMapping &mapping, const ImportSettings &settings)
{
    // These live outside the try so the catch can name the row. A failure while row 5 is being
    // built gives 5; a source that fails after row 5 was added gives 6; a failure before reading
    // starts or during the commit gives 0.
    int row = 0;
    bool reading = false;
    bool inRow = false;
    try {
        // Listing the columns is inside the try, so a source that cannot be read ends as a Failed
        // outcome with row 0.
        const QList<ChosenColumn> chosen = chosenColumns(mapping, int(source.columns(table).size()));
        if (chosen.isEmpty())
            return nothingChosen();
        // Settled by the mapping for the whole run: once a delivery column is chosen, a row with
        // an empty value there keeps it empty.
        const bool deliveryColumn = choosesEntry(chosen, kDeliveryChoice);
        ImportOutcome out;
        CutList cuts;
        // Declared inside the try, so an exception destroys the uncommitted transaction before the
        // catch builds its message.
        db::Transaction t(target);
        MemberWriter writer(target);
        const MemberLayout &l = writer.layout;
        reading = true;
        source.readRows(table, [&](const importsrc::Row &src) {
            ++row;
            inRow = true;
            cuts.setRow(row);
            MemberRecord r = newMemberRecord(l);
            for (const ChosenColumn &c : chosen)
                applyRule(r, l, writer.captions, c.choice, src.text(c.column), settings, RunKind::OutsideTable, cuts);
            // Has to follow the columns, since these fixed values override whatever a column put
            // into the same fields.
            setNewMemberDefaults(r, l);
            // Rows that no column gives a delivery place take the window's choice.
            if (!deliveryColumn)
                setField(r, l.delivery, mapping.homeDelivery ? QStringLiteral("1") : QStringLiteral("0"));
            writer.add(r);
            inRow = false;
            return true;
        });
        // Cleared before the commit so that a commit failure is not blamed on a row after the last
        // one.
        reading = false;
        t.commit();
        // The row count is also the number added, because each call of the row function either
        // adds one member or throws.
        out.added = row;
        keepCuts(out, cuts, RunKind::OutsideTable);
        out.message = doneMessage(row, RunKind::OutsideTable, out.cuts) + longValuesNote(source.valuesCut());
        return out;
    } catch (const std::exception &e) {
        const AppError error = reader::readFailure(e, table);
        LogError(kSource, QStringLiteral("mergeOutsideTable"), error);
        // A source that fails between rows fails on the row it was reading.
        return failed(RunKind::OutsideTable, inRow ? row : reading ? row + 1 : 0, error.description);
    }
}


QList<int> importedSheetRows(const sheet::Sheet &sheet, int rowLimit, const ImportOptions &options)
{
    QList<int> rows = sheetDataRows(sheet, rowLimit);
    // Drops the first row sheetDataRows returned, whatever its number on the sheet. The empty
    // check is needed because removeFirst must not be called on an empty list.
    if (options.skipFirstRow && !rows.isEmpty())
        rows.removeFirst();
    return rows;
}

ImportOutcome importSheetRows(db::Database &target, const sheet::Sheet &sheet, int rowLimit,
                              const FieldMapping &mapping, const ImportSettings &settings,
                              const ImportOptions &options)
{
    QList<ChosenColumn> chosen = chosenColumns(mapping, kMaxSourceColumns);
    // The first address lines last: the line 2 they overflow into then already holds the member's own text (a
    // unit number), which the address rule keeps whole.
    std::stable_partition(chosen.begin(), chosen.end(), [](const ChosenColumn &c) {
        const int p = fieldPositionOf(c.choice);
        return p != data::member::CompanyAddress1 && p != data::member::HomeAddress1;
    });
    if (chosen.isEmpty())
        return nothingChosen();
    // A mapped column takes over its field for the whole run: rows whose cell is empty get neither
    // the window's group nor an automatic code.
    const bool groupColumn = choosesPosition(chosen, data::member::ClassYear);
    const bool codeColumn = choosesPosition(chosen, data::member::MemberCode);
    const QString group = mapping.group == kNoGroup ? QString() : mapping.group;
    // Settled once before the loop, so all rows of a run get the same date even if it passes
    // midnight.
    const QDate entry = settings.entryDate.isValid() ? settings.entryDate : QDate::currentDate();
    const QString entryText = entry.toString(QStringLiteral("yyyy.MM.dd"));
    // 0 means no row is to blame; it holds a row number only while that row is being worked on.
    int sheetRow = 0;
    try {
        ImportOutcome out;
        CutList cuts;
        db::Transaction t(target);
        MemberWriter writer(target);
        const MemberLayout &l = writer.layout;
        // Built only when codes are wanted, and before the first insert, so the numbering starts
        // from the codes the file already held.
        std::optional<MemberCodeCounter> codes;
        if (!codeColumn && settings.autoCode)
            codes.emplace(target, settings.codePrefix, settings.codeDigits);
        for (int r : importedSheetRows(sheet, rowLimit, options)) {
            // Sheet rows are counted from 0 here and from 1 on screen: r = 4 is reported as row 5.
            sheetRow = r + 1;
            cuts.setRow(sheetRow);
            MemberRecord m = newMemberRecord(l);
            const sheet::RowCells cells = sheet.rowCells(r);
            for (const ChosenColumn &c : chosen) {
                QString s = cells.text(c.column);
                // A non-negative position means an ordinary field, and only those lose their line
                // breaks; memos keep them. A CR LF pair becomes two blanks, one for each
                // character.
                if (fieldPositionOf(c.choice) >= 0) {
                    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
                    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
                }
                applyRule(m, l, writer.captions, c.choice, s, settings, RunKind::Sheet, cuts);
            }
            if (!groupColumn && !group.isEmpty())
                setField(m, data::member::ClassYear,
                         cuts.fit(group, l.size(data::member::ClassYear), captionOf(l, writer.captions, data::member::ClassYear)));
            // next() is called once for each row, so every member takes its own step of the
            // counter.
            if (codes)
                setField(m, data::member::MemberCode,
                         cuts.fit(codes->next(), l.size(data::member::MemberCode),
                                  captionOf(l, writer.captions, data::member::MemberCode)));
            // Set without a condition, unlike in the outside merge, because applyRule ignores a
            // delivery column of a sheet.
            setField(m, l.delivery, mapping.homeDelivery ? QStringLiteral("1") : QStringLiteral("0"));
            setNewMemberDefaults(m, l);
            // Must come after the columns: only a field they left empty takes the entry date, so a
            // date from the sheet wins.
            if (fieldAt(m, data::member::Grade).isEmpty())
                setField(m, data::member::Grade, fitToSize(entryText, l.size(data::member::Grade)));
            writer.add(m);
            ++out.added;
        }
        // From here on a failure, such as a refused commit, belongs to no row.
        sheetRow = 0;
        t.commit();
        keepCuts(out, cuts, RunKind::Sheet);
        out.message = doneMessage(out.added, RunKind::Sheet, out.cuts) + longValuesNote(sheet.valuesCut);
        // Formulas the workbook never worked out were read as empty cells: the user is told how many.
        if (sheet.formulasWithoutValue > 0)
            out.message += QStringLiteral("\n\n계산값이 없는 수식 %1개는 비워 두었습니다").arg(sheet.formulasWithoutValue);
        return out;
    } catch (const std::exception &e) {
        const AppError error = reader::readFailure(e, sheet.name);
        LogError(kSource, QStringLiteral("importSheetRows"), error);
        return failed(RunKind::Sheet, sheetRow, error.description);
    }
}

QString proposedMemberFileName(const QString &dbDir, const QString &workbookTitle)
{
    // Only the last extension goes: "a.b.xlsx" gives "a.b".
    const QString base = QFileInfo(workbookTitle).completeBaseName();
    // The folder and name are simply joined, so dbDir must end with a separator.
    const auto taken = [&](const QString &name) { return QFileInfo::exists(dbDir + name); };
    if (!taken(base + QStringLiteral(".mdb")))
        return base + QStringLiteral(".mdb");
    // With "club.mdb" and "club1.mdb" taken, "club.xlsx" gives "club2.mdb". The name is only
    // checked, not reserved, so the file may appear before it is used.
    for (int n = 1; n <= kMaxNumberedNames; ++n) {
        const QString name = base + QString::number(n) + QStringLiteral(".mdb");
        if (!taken(name))
            return name;
    }
    return QString();
}

// The program folder must end with a separator, here and in duplicatesListPath.
QString cutListPath(const QString &programFolder)
{
    return programFolder + QStringLiteral("Excel/잘린값목록.txt");
}

QString cutListQuestion(int cuts)
{
    return QStringLiteral("길이에 맞게 자른 값 %1개의 전체 목록을 화일로 저장할까요?").arg(cuts);
}

QString duplicatesListPath(const QString &programFolder, const QString &memberFileName)
{
    // The ending is removed in any letter case, so "Club.MDB" gives a list name ending in
    // "Club.txt"; a name without it is used whole.
    QString base = memberFileName;
    if (base.endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive))
        base.chop(4);
    return programFolder + QStringLiteral("Excel/중복자료") + base + QStringLiteral(".txt");
}

ImportOutcome runSheetImport(AppState &state, const sheet::Sheet &sheet, int rowLimit, const FieldMapping &mapping,
                             const ImportSettings &settings, const QString &workbookTitle,
                             const TargetQuestion &askTarget, const ImportOptions &options)
{
    // Cleared first so that an early return does not leave the opener an answer from an earlier
    // run.
    state.gsRet.clear();
    // Checked before the question, so the user is not asked for a target when there is nothing to
    // import. importSheetRows makes the same check for its other callers.
    if (chosenColumns(mapping, kMaxSourceColumns).isEmpty())
        return nothingChosen();
    const QString newName = proposedMemberFileName(state.gsDbDir, workbookTitle);
    if (newName.isEmpty())
        return failed(RunKind::Sheet, 0,
                      QStringLiteral("%1 폴더에 새로 만들 회원 파일 이름이 남아 있지 않습니다.").arg(state.gsDbDir));
    // Without a question function the run counts as cancelled, like an empty answer.
    state.gsRet = askTarget ? askTarget(newName, state.gsDbName) : QString();
    if (state.gsRet.isEmpty()) {
        ImportOutcome out;
        out.kind = ImportOutcome::Cancelled;
        return out;
    }
    BusyGuard busy(state);
    // Only "1" selects the new file; any other non-empty answer means the open one.
    const bool intoNewFile = state.gsRet == QStringLiteral("1");
    const QString path = intoNewFile ? state.gsDbDir + newName : data::memberFilePath(state);
    std::shared_ptr<db::Database> target;
    try {
        // A file that has taken the proposed name since it was checked is opened and added to;
        // createMemberFile is called only when no such file exists.
        if (!intoNewFile)
            target = openTarget(state);
        else if (QFileInfo::exists(path))
            target = data::openMemberFile(path, state.runFileCheck);
        else
            target = data::createMemberFile(path);
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("runSheetImport"), e);
        return failed(RunKind::Sheet, 0, e.description);
    }
    ImportOutcome out = importSheetRows(*target, sheet, rowLimit, mapping, settings, options);
    if (out.kind != ImportOutcome::Done)
        return out;
    out.targetPath = path;
    // The members are already committed here, so a list file that cannot be written only adds its
    // reason to the message and the outcome stays Done.
    try {
        writeDuplicatesList(duplicatesListPath(state.gsAppPath, newName));
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("runSheetImport"), e);
        out.message += QStringLiteral("\n\n") + e.description;
    }
    return out;
}

ImportOutcome runOutsideMerge(AppState &state, importsrc::Source &source, const QString &table,
                              const FieldMapping &mapping, const ImportSettings &settings)
{
    // Set before any work, so the opener finds "0" even when the merge fails.
    state.gsRet = QStringLiteral("0");
    BusyGuard busy(state);
    std::shared_ptr<db::Database> target;
    try {
        target = openTarget(state);
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("runOutsideMerge"), e);
        return failed(RunKind::OutsideTable, 0, e.description);
    }
    ImportOutcome out = mergeOutsideTable(*target, source, table, mapping, settings);
    // The path is filled in only for a finished run; otherwise it stays empty, as no rows went
    // anywhere.
    if (out.kind == ImportOutcome::Done)
        out.targetPath = data::memberFilePath(state);
    return out;
}

} // namespace transfer
