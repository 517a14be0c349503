/*
 * Fills the Null fields of one record with a plain value that depends on each field's type.
 * gsDelNull reads the table definition and the row first, then sends one update for each Null
 * field inside a single transaction. Failures are logged here and passed on to the caller.
 */
#include "common/null_fields.h"

#include "platform/app_error.h"
#include "common/app_state.h"
#include "common/busy_guard.h"
#include "platform/error_log.h"
#include "platform/db/database.h"

namespace {

QVariant emptyValueOf(db::FieldType type)
{
    switch (type) {
    case db::FieldType::Text:
    case db::FieldType::Memo:
        return QString(QLatin1String(""));   // the one repair value of text: empty, never a blank
    case db::FieldType::Date:
        return QStringLiteral("1899-12-30");
    case db::FieldType::Double:
        return 0.0;
    // A type without a case of its own gets the integer 0, so a new FieldType that needs another
    // value must be given a case above.
    default:
        return 0;
    }
}

} // namespace

int gsDelNull(AppState &state, db::Database &db, const QString &table, const QString &keyField, const QVariant &key)
{
    try {
        const db::TableDef def = db.tableDef(table);
        const std::optional<QVariantList> row = db.seek(def.name, keyField, {key});
        if (!row)
            throw AppError(AppError::NoCurrentRecord, QStringLiteral("'%1'에 고칠 레코드가 없습니다").arg(def.name));
        // One transaction: a field that cannot be written leaves the whole row as it was.
        const BusyGuard busy(state);
        int filled = 0;
        db::Transaction tx(db);
        // Field i of the definition is taken to be column i of the row, and the shorter of the two
        // ends the loop.
        for (int i = 0; i < def.fieldCount() && i < row->size(); ++i) {
            if (!row->at(i).isNull())
                continue;
            const db::FieldDef &field = def.field(i);
            // Names cannot be bound as parameters, so they are quoted into the text, while the
            // value and key are bound. The row is picked by keyField alone, so that field must be
            // unique: another row with the same key would have its filled fields overwritten too.
            db.execute(QStringLiteral("update %1 set %2 = ? where %3 = ?")
                           .arg(db::quoteId(def.name), db::quoteId(field.name), db::quoteId(keyField)),
                       {emptyValueOf(field.type), key});
            ++filled;
        }
        tx.commit();
        return filled;
    } catch (const AppError &e) {
        LogError(QStringLiteral("null_fields.cpp"), QStringLiteral("gsDelNull"), e);
        throw;
    }
}
