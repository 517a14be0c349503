#include "support/member_rows.h"

#include "data/member_schema.h"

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
        row[memberFieldNames().indexOf(it.key())] = it.value();
    return row;
}
