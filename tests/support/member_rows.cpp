#include "support/member_rows.h"

#include "data/member_schema.h"

namespace fixture {

const QStringList &memberFieldNames()
{
    static const QStringList names = [] {
        QStringList n;
        for (const auto &f : data::memberTable().fields)
            n << f.name;
        return n;
    }();
    return names;
}

QVariantList memberRow(const QVariantMap &fields)
{
    QVariantList row(memberFieldNames().size());
    for (auto it = fields.begin(); it != fields.end(); ++it)
        if (const qsizetype i = memberFieldNames().indexOf(it.key()); i >= 0)
            row[i] = it.value();
    return row;
}

} // namespace fixture
