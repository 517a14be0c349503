/*
 * Runs a piece of work on the member file inside one busy period and one transaction, and turns an
 * AppError into a result the window can show. The two helpers serve such work: the member keys
 * travel to SQL as a single JSON text, and the rows they name come back with codeman in front.
 */
#include "addresses/member_batch.h"

#include "common/busy_guard.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "platform/error_log.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace addresses {

BatchOutcome runMemberBatch(AppState &state, const QString &procedure, const QString &failText,
                            const std::function<void(db::Database &, BatchOutcome &)> &work)
{
    BusyGuard busy(state);
    BatchOutcome outcome;
    try {
        if (!state.gdbMember || !state.gdbMember->isOpen())
            throw AppError(AppError::DatabaseError, QStringLiteral("회원 데이타 파일이 열려 있지 않습니다."),
                           QStringLiteral("addresses"));
        db::Database &m = *state.gdbMember;
        db::Transaction t(m);
        outcome.ok = true;   // the work may mark its own outcome as failed
        work(m, outcome);
        t.commit();
    } catch (const AppError &e) {
        LogError(QStringLiteral("Top"), procedure, e);
        // A fresh outcome is returned, because the work may already have counted members whose
        // changes were rolled back.
        BatchOutcome failed;
        failed.ok = false;
        failed.message = failText + QStringLiteral("\n") + e.description;
        return failed;
    }
    return outcome;
}

// The keys 3 and 17 become "[3,17]", so the statement has one parameter however long the list is.
// An empty list gives "[]", which matches no row.
QString keysJson(const QList<qint64> &keys)
{
    QJsonArray a;
    for (const qint64 k : keys)
        a.append(k);
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

db::Recordset listedRows(db::Database &member, const QList<int> &positions, const QList<qint64> &keys,
                         QStringList *quotedNames)
{
    const db::TableDef def = member.tableDef(data::kMemberTable);
    QStringList names;
    // Positions must not be empty, or the select would end its field list on a comma. As codeman
    // takes place 0, the field at positions[i] is found at row[i + 1].
    for (const int p : positions)
        names << db::quoteId(def.field(p).name);
    if (quotedNames)
        *quotedNames = names;
    return member.query(QStringLiteral("select codeman, %1 from [회원명부] where codeman in (select value from json_each(?))")
                            .arg(names.join(QStringLiteral(", "))),
                        {keysJson(keys)});
}

} // namespace addresses
