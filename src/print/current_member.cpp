/*
 * Looks up one member by a bound key and converts the row through an index built from column
 * names, since select * promises no order.
 */
#include "print/current_member.h"

#include "platform/db/database.h"

namespace print {

members::RecordValues memberView(db::Database *member, qint64 codeman)
{
    if (!member || codeman == 0)
        return {};
    const db::Recordset rs = member->query(QStringLiteral("select * from [회원명부] where codeman = ?"), {codeman});
    if (rs.recordCount() == 0)
        return {};
    return members::recordValues(rs.row(0), members::RecordFieldIndex::fromNames(rs.fieldNames()));
}

} // namespace print
