// Speed of the batch dues amounts on a generated file of 50,000 members with five years of dues (3 million 금액
// rows), beside the bare prepared statements (sqlite3 C API, the same connection) writing the same rows:
// - a fixed amount for one month no member has yet, for all members in the list's order: 50,000 rows added,
//   beside a prepared INSERT per row;
// - the paid mark of that month: 50,000 rows marked paid with the working date and 50,000 cash-book postings,
//   beside a prepared UPDATE (RETURNING the row's number and amount) and a prepared INSERT per member.
// Each run is one transaction; ours and the baseline run in turns, the month put back before each run (not
// timed). Goal: at most 1.5x each.
// Usage: bench_dues_batch [members] [years]
#include "dues/batch_amounts.h"
#include "platform/db/database.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/temp_program.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 11;
constexpr int kYear = 2025;   // after the generated years: no member has a row of it

void exec(sqlite3 *h, const char *sql)
{
    if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        std::printf("  ** the baseline failed: %s\n", sqlite3_errmsg(h));
}

sqlite3_stmt *prepare(sqlite3 *h, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
        std::printf("  ** the baseline cannot prepare: %s\n", sqlite3_errmsg(h));
    return st;
}

void bindText(sqlite3_stmt *st, int i, const QString &v)
{
    sqlite3_bind_text16(st, i, v.utf16(), int(v.size() * 2), SQLITE_TRANSIENT);
}

void done(sqlite3_stmt *st)
{
    if (sqlite3_step(st) != SQLITE_DONE)
        std::printf("  ** the baseline's statement failed\n");
    sqlite3_reset(st);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto [members, years] = bench::fileSize(argc, argv);
    TempProgram p;
    const QString path = fixture::generateProgramFile(p.home(), members, years);

    auto d = db::Database::open(path);
    sqlite3 *h = d->handle();
    QList<qint64> keys;
    for (const qint64 k : d->loadKeys(QStringLiteral("select codeman from [회원명부] order by 성명, codeman")))
        keys << k;
    std::printf("%d members, %lld 금액 rows\n", int(keys.size()),
                d->scalar(QStringLiteral("select count(*) from [금액]")).toLongLong());

    dues::BatchRequest amount;
    amount.kind = dues::BatchKind::FixedAmount;
    amount.amountText = QStringLiteral("30,000");
    amount.months = {{kYear, 0}};
    amount.keepExisting = true;
    amount.members = keys;
    amount.workingDate = QDate(kYear, 1, 15);
    const auto removeMonth = [&] { d->execute(QStringLiteral("delete from [금액] where 년도 = ?"), {kYear}); };
    const auto check = [&](const dues::BatchOutcome &o) {
        if (o.kind != dues::BatchOutcome::Kind::Done || o.count != keys.size())
            std::printf("  ** the batch wrote %d members: %s\n", o.count, qPrintable(o.message));
    };

    bench::compare(
        QStringLiteral("amount of one month, all members"), kRuns, [&] { check(dues::applyBatchAmount(*d, amount)); },
        QStringLiteral("bare sqlite3: a prepared INSERT (an amount there kept) a member, one transaction"),
        [&] {
            exec(h, "begin");
            // An amount already there is kept, as the batch keeps it.
            sqlite3_stmt *ins = prepare(h, "insert into [금액] (회원번호, 년도, 월, 납입여부, 금액, 납입날짜) "
                                           "values (?, ?, 0, 0, ?, '') on conflict (회원번호, 년도, 월) do update "
                                           "set 금액 = excluded.금액 where coalesce([금액].금액, 0) = 0");
            for (const qint64 k : keys) {
                sqlite3_bind_int64(ins, 1, k);
                sqlite3_bind_int(ins, 2, kYear);
                sqlite3_bind_int64(ins, 3, 30000);
                done(ins);
            }
            sqlite3_finalize(ins);
            exec(h, "commit");
        },
        removeMonth);

    // The month with its amounts stays for the paid mark; each run starts from it unpaid and without postings.
    removeMonth();
    check(dues::applyBatchAmount(*d, amount));
    dues::BatchRequest paid = amount;
    paid.kind = dues::BatchKind::PaidMark;
    const auto unpay = [&] {
        d->execute(QStringLiteral("delete from [Money] where Serial_KA_ID in (select Serial_KA from [금액] where 년도 = ?)"),
                   {kYear});
        d->execute(QStringLiteral("update [금액] set 납입여부 = 0, 납입날짜 = '' where 년도 = ?"), {kYear});
    };
    const QString date = paid.workingDate.toString(QStringLiteral("yyyy-MM-dd"));
    bench::compare(
        QStringLiteral("paid mark of one month with its postings"), kRuns, [&] { check(dues::applyBatchAmount(*d, paid)); },
        QStringLiteral("bare sqlite3: a name SELECT, an UPDATE ... RETURNING and a posting INSERT a member"),
        [&] {
            exec(h, "begin");
            sqlite3_stmt *name = prepare(h, "select 성명, 그룹, 참고14 from [회원명부] where codeman = ?");
            sqlite3_stmt *upd = prepare(h, "update [금액] set 납입여부 = 1, 납입날짜 = ? where 회원번호 = ? and "
                                           "년도 = ? and 월 = 0 and 금액 <> 0 and 납입여부 = 0 "
                                           "returning Serial_KA, 금액");
            sqlite3_stmt *ins = prepare(h, "insert into [Money] (Serial_KA_ID, 수입지출, 날짜, 명칭, 적요, 수입, 지출, "
                                           "내용) values (?, 0, ?, '회비', ?, ?, 0, '현금')");
            for (const qint64 k : keys) {
                sqlite3_bind_int64(name, 1, k);
                QString summary;
                if (sqlite3_step(name) == SQLITE_ROW)
                    summary = QStringLiteral("1월분회비 %1-%2(%3)")
                                  .arg(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(name, 1))),
                                       QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(name, 2))),
                                       QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(name, 0))));
                sqlite3_reset(name);
                bindText(upd, 1, date);
                sqlite3_bind_int64(upd, 2, k);
                sqlite3_bind_int(upd, 3, kYear);
                if (sqlite3_step(upd) == SQLITE_ROW) {
                    sqlite3_bind_int64(ins, 1, sqlite3_column_int64(upd, 0));
                    bindText(ins, 2, date);
                    bindText(ins, 3, summary);
                    sqlite3_bind_int64(ins, 4, sqlite3_column_int64(upd, 1));
                    done(ins);
                }
                sqlite3_reset(upd);
            }
            sqlite3_finalize(name);
            sqlite3_finalize(upd);
            sqlite3_finalize(ins);
            exec(h, "commit");
        },
        unpay);
    return 0;
}
