// The zip-code editor's list over an addr of 50,000 rows: the keys loaded in zip order and the first screenful of
// rows read as the list shows them. The baseline is a plain sqlite3 loop over the same key SELECT on the same
// file, collecting the rowids. Goal: at most 1.5 times the baseline, and under one second.
#include "addresses/zip_edit.h"
#include "addresses/zip_file.h"
#include "platform/db/database.h"
#include "support/bench_report.h"
#include "support/temp_program.h"

#include <QCoreApplication>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kRows = 50000;
constexpr int kRuns = 9;
constexpr int kScreenful = 30;   // the rows the list shows at once

std::vector<qint64> bareKeys(sqlite3 *h)
{
    std::vector<qint64> keys;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, "select rowid from [addr] order by zipcode, rowid", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        keys.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    return keys;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TempProgram p;
    auto zip = db::Database::create(p.home() + addresses::kZipFileName, addresses::kZipKind,
                                    {addresses::addrTable(), addresses::jbCodeTable()});
    {
        db::Transaction t(*zip);
        // Added out of zip order, as rows typed over the years are.
        for (int i = 0; i < kRows; ++i) {
            const int n = (i * 7919) % kRows;
            zip->insertRow(addresses::kAddrTable,
                           {QStringLiteral("%1-%2").arg(100 + n / 1000).arg(n % 1000, 3, 10, QLatin1Char('0')),
                            QStringLiteral("경기 광명시 철산동 %1").arg(n), QStringLiteral("02"),
                            QStringLiteral("광명시 철산동 %1").arg(n)});
        }
        t.commit();
    }

    addresses::ZipList list(zip);
    int listed = 0;
    QString first;
    const double ours = bench::percentile(bench::timesMs(kRuns, [&] {
        list.loadAll();
        for (int i = 0; i < kScreenful; ++i)
            first = list.data(list.index(i)).toString();
        listed = list.rowCount();
    }), 50);
    std::size_t bareCount = 0;
    const double bare = bench::percentile(bench::timesMs(kRuns, [&] { bareCount = bareKeys(zip->handle()).size(); }), 50);
    std::printf("rows %d, listed %d (baseline %zu), row %d: %s\n", kRows, listed, bareCount, kScreenful,
                first.toUtf8().constData());
    bench::report(QStringLiteral("zip-code editor list ready (%1 keys, %2 rows read)").arg(kRows).arg(kScreenful), ours,
                  bare);
    return 0;
}
