// Speed of the dues views beside the bare SQLite statements reading the same rows, on a generated file of 50,000
// members with five years of dues (3 million 금액 rows): the non-payer and payer lists of a month, the year
// sheet's data (every member x 12 months) and every member's arrears. Goal: at most 1.5 times the bare statements.
// The baselines build what ours builds: the lists' keys, the sheet's member rows in the keys' order and a hash of
// each member's months, a hash of the arrears.
// Ours and the baselines in turns; a list's baseline is the faster of SQLite's own plan and the member table read
// whole.
// Usage: bench_dues_views [members] [years]
#include "common/app_state.h"
#include "dues/dues_sheets.h"
#include "dues/payer_lists.h"
#include "platform/db/database.h"
#include "support/bare_member.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/temp_program.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace {

const int kRuns = 7;
const int kYear = 2024;     // the generator's last year
const int kMonth = 5;       // May
const QString kSort = QStringLiteral("Order By 성명");

// The bare list: the member keys of the month's rows in name order, the values bound as ours are, in the plain
// set-based statement.
const QString kListSql = QStringLiteral("select codeman from [회원명부] where codeman in (select 회원번호 from [금액] "
                                        "where 년도 = ? and 월 = ? and 금액 <> 0 and 납입여부 = ?) order by 성명");
std::vector<sqlite3_int64> bareList(const bench::BareMember &bare, const QString &sql, int paid)
{
    sqlite3_stmt *st = bare.prepare(sql);
    sqlite3_bind_int(st, 1, kYear);
    sqlite3_bind_int(st, 2, kMonth - 1);
    sqlite3_bind_int(st, 3, paid);
    std::vector<sqlite3_int64> keys;
    while (sqlite3_step(st) == SQLITE_ROW)
        keys.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    return keys;
}

QString columnText(sqlite3_stmt *st, int c)
{
    const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(st, c)) : QString();
}

// The bare year-sheet reads, building what ours builds: every member by key in chunks of 256 into a row of its
// nine fields, placed in the keys' order; and the year's rows into a hash of each member's twelve months.
std::vector<dues::SheetMember> bareMembers(const bench::BareMember &bare, const std::vector<qint64> &keys)
{
    QString marks;
    for (int i = 0; i < 256; ++i)
        marks += i ? QStringLiteral(", ?") : QStringLiteral("?");
    sqlite3_stmt *st = bare.prepare(QStringLiteral("select codeman, 회사명, 성명, 전화1, 참고14, 주소21, 주소22, 비고1, 그룹 "
                                                   "from [회원명부] where codeman in (%1)")
                                        .arg(marks));
    std::vector<dues::SheetMember> out;
    out.reserve(keys.size());
    std::unordered_map<qint64, dues::SheetMember> chunk;
    for (size_t first = 0; first < keys.size(); first += 256) {
        for (size_t i = 0; i < 256; ++i) {
            if (first + i < keys.size())
                sqlite3_bind_int64(st, int(i + 1), keys[first + i]);
            else
                sqlite3_bind_null(st, int(i + 1));
        }
        chunk.clear();
        while (sqlite3_step(st) == SQLITE_ROW) {
            const qint64 key = sqlite3_column_int64(st, 0);
            chunk[key] = {key,
                          columnText(st, 1),
                          columnText(st, 2),
                          columnText(st, 3),
                          columnText(st, 4),
                          columnText(st, 5),
                          columnText(st, 6),
                          columnText(st, 7),
                          columnText(st, 8)};
        }
        sqlite3_reset(st);
        for (size_t i = first; i < std::min(first + 256, keys.size()); ++i)
            if (auto it = chunk.find(keys[i]); it != chunk.end())
                out.push_back(it->second);
    }
    sqlite3_finalize(st);
    return out;
}

QHash<qint64, dues::YearDues> bareYearRows(const bench::BareMember &bare)
{
    sqlite3_stmt *st = bare.prepare(QStringLiteral("select 회원번호, 월, 금액, 납입여부, 납입날짜 from [금액] where 년도 = ? "
                                                   "and 월 >= 0 and 월 <= 11"));
    sqlite3_bind_int(st, 1, kYear);
    QHash<qint64, dues::YearDues> out;
    while (sqlite3_step(st) == SQLITE_ROW)
        out[sqlite3_column_int64(st, 0)][size_t(sqlite3_column_int(st, 1))] =
            dues::DuesCell{sqlite3_column_int64(st, 2), sqlite3_column_int(st, 3), columnText(st, 4)};
    sqlite3_finalize(st);
    return out;
}

QHash<qint64, qint64> bareArrears(const bench::BareMember &bare)
{
    sqlite3_stmt *st = bare.prepare(QStringLiteral("select 회원번호, sum(금액) from [금액] where 납입여부 = 0 and 월 < 12 "
                                                   "and 금액 is not null group by 회원번호"));
    QHash<qint64, qint64> out;
    while (sqlite3_step(st) == SQLITE_ROW)
        out.insert(sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1));
    sqlite3_finalize(st);
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto [members, years] = bench::fileSize(argc, argv);
    TempProgram p;
    const QString path = fixture::generateProgramFile(p.home(), members, years);
    const auto member = db::Database::open(path);
    const bench::BareMember bare(path);
    const members::ListFilter noFilter;

    bool sameLists = true;
    for (const auto &[paid, what] : {std::pair{0, "미납자 list of a month"}, std::pair{1, "납입자 list of a month"}}) {
        const dues::ListButton button = paid ? dues::ListButton::Payers : dues::ListButton::NonPayers;
        std::vector<qint64> ours;
        bench::compare(QString::fromUtf8(what), kRuns,
                       {QString(),
                        [&, paid = paid, button] {
                            ours = dues::payerList(*member, noFilter, kSort, kYear, {true, kMonth, paid, 0}, button).keys;
                        }},
                       bench::planBaselines(QStringLiteral("bare SQLite SELECT of the keys, codeman in (the month's rows)"), kListSql,
                                            QStringLiteral("회원명부"),
                                            [&, paid = paid](const QString &sql) { bareList(bare, sql, paid); }));
        std::printf("  %zu members listed\n", ours.size());
        // Names alike may stand in either order under another plan: ours lists them as SQLite's own plan does.
        const std::vector<sqlite3_int64> theirs = bareList(bare, kListSql, paid);
        sameLists = sameLists && std::equal(ours.begin(), ours.end(), theirs.begin(), theirs.end());
    }

    const std::vector<qint64> all = member->loadKeys(QStringLiteral("select codeman from [회원명부] order by codeman"));
    qint64 cells = 0;
    const bench::Comparison sheetMembers = bench::measure(
        kRuns, {QString(), [&] { cells = dues::sheetMembers(*member, all).size(); }},
        {{QStringLiteral("bare sqlite3: the members by key, 256 a statement, into rows in the keys' order"),
          [&] { cells += qint64(bareMembers(bare, all).size()); }}});
    const bench::Comparison yearDues =
        bench::measure(kRuns, {QString(), [&] { cells = dues::yearDues(*member, kYear).size(); }},
                       {{QStringLiteral("bare sqlite3: the year's rows, one statement, into a hash of months"),
                         [&] { cells += bareYearRows(bare).size(); }}});
    bench::report(QStringLiteral("year sheet's data (members x 12 months)"), bench::sum({&sheetMembers, &yearDues}));
    bench::report(QStringLiteral("  its members, by key"), sheetMembers);
    bench::report(QStringLiteral("  its dues rows of the year"), yearDues);
    const QList<dues::SheetMember> m = dues::sheetMembers(*member, all);
    const QHash<qint64, dues::YearDues> d = dues::yearDues(*member, kYear);
    bench::alone(QStringLiteral("  year sheet's cells from that data"), kRuns,
                 [&] { cells = dues::yearSheet(kYear, m, d, true).size(); },
                 QStringLiteral("the sheet's cells made in memory, nothing read"));
    std::printf("  %lld cells\n", static_cast<long long>(cells));

    qint64 withArrears = 0;
    bench::compare(QStringLiteral("every member's arrears"), kRuns, [&] { withArrears = dues::allArrears(*member).size(); },
                   QStringLiteral("bare sqlite3: one GROUP BY statement stepped through into a hash"),
                   [&] { withArrears = bareArrears(bare).size(); });
    std::printf("  %lld members with arrears\n", static_cast<long long>(withArrears));
    std::printf("\nlists equal to the bare statements' keys: %s\n", sameLists ? "yes" : "NO");
    return sameLists ? 0 : 1;
}
