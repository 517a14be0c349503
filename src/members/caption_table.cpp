/*
 * Loads and stores the captions in the single row of their table. Reading and saving find that row
 * with the same query, so a save changes the row that was read. An empty table is filled on
 * reading but is an error on saving.
 */
#include "members/caption_table.h"

#include "platform/app_error.h"
#include "platform/error_log.h"

#include "platform/app_error.h"
#include "data/member_schema.h"
#include "platform/db/database.h"

namespace members {

namespace {
QString field(int i)
{
    return QStringLiteral("항목%1").arg(i);
}

// The rowid stands first because saveCaptions takes this query's scalar as the key of its update.
QString firstRowSql()
{
    return QStringLiteral("Select rowid, * from [항목이름] order by [항목34] limit 1");
}
} // namespace

Captions readCaptions(db::Database &member, const Captions &defaults)
{
    db::Recordset rs = member.query(firstRowSql());
    if (rs.recordCount() == 0) {
        // The values go in by position: the 34 captions for 항목0 to 항목33, then the text for 항목34,
        // the column the query sorts by.
        QVariantList row;
        for (const QString &c : defaults)
            row << c;
        row << QStringLiteral("가");
        member.insertRow(data::kCaptionTable, row);
        return defaults;
    }
    Captions c;
    // Fields are fetched by name, so the rowid in front of the columns shifts nothing.
    for (int i = 0; i < kScreenFields; ++i)
        c[i] = rs.text(field(i));
    return c;
}

void saveCaptions(db::Database &member, const Captions &captions)
{
    // Checked before any statement runs, so one caption that is too long leaves all the stored
    // ones as they were.
    if (const std::optional<int> bad = captionTooLong(captions))
        throw AppError(AppError::InvalidArgument, captionTooLongMessage(captions, *bad), QStringLiteral("ChangLbl.frm"));
    const QVariant rowid = member.scalar(firstRowSql());
    if (rowid.isNull())
        throw AppError(AppError::NoCurrentRecord, QStringLiteral("항목 이름을 저장할 레코드가 없습니다."),
                       QStringLiteral("ChangLbl.frm"));
    QString sql = QStringLiteral("Update [항목이름] set ");
    QVariantList params;
    // Placeholders and parameters grow in step, giving "[항목0] = ?, [항목1] = ?" and so on; the rowid
    // must be added last, as its placeholder closes the statement.
    for (int i = 0; i < kScreenFields; ++i) {
        sql += (i ? QStringLiteral(", [") : QStringLiteral("[")) + field(i) + QStringLiteral("] = ?");
        params << (captions[i].isNull() ? QStringLiteral("") : captions[i]);   // empty, not Null
    }
    sql += QStringLiteral(" where rowid = ?");
    params << rowid;
    member.execute(sql, params);
}

Captions captionsOrDefaults(db::Database *member, const QString &source, const QString &procedure)
{
    if (!member)
        return defaultCaptions();
    // Only an AppError is turned into the defaults; other exceptions pass through.
    try {
        return readCaptions(*member);
    } catch (const AppError &e) {
        LogError(source, procedure, e);
        return defaultCaptions();
    }
}

} // namespace members
