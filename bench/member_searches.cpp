// Speed of the dialog searches of the main screen beside a plain sqlite3 C loop running the same bound statement on
// the same file, on a generated file of 50,000 members with five years of dues:
// - the multi-condition search of three ticked rows (성명 비슷 "김", 주소(회사) 비슷 "서울", 직책 같음 "회장"),
//   joined with And and with Or: the dialog's check that a member matches and the list's keys loaded in the
//   list's order; the baseline selects the keys with the same bound WHERE and ORDER BY;
// - the payment-date search (one month of the working year): the same, against its bare statement.
// Goals: the multi-condition search at most 1.5x the bare statement and under 100 ms. The baseline is the faster of
// SQLite's own plan for the statement and the member table read whole (NOT INDEXED): SQLite may walk the sort index
// and look every row up where reading the table and sorting is faster. Ours and the baselines run in turns.
// Usage: bench_member_searches [members] [years]
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "roster/complex_search.h"
#include "members/member_list.h"
#include "roster/search_steps.h"
#include "members/sort_order.h"
#include "support/bare_member.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/temp_program.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

namespace {

constexpr int kRuns = 9;
constexpr int kWorkYear = 2024;

// The keys of a statement with its values bound as the program binds them.
std::vector<sqlite3_int64> boundKeys(const bench::BareMember &bare, const QString &sql, const QVariantList &values)
{
    sqlite3_stmt *st = bare.prepare(sql);
    QList<QByteArray> texts;   // alive until the statement is done
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values[i];
        if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
        } else {
            texts << v.toString().toUtf8();
            sqlite3_bind_text(st, i + 1, texts.last().constData(), int(texts.last().size()), SQLITE_STATIC);
        }
    }
    std::vector<sqlite3_int64> keys;
    while (sqlite3_step(st) == SQLITE_ROW)
        keys.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    return keys;
}

void reportKeys(const members::MemberListModel &list, const std::vector<sqlite3_int64> &keys)
{
    std::printf("  %d members%s\n", list.count(),
                bench::sameKeys(list, keys) ? "" : "  ** the keys differ from the bare statement's");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto [members, years] = bench::fileSize(argc, argv);
    TempProgram program;
    const QString path = program.home() + QStringLiteral("데이타/Member.mdb");
    QDir().mkpath(program.home() + QStringLiteral("데이타"));
    QElapsedTimer gen;
    gen.start();
    const fixture::GeneratedFile g = fixture::generateMemberFile(path, members, years, kWorkYear);
    std::printf("generated %d members, %lld dues rows in %.1f s\n", g.members, static_cast<long long>(g.duesRows),
                double(gen.elapsed()) / 1000);

    auto member = db::Database::open(path);
    const bench::BareMember bare(path);
    const QStringList names = data::memberTable().fieldNames();
    const QString sort = members::DefSort({1, 10, true}, names, members::FieldFlags{});
    members::MemberListModel list;
    AppState &state = program.state;
    state.gdbMember = member;
    const auto bareSql = [&](const members::Condition &c) {
        return QStringLiteral("Select [회원명부].codeman from 회원명부 where (") + c.sql + QStringLiteral(") ") + sort;
    };
    const auto refresh = [&] {
        members::ListFilter f;
        f.where = state.gsWhere;
        f.params = state.gsWhereParams;
        list.refresh(member, f, sort);
    };

    const auto plans = [&](const members::Condition &c, std::vector<sqlite3_int64> &keys) {
        return bench::planBaselines(QStringLiteral("bare SQLite SELECT of the keys, same bound WHERE and ORDER BY"),
                                    bareSql(c), QStringLiteral("회원명부"),
                                    [&bare, &keys, c](const QString &sql) { keys = boundKeys(bare, sql, c.values); });
    };

    roster::ComplexSearch search = roster::defaultComplexSearch();
    search.rows[0] = {true, 1, roster::ComplexSimilar, QStringLiteral("김")};
    search.rows[1] = {true, 3, roster::ComplexSimilar, QStringLiteral("서울")};
    search.rows[2] = {true, 2, roster::ComplexSame, QStringLiteral("회장")};
    for (const bool orJoin : {false, true}) {
        search.orJoin = orJoin;
        const members::Condition c = *roster::complexCondition(names, search);
        std::vector<sqlite3_int64> keys;
        bench::compare(orJoin ? QStringLiteral("복합 검색, three rows, Or (goal <= 1.5x, < 100 ms)")
                              : QStringLiteral("복합 검색, three rows, And (goal <= 1.5x, < 100 ms)"),
                       kRuns,
                       {QString(),
                        [&] {
                            const std::optional<members::Condition> clause = roster::complexCondition(names, search);
                            if (!roster::findsMembers(*member, *clause))
                                std::printf("  ** nobody found\n");
                            roster::replaceConditions(state, *clause);
                            refresh();
                        }},
                       plans(c, keys));
        reportKeys(list, keys);
    }

    const members::Condition paid = members::paymentDateCondition(kWorkYear, QStringLiteral("2024-03-01"),
                                                                QStringLiteral("2024-03-31"));
    std::vector<sqlite3_int64> keys;
    bench::compare(QStringLiteral("payment date, one month of the working year"), kRuns,
                   {QString(),
                    [&] {
                        state.gsWhere = {};
                        state.gsWhereParams = {};
                        if (roster::narrowBy(state, paid, false).result != roster::Narrowed::Found)
                            std::printf("  ** nobody found\n");
                        refresh();
                    }},
                   plans(paid, keys));
    reportKeys(list, keys);
    return 0;
}
