#pragma once
// A member file for the main screen's tests, made from the member-file schema on a temporary program folder.
#include "common/app_state.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "members/member_list.h"
#include "support/temp_program.h"

#include <QDir>

namespace rosterfixture {

inline QStringList memberFieldNames()
{
    return data::memberTable().fieldNames();
}

inline std::shared_ptr<db::Database> createMemberFile(const TempProgram &p, const QString &name = "Member.mdb")
{
    QDir().mkpath(p.home() + QStringLiteral("데이타"));
    return data::createMemberFile(p.home() + QStringLiteral("데이타/") + name);
}

// Adds a member from (position, value) pairs; every other text field empty.
inline void addMember(db::Database &d, qint64 key, const QList<QPair<int, QString>> &fields)
{
    const db::TableDef t = data::memberTable();
    QList<QPair<QString, QVariant>> row;
    for (int i = 0; i < data::member::Codeman; ++i) {
        const bool text = t.field(i).type == db::FieldType::Text || t.field(i).type == db::FieldType::Memo;
        row << qMakePair(t.field(i).name, text ? QVariant(QStringLiteral("")) : QVariant(0));
    }
    for (const auto &f : fields)
        row[f.first].second = f.second;
    row << qMakePair(QStringLiteral("codeman"), QVariant(key));
    d.insert(data::kMemberTable, row);
}

// The members the list shows under the state's filter slots, in key order.
inline QList<qint64> listedKeys(db::Database &d, const AppState &state)
{
    members::ListFilter f;
    f.where = state.gsWhere;
    f.params = state.gsWhereParams;
    QList<qint64> k;
    for (const qint64 key :
         d.loadKeys(QStringLiteral("select codeman from 회원명부 ") + f.sql() + QStringLiteral(" order by codeman"),
                    f.values()))
        k << key;
    return k;
}

} // namespace rosterfixture
