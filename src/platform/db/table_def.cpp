/*
 * Builds field and table definitions as plain values and turns names into quoted SQL identifiers.
 * The FieldDef makers fill the struct by position (name, type, size, zero length allowed,
 * required), so the order of its members must not change without them. textCopyOf builds on the
 * same makers. Names are matched without regard to case, and quoteId throws on a control character
 * instead of altering the name.
 */
#include "platform/db/table_def.h"

#include "platform/app_error.h"

#include <algorithm>

namespace db {

int daoType(FieldType type)
{
    return type == FieldType::AutoNumber ? int(FieldType::Long) : int(type);
}

FieldDef FieldDef::text(const QString &name, int size, bool allowZeroLength)
{
    return FieldDef{name, FieldType::Text, size, allowZeroLength, false};
}
FieldDef FieldDef::memo(const QString &name, bool allowZeroLength)
{
    return FieldDef{name, FieldType::Memo, 0, allowZeroLength, false};
}
FieldDef FieldDef::longInt(const QString &name) { return FieldDef{name, FieldType::Long, 0, true, false}; }
FieldDef FieldDef::integer(const QString &name) { return FieldDef{name, FieldType::Integer, 0, true, false}; }
FieldDef FieldDef::currency(const QString &name) { return FieldDef{name, FieldType::Currency, 0, true, false}; }
FieldDef FieldDef::dbl(const QString &name) { return FieldDef{name, FieldType::Double, 0, true, false}; }
FieldDef FieldDef::date(const QString &name) { return FieldDef{name, FieldType::Date, 0, true, false}; }
FieldDef FieldDef::boolean(const QString &name) { return FieldDef{name, FieldType::Boolean, 0, true, false}; }
// The only maker that sets `required`.
FieldDef FieldDef::autoNumber(const QString &name) { return FieldDef{name, FieldType::AutoNumber, 0, true, true}; }

int TableDef::fieldIndex(const QString &field) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList TableDef::fieldNames() const
{
    QStringList names;
    for (const FieldDef &f : fields)
        names << f.name;
    return names;
}

TableDef textCopyOf(const QString &name, const QList<FieldDef> &fields, int textSize)
{
    TableDef t;
    t.name = name;
    // Each field is made anew from its name, so an AutoNumber becomes an ordinary Text that may be
    // Null.
    for (const FieldDef &f : fields)
        t.fields << (f.type == FieldType::Memo ? FieldDef::memo(f.name) : FieldDef::text(f.name, textSize));
    return t;
}

namespace {
// Covers U+0000 to U+001F and U+007F to U+009F.
bool isControl(QChar c) { return c.category() == QChar::Other_Control; }
} // namespace

bool holdsControlCharacter(const QString &name)
{
    return std::any_of(name.cbegin(), name.cend(), isControl);
}

QString quoteId(const QString &name)
{
    // A NUL ends the statement text where it stands, and no control character belongs in a name of ours; such
    // a name (from an account id, a file) is refused rather than quoted into a different statement.
    if (holdsControlCharacter(name)) {
        // Only the copy for the message is changed: a tab between a and b shows as "a?b".
        QString shown = name;
        std::replace_if(shown.begin(), shown.end(), isControl, QLatin1Char('?'));
        throw AppError(AppError::DatabaseError, QStringLiteral("이름 '%1'에 제어 문자가 들어 있어 쓸 수 없습니다.").arg(shown),
                       QStringLiteral("db"));
    }
    QString q = name;
    // Without the doubling, a quote inside the name would end the identifier early.
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace db
