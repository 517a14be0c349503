#include "support/member_rows.h"

#include "common/app_state.h"
#include "data/member_schema.h"
#include "data/print_table.h"
#include "platform/db/database.h"
#include "support/member_generator.h"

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

QList<qint64> printGeneratedMembers(AppState &state, int members, const QString &sort, int leftOut)
{
    state.gsLoginId = QStringLiteral("look");
    openGeneratedMemberFile(state, members, 1);
    state.gdbMember->execute(QStringLiteral(
        "Update 회원명부 Set 우편번호1 = substr(우편번호1, 1, 3) || '-' || substr(우편번호1, 4, 2) || '0', "
        "우편번호2 = substr(우편번호2, 1, 3) || '-' || substr(우편번호2, 4, 2) || '0'"));
    state.sSort = sort;
    const std::vector<qint64> all = state.gdbMember->loadKeys(QStringLiteral("Select codeman from 회원명부 ") + sort);
    const QList<qint64> keys(all.begin(), all.end());
    if (!data::BuildPrintSelection(state, {sort, keys.mid(leftOut), true}).ok)
        return {};
    return keys;
}

} // namespace fixture
