#pragma once
// Print-table rows for renderer tests: the member table's field names in order and a row with chosen fields (by
// name), every other field Null.
#include "data/member_schema.h"

#include <QStringList>
#include <QVariantList>
#include <initializer_list>
#include <utility>

inline const QStringList &memberFieldNames()
{
    static const QStringList names = [] {
        QStringList n;
        for (const auto &f : data::memberTable().fields)
            n << f.name;
        return n;
    }();
    return names;
}

inline QVariantList memberRow(std::initializer_list<std::pair<const char *, QVariant>> fields)
{
    QVariantList row(memberFieldNames().size());
    for (const auto &[name, value] : fields)
        row[memberFieldNames().indexOf(QString::fromUtf8(name))] = value;
    return row;
}
