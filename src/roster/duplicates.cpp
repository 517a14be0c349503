/*
 * Finds members that share a name, and optionally one more field, and copies them into a work
 * table from which the list is shown. searchDuplicates creates the table if needed and refills it,
 * so it has to run before loadDuplicateList reads it back. The loaded rows then feed shownMembers,
 * which gives one entry per member, and repeatedPairs, which tells which rows repeat an earlier
 * one. Members are identified throughout by codeman, the last field, with 0 standing for a number
 * that could not be read.
 */
#include "roster/duplicates.h"

#include "addresses/zip_file.h"
#include "common/busy_guard.h"
#include "common/byte_text.h"
#include "data/member_schema.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/error_log.h"

#include <optional>

namespace roster {
namespace {

constexpr int kNamePosition = 1;

// A field's value as the work table keeps it: text, a Null as "".
QString asText(const QString &quotedField)
{
    // Turning Null into "" matters for comparing: in SQL a Null equals nothing, not even another
    // Null.
    return QStringLiteral("coalesce(cast(%1 as text), '')").arg(quotedField);
}

QString trimmedKey(const QString &quotedField)
{
    // Blanks around a value do not count in the comparison, while the copied rows keep them, since
    // the copy uses asText.
    return QStringLiteral("trim(%1)").arg(asText(quotedField));
}

} // namespace

// Needs the rows sorted by key, as each is compared only with its neighbour. The first row of a
// group is written after the second, when the group is known to be one: codemen 1, 2, 3 with equal
// keys and 4 with another give 2, 1, 3. A key that occurs once writes nothing.
std::vector<qint64> duplicateRuns(const std::vector<DuplicateKey> &sorted)
{
    std::vector<qint64> written;
    bool groupWritten = false;
    for (size_t i = 1; i < sorted.size(); ++i) {
        const DuplicateKey &row = sorted[i];
        const DuplicateKey &before = sorted[i - 1];
        if (row.name != before.name || row.other != before.other) {
            groupWritten = false;
            continue;
        }
        written.push_back(row.codeman);
        if (!groupWritten) {
            written.push_back(before.codeman);
            groupWritten = true;
        }
    }
    return written;
}

DuplicateSearch searchDuplicates(AppState &state, int index)
{
    DuplicateSearch out;
    const BusyGuard busy(state);
    try {
        if (!state.gdbMember || !state.gdbMember->isOpen())
            throw AppError(AppError::DatabaseError, QStringLiteral("회원 데이타 파일이 열려 있지 않습니다."),
                           QStringLiteral("Top"));
        db::Database &m = *state.gdbMember;
        const db::TableDef members = m.tableDef(data::kMemberTable);
        // Checked before field(index) is used; the table may have fewer fields than the fixed
        // number of search items.
        if (index < 0 || index >= kDuplicateItems || index >= members.fieldCount())
            throw AppError(AppError::DatabaseError, QStringLiteral("중복자 검색 항목이 잘못되었습니다."),
                           QStringLiteral("Top"));
        try {
            data::ensureDuplicateTable(m);
        } catch (const AppError &e) {
            // Logged here under its own label and thrown on; the outer handler logs it again and
            // turns it into the result's message.
            LogError(QStringLiteral("Top"), QStringLiteral("TableDefX"), e);
            throw;
        }
        const db::TableDef work = m.tableDef(data::kDuplicateTable);
        const QString table = db::quoteId(members.name);
        const QString key = db::quoteId(members.field(members.fieldCount() - 1).name);
        const QString name = db::quoteId(members.field(kNamePosition).name);
        // When the name itself is the chosen item, the second key is the same constant for every
        // row, so only names are compared.
        const QString other = index == kNamePosition ? QStringLiteral("''")
                                                     : trimmedKey(db::quoteId(members.field(index).name));

        // Sorted by the keys themselves, so equal keys always stand together.
        std::vector<DuplicateKey> sorted;
        // Members with an empty or Null name are left out. The third sort column puts equal keys
        // in codeman order, which makes the result repeatable.
        m.forEach(QStringLiteral("select %1, %2, %3 from %4 where %5 <> '' order by 2, 3, 1")
                      .arg(key, trimmedKey(name), other, table, name),
                  {}, [&](const QVariantList &row) {
                      sorted.push_back({row[1].toString(), row[2].toString(), row[0].toLongLong()});
                      return true;
                  });
        const std::vector<qint64> written = duplicateRuns(sorted);

        QStringList into, from;
        // Fields are matched by position, not by name, and the shorter table sets the limit.
        for (int k = 0; k < work.fieldCount() && k < members.fieldCount(); ++k) {
            into << db::quoteId(work.field(k).name);
            from << asText(QStringLiteral("m.") + db::quoteId(members.field(k).name));
        }
        // The rows in the order written, by one statement over the list of their numbers.
        QStringList numbers;
        numbers.reserve(qsizetype(written.size()));
        for (const qint64 codeman : written)
            numbers << QString::number(codeman);
        // json_each numbers the array's elements from 0, and sorting by that key keeps the order
        // of duplicateRuns. The whole list travels as one bound value, so its length does not run
        // into the limit on statement parameters.
        const QString copy = QStringLiteral("insert into %1 (%2) select %3 from json_each(?) w join %4 m on m.%5 = w.value "
                                            "order by w.key")
                                 .arg(db::quoteId(work.name), into.join(QLatin1Char(',')),
                                      from.join(QLatin1Char(',')), table, key);
        // Emptying and refilling belong to one transaction, so the old list is not given up before
        // the new one is in.
        db::Transaction t(m);
        m.execute(QStringLiteral("delete from %1").arg(db::quoteId(work.name)));
        out.rows = m.execute(copy, {QLatin1Char('[') + numbers.join(QLatin1Char(',')) + QLatin1Char(']')});
        t.commit();
        out.ok = true;
    } catch (const AppError &e) {
        LogError(QStringLiteral("Top"), QStringLiteral("mnuSameList_Click"), e);
        out.ok = false;
        // The count may already be set when the commit fails, so it is put back to 0.
        out.rows = 0;
        out.message = QStringLiteral("중복자 검색을 하지 못했습니다.\n") + e.description;
        return out;
    }
    // Finding nothing is still a success: ok stays true and only the message tells it.
    if (out.rows == 0)
        out.message = kNoDuplicates;
    return out;
}

DuplicateList loadDuplicateList(db::Database &member, int sameField)
{
    const db::TableDef work = member.tableDef(data::kDuplicateTable);
    QString order = db::quoteId(work.field(kNamePosition).name);
    // The second sort field is added only when it differs from the name and exists in the table;
    // rowid then settles ties in the order of writing.
    if (sameField != kNamePosition && sameField >= 0 && sameField < work.fieldCount())
        order += QStringLiteral(", ") + db::quoteId(work.field(sameField).name);
    const db::Recordset rs = member.query(
        QStringLiteral("select rowid, * from %1 order by %2, rowid").arg(db::quoteId(work.name), order));
    DuplicateList list;
    list.fieldNames = work.fieldNames();
    const int n = work.fieldCount();
    const int codemanAt = n - 1;
    list.rows.reserve(size_t(rs.recordCount()));
    for (const QVariantList &r : rs.rows()) {
        DuplicateRow row;
        row.rowId = r.value(0).toLongLong();
        // Column 0 is the rowid, so field k is read from column k + 1.
        for (int k = 0; k < n; ++k)
            row.fields << r.value(k + 1).toString();
        bool number = false;
        // The work table holds text, so the codeman has to be parsed again; what is no number
        // becomes 0 and is passed over by shownMembers and repeatedPairs.
        const qint64 codeman = row.fields.value(codemanAt).trimmed().toLongLong(&number);
        row.codeman = number ? codeman : 0;
        list.rows.push_back(std::move(row));
    }
    return list;
}

void dropDuplicateRow(db::Database &member, qint64 rowId)
{
    // Only the work table's row goes; the member's own record is not touched.
    member.execute(QStringLiteral("delete from %1 where rowid = ?").arg(db::quoteId(data::kDuplicateTable)), {rowId});
}

QHash<qint64, ShownMember> shownMembers(const std::vector<DuplicateRow> &rows, bool repeats)
{
    QHash<qint64, ShownMember> out;
    for (const DuplicateRow &r : rows) {
        // The first row of a codeman supplies the name and fields, and later rows of the same
        // member are ignored.
        if (r.codeman == 0 || out.contains(r.codeman))
            continue;
        QString name = r.fields.value(kNamePosition).trimmed();
        const QString code = r.fields.value(data::member::MemberCode).trimmed();
        // A name "A" with code "12" is shown as "A(12)"; without a code the brackets are left off
        // too.
        if (!code.isEmpty())
            name += QStringLiteral("(") + code + QStringLiteral(")");
        out.insert(r.codeman, ShownMember{name, r.fields, 0});
    }
    if (repeats)
        for (const auto &p : repeatedPairs(rows))
            if (p.second != p.first)
                out[p.first].keptWith = p.second;
    return out;
}

QString dddLabel(db::Database *zip, const QString &zipText)
{
    if (!zip || !zip->isOpen() || LenH(zipText) != 7)
        return {};
    const QStringList ddd = addresses::zipAddrDdd(*zip, zipText);
    // When several codes are found, only the first is shown.
    return ddd.isEmpty() ? QString() : QStringLiteral("DDD(") + ddd.first() + QLatin1Char(')');
}

// Compares each row's first kComparedFields fields with the last row that differed, so equal rows
// must stand together in the list. Rows 1, 2, 3 alike and 4 different give the pairs (2, 1) and
// (3, 1): the first of a run is kept and the others go.
QList<QPair<qint64, qint64>> repeatedPairs(const std::vector<DuplicateRow> &rows)
{
    QList<QPair<qint64, qint64>> going;
    QStringList kept;
    for (int k = 0; k < kComparedFields; ++k)
        kept << QString("");
    qint64 keptMember = 0;
    for (const DuplicateRow &row : rows) {
        bool same = true;
        for (int k = 0; k < kComparedFields && same; ++k)
            same = row.fields.value(k) == kept[k];
        if (same) {
            // A repeated row without a readable codeman is left out of the result, and the kept
            // row stays the same for the rows after it.
            if (row.codeman != 0)
                going << qMakePair(row.codeman, keptMember);
            continue;
        }
        for (int k = 0; k < kComparedFields; ++k)
            kept[k] = row.fields.value(k);
        keptMember = row.codeman;
    }
    return going;
}

QList<qint64> repeatedMembers(const std::vector<DuplicateRow> &rows)
{
    QList<qint64> going;
    // Taken from the same pairs that shownMembers uses, so the marking on screen and this list
    // follow one rule.
    for (const auto &p : repeatedPairs(rows))
        going << p.first;
    return going;
}

QString deleteAllQuestion(int n)
{
    return QStringLiteral("중복된 %1명을 휴지통으로 옮깁니다. 계속하시겠습니까?").arg(n);
}

QString deleteAllReport(int n)
{
    return QStringLiteral("중복된") + QString::number(n) + QStringLiteral("개를 삭제했습니다.");
}

} // namespace roster
