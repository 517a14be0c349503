/*
 * Copies the selected members from the member file into the print table of the account's temporary
 * database, where the other functions count and prune them. BuildPrintSelection reaches both files
 * through one connection by attaching the member file under an alias. It fills the key table with
 * the codeman of the whole current list, writes the account id into sid on the selected ones, then
 * joins the marked keys to the member table. AppState carries the filter, its values and the table
 * names between the calls.
 */
#include "data/print_table.h"

#include "platform/error_log.h"
#include "common/msgbox.h"
#include "data/member_file.h"
#include "data/member_schema.h"
#include "data/temp_database.h"
#include "platform/db/database.h"

namespace data {
namespace {

const QString kMemberAlias = QStringLiteral("memberfile");

// Detaches the member file again however the run ends.
struct Attached {
    db::Database &db;
    Attached(db::Database &d, const QString &path) : db(d) { db.attach(path, kMemberAlias); }
    ~Attached()
    {
        // An exception leaving a destructor would end the program, so a failed detach is
        // swallowed.
        try {
            db.detach(kMemberAlias);
        } catch (const AppError &) {
        }
    }
};

} // namespace

// gsTmpTable is kept with a space on each side, which quoting would make part of the name.
QString quotedPrintTable(const AppState &state) { return db::quoteId(state.gsTmpTable.trimmed()); }

QString printListStatement(const AppState &state, const QString &sort)
{
    QString sql = QStringLiteral("Select * from 회원명부 ");
    // The pieces are joined with nothing between them, so each brings its own spaces; their order
    // must match gsWhereParams, whose values fill the placeholders by position.
    for (const QString &w : state.gsWhere)
        sql += w;
    sql += QLatin1Char(' ') + sort;
    // A function call cannot carry a table name, so the qualifier moves inward to the field:
    // 회원명부.val(left(참고12 becomes val(left(회원명부.참고12.
    sql.replace(QStringLiteral("회원명부.val(left(참고12"), QStringLiteral("val(left(회원명부.참고12"));
    sql.replace(QStringLiteral("회원명부.val(left(right(참고12"), QStringLiteral("val(left(right(회원명부.참고12"));
    return sql;
}

QVariantList printListValues(const AppState &state)
{
    QVariantList values;
    for (const QVariantList &part : state.gsWhereParams)
        values += part;
    return values;
}

db::Database &tempDatabase(const AppState &state)
{
    if (!state.gdbTemp || !state.gdbTemp->isOpen())
        throw AppError(AppError::DatabaseError, QStringLiteral("임시 데이타베이스가 열려 있지 않습니다."),
                       QStringLiteral("data"));
    return *state.gdbTemp;
}

int removeRowsWithoutAddress(AppState &state)
{
    // With 배달장소 "1" and 주소21 holding only spaces the row goes, even when 주소11 is filled.
    db::Database &temp = tempDatabase(state);
    // A Null address is as blank as an empty one; a row whose delivery place is neither company nor home goes only
    // when it has no address at all.
    return temp.execute(QStringLiteral("delete from %1 where case trim(coalesce(배달장소, '')) "
                                       "when ? then trim(coalesce(주소11, '')) = '' "
                                       "when ? then trim(coalesce(주소21, '')) = '' "
                                       "else trim(coalesce(주소11, '')) = '' and trim(coalesce(주소21, '')) = '' end")
                            .arg(quotedPrintTable(state)),
                        {QStringLiteral("0"), QStringLiteral("1")});
}

int printRowCount(AppState &state)
{
    return tempDatabase(state)
        .scalar(QStringLiteral("select count(*) from %1").arg(quotedPrintTable(state)))
        .toInt();
}

PrintSelectionResult BuildPrintSelection(AppState &state, const PrintSelection &selection, const Progress &progress)
{
    PrintSelectionResult result;
    try {
        if (!state.gdbTemp || !state.gdbTemp->isOpen())
            gsTableDefX_Select(state);
        // gsTableDefX_Select shows failures in making the tables without passing them on, so
        // gdbTemp can still be null here.
        if (!state.gdbTemp)
            throw AppError(AppError::DatabaseError, QStringLiteral("임시 데이타베이스가 열려 있지 않습니다."),
                           QStringLiteral("data"));
        db::Database &temp = *state.gdbTemp;
        const QString table = quotedPrintTable(state);
        const QString index = db::quoteId(state.gsTmpIndex.trimmed());
        const db::TableDef printDef = temp.tableDef(state.gsTmpTable);

        // The field lists, kept in their classic forms for the readers of gvFieldList.
        if (!state.gvFieldList.startsWith(QLatin1String("a."))) {
            state.gvFieldListPlain = state.gvFieldList;
            state.gvFieldList = QStringLiteral("a.") + state.gvFieldList.replace(QLatin1Char(','), QStringLiteral(",a."));
        }
        QStringList plain, prefixed;
        for (const db::FieldDef &f : printDef.fields) {
            plain << db::quoteId(f.name);
            prefixed << QStringLiteral("a.") + db::quoteId(f.name);
        }

        const QString listSql = printListStatement(state, selection.sort);
        // Cuts off "Select * from " and keeps the table name with the filter and sort. Placed
        // after memberfile.[회원명부] below, that leading name turns into the alias, so conditions
        // written as 회원명부.field still resolve.
        const QString tail = listSql.mid(listSql.indexOf(QStringLiteral("회원명부 ")));

        // Declared before the transaction so that it is destroyed after it: the transaction has
        // ended by the time the member file is detached.
        Attached member(temp, memberFilePath(state));
        db::Transaction t(temp);
        // codeman is unique in this table, so keys left from the previous run would make the
        // insert fail.
        temp.execute(QStringLiteral("delete from ") + index);
        // Every member of the current list, in the list's order; "회원명부" stays the alias of the member table.
        temp.execute(QStringLiteral("insert into %1 (sid, codeman) select '', codeman from %2.[회원명부] %3")
                         .arg(index, kMemberAlias, tail),
                     printListValues(state));
        temp.execute(QStringLiteral("delete from ") + table);
        // A selected key outside the current list matches no row and is not copied. With list 3,
        // 7, 9 and selection 9, 3, the keys 9 and 3 get the id, 7 keeps '', and currentKey becomes
        // 3.
        const QString mark = QStringLiteral("update %1 set sid = ? where codeman = ?").arg(index);
        const int total = int(selection.selected.size());
        for (int i = 0; i < total; ++i) {
            // For 250 rows this reports 0, 100 and 200, not 250; the callback runs while the
            // transaction is open.
            if (i % 100 == 0 && progress)
                progress(i, total);
            temp.execute(mark, {state.gsLoginId, selection.selected[i]});
        }
        if (total > 0)
            result.currentKey = selection.selected.back();
        // A member whose 입력일시 was never written (Null) is not excluded: only "1" leaves a member out.
        const QString exclusion = selection.selectAllPrint ? QString()
                                                           : QStringLiteral(" and coalesce(a.입력일시, '') <> '1'");
        temp.execute(QStringLiteral("insert into %1 (%2) select %3 from %4.[회원명부] a, (select sid, codeman from %5) b "
                                    "where a.codeman = b.codeman and b.sid = ?%6")
                         .arg(table, plain.join(QLatin1Char(',')), prefixed.join(QLatin1Char(',')), kMemberAlias, index,
                              exclusion),
                     {state.gsLoginId});
        result.rows = temp.scalar(QStringLiteral("select count(*) from ") + table).toInt();
        t.commit();
        result.ok = true;
    } catch (const AppError &e) {
        // Unwinding has already ended the transaction and detached the member file, so neither is
        // held while the message waits.
        LogError(QStringLiteral("Top"), QStringLiteral("BuildPrintSelection"), e);
        MsgBox(QStringLiteral("인쇄할 자료를 만들 수 없습니다.\n") + e.description, vbInformation, state.gsTitle);
        return result;
    }
    if (result.rows < 1)
        MsgBox(QStringLiteral("자료가 없습니다"), vbOKOnly, state.gsTitle);
    return result;
}

} // namespace data
