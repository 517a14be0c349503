/*
 * Copies members and their dues from one member file into another by attaching the target to the
 * source's connection, so that SQLite moves the rows itself with "insert ... select". Making a
 * MemberCopier checks both layouts, builds the SQL texts once and then attaches the target; copy()
 * runs those texts for one key, and the destructor detaches. The transaction belongs to the caller
 * and must be opened after the copier is made and ended before it goes. copyMembers is such a
 * caller, for a list of keys.
 */
#include "data/member_copy.h"

#include "data/member_file.h"
#include "data/member_schema.h"
#include "platform/app_error.h"
#include "platform/db/database.h"

#include <QStringList>

namespace data {
namespace {

// The schema name the target is attached under; the statements, attach and detach must all use the
// same one.
const QString kTarget = QStringLiteral("copy_target");
const QString kDuesKey = QStringLiteral("회원번호");

[[noreturn]] void layoutDiffers(const QString &path)
{
    throw AppError(AppError::DatabaseError,
                   QStringLiteral("'%1'은(는) 같은 형식의 회원 파일이 아닙니다.").arg(path), QStringLiteral("data"));
}

// Only the table name is quoted, so the schema has to be a plain identifier such as main or
// copy_target.
QString in(const QString &schema, const QString &table)
{
    return schema + QLatin1Char('.') + db::quoteId(table);
}

// The statements of one copy, built once from both files' definitions.
struct CopyStatements {
    QString taken, next, member, hasDues, clearDues, dues;

    CopyStatements(const db::TableDef &sm, const db::TableDef &tm, const db::TableDef &sd, const db::TableDef &td)
    {
        // The member's key is the last field. Fields 0 to n - 2 are paired by position, each side
        // under its own name, so the two files may name a field differently.
        const int n = tm.fieldCount();
        const QString sKey = db::quoteId(sm.field(n - 1).name);
        const QString tKey = db::quoteId(tm.field(n - 1).name);
        QStringList into, from;
        for (int i = 0; i < n - 1; ++i) {
            into << db::quoteId(tm.field(i).name);
            from << db::quoteId(sm.field(i).name);
        }
        // The key is written from a bound value, not from the source row. Its "?" stands before
        // the one in the where clause, so the values are bound as {number, key}.
        into << tKey;
        from << QStringLiteral("?");
        const QString tMembers = in(kTarget, tm.name);
        taken = QStringLiteral("select count(*) from %1 where %2 = ?").arg(tMembers, tKey);
        // coalesce turns the null that max gives for an empty table into 0, so the first number
        // would be 1.
        next = QStringLiteral("select coalesce(max(%2), 0) + 1 from %1").arg(tMembers, tKey);
        member = QStringLiteral("insert into %1 (%2) select %3 from %4 where %5 = ?")
                     .arg(tMembers, into.join(QLatin1Char(',')), from.join(QLatin1Char(',')),
                          in(QStringLiteral("main"), sm.name), sKey);

        // Every dues field but the first (the counter, which the target gives), the member's number replaced.
        const QString sDuesKey = db::quoteId(sd.field(sd.fieldIndex(kDuesKey)).name);
        const QString tDuesKey = db::quoteId(td.field(td.fieldIndex(kDuesKey)).name);
        QStringList dInto, dFrom;
        // Starts at 1 to leave out the counter and stops at the shorter table. With the schema's
        // dues table the select list is ?, 년도, 월, 납입여부, 금액, 납입날짜.
        for (int i = 1; i < td.fieldCount() && i < sd.fieldCount(); ++i) {
            dInto << db::quoteId(td.field(i).name);
            dFrom << (i == td.fieldIndex(kDuesKey) ? QStringLiteral("?") : db::quoteId(sd.field(i).name));
        }
        const QString sDues = in(QStringLiteral("main"), sd.name);
        const QString tDues = in(kTarget, td.name);
        hasDues = QStringLiteral("select count(*) from %1 where %2 = ?").arg(sDues, sDuesKey);
        clearDues = QStringLiteral("delete from %1 where %2 = ?").arg(tDues, tDuesKey);
        // Read in the order of the source's counter, so the target numbers the new rows in the
        // same sequence.
        dues = QStringLiteral("insert into %1 (%2) select %3 from %4 where %5 = ? order by %6")
                   .arg(tDues, dInto.join(QLatin1Char(',')), dFrom.join(QLatin1Char(',')), sDues, sDuesKey,
                        db::quoteId(sd.field(0).name));
    }
};

} // namespace

struct MemberCopier::Statements : CopyStatements {
    using CopyStatements::CopyStatements;
};

// The statements from both files' definitions, after the check that the target is a member file of the source's
// layout.
std::unique_ptr<MemberCopier::Statements> MemberCopier::prepare(db::Database &source, const QString &targetPath)
{
    const db::TableDef sm = source.tableDef(kMemberTable);
    const db::TableDef sd = source.tableDef(kDuesTable);
    // ChkDb compares the field count and the last field's type, not the names; this is what allows
    // the pairing by position.
    if (!ChkDb(targetPath, sm))
        layoutDiffers(targetPath);
    db::TableDef tm, td;
    {
        // Opened on its own only to read the definitions; the block lets go of it before the
        // constructor attaches the same file.
        auto target = db::Database::open(targetPath, db::Database::Mode::ReadOnly);
        tm = target->tableDef(kMemberTable);
        td = target->tableDef(kDuesTable);
    }
    // The statements look the field up by this index, so a dues table without 회원번호 has to be
    // refused before they are built.
    if (sd.fieldIndex(kDuesKey) < 0 || td.fieldIndex(kDuesKey) < 0)
        layoutDiffers(targetPath);
    return std::make_unique<MemberCopier::Statements>(sm, tm, sd, td);
}

// prepare runs in the initialiser list, before the attach: when the layout is refused the
// exception leaves with nothing attached, and the destructor does not run.
MemberCopier::MemberCopier(db::Database &source, const QString &targetPath)
    : source_(source), sql_(prepare(source, targetPath))
{
    source_.attach(targetPath, kTarget);
}

// Destructors must not let an exception out, as that would end the program; so a failed detach is
// dropped here.
MemberCopier::~MemberCopier()
{
    try {
        source_.detach(kTarget);
    } catch (const AppError &) {
        // the connection is closing or already lost the file: nothing is left attached
    }
}

bool MemberCopier::copy(qint64 key, MemberCopy &copied)
{
    // Example: key 7 is free in the target and stays 7; if it is taken and the largest number
    // there is 120, the member becomes 121. The maximum is read again for each clash, so the next
    // one gets 122.
    qint64 number = key;
    if (source_.scalar(sql_->taken, {key}).toLongLong() > 0)
        number = source_.scalar(sql_->next).toLongLong();
    if (source_.execute(sql_->member, {number, key}) == 0)
        return false;   // no longer in the file
    ++copied.members;
    if (source_.scalar(sql_->hasDues, {key}).toLongLong() == 0)
        return true;   // the target's own dues under that number stay
    // Dues can lie under a number that no member has. They are removed first, since the unique
    // index on member, year and month would refuse a second row for the same month.
    source_.execute(sql_->clearDues, {number});
    copied.dues += source_.execute(sql_->dues, {number, key});
    return true;
}

MemberCopy copyMembers(db::Database &source, const QString &targetPath, const QList<qint64> &keys,
                       const Progress &progress)
{
    // Declared before the transaction and therefore destroyed after it: the transaction has ended
    // by the time the target is detached.
    MemberCopier copier(source, targetPath);
    MemberCopy copied;
    db::Transaction t(source);
    for (int k = 0; k < keys.size(); ++k) {
        // Runs before the copy of keys 0, 100, 200 and so on. For 250 keys it reports 0, 100 and
        // 200, never 250.
        if (progress && k % 100 == 0)
            progress(k, int(keys.size()));
        copier.copy(keys[k], copied);
    }
    t.commit();
    return copied;
}

} // namespace data
