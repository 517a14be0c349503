/*
 * Builds print-table rows by field name. The names are read once from the member table's
 * definition, and a row is a list of values lying at the places of those names. companyMember goes
 * through memberRow too, so its rows follow the table's field order.
 */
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
    // Starts with an invalid QVariant for each field, so fields the map doesn't name stay Null.
    QVariantList row(memberFieldNames().size());
    for (auto it = fields.begin(); it != fields.end(); ++it)
        if (const qsizetype i = memberFieldNames().indexOf(it.key()); i >= 0)
            row[i] = it.value();
    return row;
}

QVariantList companyMember(int i, const QVariantMap &changes)
{
    QVariantMap fields{
        {QStringLiteral("성명"), QStringLiteral("회원%1").arg(i)},
        {QStringLiteral("주소11"), QStringLiteral("서울 중구 %1").arg(i)},
        {QStringLiteral("주소12"), QStringLiteral("태평로 %1").arg(i)},
        {QStringLiteral("우편번호1"), QStringLiteral("135-792")},
        {QStringLiteral("회사명"), QStringLiteral("한빛상사 %1").arg(i)},
        {QStringLiteral("배달장소"), QStringLiteral("0")},
    };
    // Inserting over an equal key replaces its value, so a change of 배달장소 to "1" wins over the "0"
    // above.
    fields.insert(changes);
    return memberRow(fields);
}

QList<QVariantList> membersOf(int count, const std::function<QVariantList(int)> &member)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows << member(i);
    return rows;
}

} // namespace fixture
