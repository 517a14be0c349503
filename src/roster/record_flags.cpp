/*
 * Saves a flag or the mail-address choice as soon as its control changes. One step decides whether
 * the change counts and collects the fields to write; the other compares them with the stored row
 * and updates it inside a transaction. A field that was changed elsewhere to a different value
 * stops the whole write.
 */
#include "roster/record_flags.h"

#include "data/member_schema.h"
#include "members/record_display.h"
#include "platform/db/database.h"

namespace roster {

std::optional<FlagWrite> RecordFlags::changed(FlagControl control, bool on, qint64 codeman,
                                              const FlagContext &c, const std::array<QString, 6> &boxes) const
{
    // Changes made while a record is being displayed, before activation, on an empty list or
    // during new-member entry must not reach a stored member.
    if (displaying() || !c.activated || c.recordCount < 1 || c.enteringNew)
        return std::nullopt;
    const QString value = on ? QStringLiteral("1") : QStringLiteral("0");
    FlagWrite w;
    w.codeman = codeman;
    switch (control) {
    case FlagControl::ChkAdd:
        if (c.clearing)
            return std::nullopt;
        w.fields = {{QStringLiteral("인쇄추가"), value}};
        break;
    case FlagControl::xChkPrint:
        if (c.clearing)
            return std::nullopt;
        w.fields = {{QStringLiteral("입력일시"), value}};
        break;
    case FlagControl::OptWhere:
        // The caller must fill boxes in this order: two address lines and the zip code of the
        // first address, then the same for the second. They are written together with the choice.
        w.fields = {{QStringLiteral("주소11"), boxes[0]},    {QStringLiteral("주소12"), boxes[1]},
                    {QStringLiteral("우편번호1"), boxes[2]}, {QStringLiteral("주소21"), boxes[3]},
                    {QStringLiteral("주소22"), boxes[4]},    {QStringLiteral("우편번호2"), boxes[5]},
                    {QStringLiteral("배달장소"), value}};
        break;
    }
    return w;
}

FlagResult applyFlagWrite(db::Database &db, const FlagWrite &write, const QVariantList *loaded)
{
    FlagResult out;
    // Opened before the row is read, so that the comparison and the update belong to one
    // transaction; the returns before commit leave nothing written.
    db::Transaction t(db);
    const auto stored = db.seek(data::kMemberTable, QStringLiteral("codeman"), {write.codeman});
    if (!stored)
        return out;
    // Without a loaded row there is nothing to compare, and the fields are written as given.
    if (loaded) {
        const db::TableDef def = db.tableDef(data::kMemberTable);
        for (const auto &[name, value] : write.fields) {
            const int at = def.fieldIndex(name);
            if (at < 0 || at >= loaded->size())
                continue;
            const QString theirs = members::displayText(stored->value(at));
            // Loaded "0", stored "1": writing "0" is a conflict, writing "1" is not, as both sides
            // agree. The loop goes on after a hit so that the result lists each conflicting
            // position.
            if (members::displayText(loaded->value(at)) != theirs && theirs != value)
                out.conflictPositions << at;
        }
        if (!out.conflictPositions.isEmpty()) {
            out.kind = FlagResult::Kind::ChangedElsewhere;
            return out;
        }
    }
    // The field names are this program's own; only the values and the key come from outside.
    QString sql = QStringLiteral("update [회원명부] set ");
    QVariantList params;
    // Values are bound by position, so they are added in the order of their placeholders, with the
    // key last. At least one field is needed for a valid statement.
    for (int i = 0; i < write.fields.size(); ++i) {
        if (i)
            sql += QStringLiteral(", ");
        sql += db::quoteId(write.fields[i].first) + QStringLiteral(" = ?");
        params << write.fields[i].second;
    }
    sql += QStringLiteral(" where codeman = ?");
    params << write.codeman;
    if (db.execute(sql, params) > 0) {
        t.commit();
        out.kind = FlagResult::Kind::Written;
    }
    return out;
}

} // namespace roster
