/*
 * Makes members in two ways: memberRow builds a row in memory with unnamed fields Null, and
 * addMember inserts one with unnamed fields as empty text. Both follow the field order of
 * data::memberTable().
 */
#include "member_fixture.h"

#include "common/app_state.h"
#include "data/member_file.h"
#include "data/member_schema.h"
#include "platform/db/database.h"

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
        row[memberFieldNames().indexOf(it.key())] = it.value();
    return row;
}

qint64 addMember(db::Database &db, const Fields &fields)
{
    const db::TableDef def = data::memberTable();
    QVariantList row;
    // The last field gets no blank value; codeman is passed on only when the caller names it,
    // below.
    for (int i = 0; i < def.fieldCount() - 1; ++i)
        row << QString("");
    QList<QPair<QString, QVariant>> values;
    for (int i = 0; i < row.size(); ++i) {
        QVariant v = row[i];
        // No break here, so of two entries with the same name the later one wins.
        for (const auto &[name, given] : fields)
            if (name == def.field(i).name)
                v = given;
        values << qMakePair(def.field(i).name, v);
    }
    for (const auto &[name, given] : fields)
        if (name == QLatin1String("codeman"))
            values << qMakePair(name, given);
    return db.insert(data::kMemberTable, values);
}

void addDues(db::Database &db, qint64 member, int year, int month, qint64 amount, int paid, const QString &date)
{
    db.insert(data::kDuesTable, {{QStringLiteral("회원번호"), member}, {QStringLiteral("년도"), year},
                                 {QStringLiteral("월"), month}, {QStringLiteral("금액"), amount},
                                 {QStringLiteral("납입여부"), paid}, {QStringLiteral("납입날짜"), date}});
}

void startWithMemberFile(AppState &state)
{
    state.gsLoginId = QStringLiteral("tester");
    // The account id is set before this call, and the file is opened only after it.
    data::DefDbName(state);
    data::openMemberDatabase(state);
}

} // namespace fixture
