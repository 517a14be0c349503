// The area-code pass over an addr of 50,000 rows whose codes are all wrong: the count the question shows, then the
// rewrite in one transaction. The baseline is a plain sqlite3 loop on the same file doing the same: every row read
// and its code found by the same function, the rows to change counted, then an UPDATE by rowid of each in one
// transaction. Before each run every ddd is set wrong again (not timed); ours and the baseline in turns.
#include "addresses/area_code_rules.h"
#include "addresses/zip_file.h"
#include "platform/db/database.h"
#include "support/bench_report.h"
#include "support/temp_program.h"

#include <QCoreApplication>
#include <cstdio>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace {

constexpr int kRows = 50000;
constexpr int kRuns = 7;

const QStringList kPlaces{"서울 종로구 관철동", "경기 광명시 철산동", "경기 고양시 덕양구 덕은동", "경기 부천시 소사구 옥길동",
                          "경북 경산시 중방동", "충북 청원군 강외면 오송리", "세종 조치원읍", "전남 목포시 용당동",
                          "경기  광명시", "강원 춘천시 효자동", "제주 제주시 이도동", "부산 해운대구 우동"};

void bareExec(sqlite3 *h, const char *sql)
{
    char *err = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "bare: %s\n", err);
        sqlite3_free(err);
    }
}

QString columnText(sqlite3_stmt *st, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

// The same pass as a plain loop: every row read, its code from the same function, the rows whose code differs
// counted; then an UPDATE by rowid of each of them, in one transaction. The number of rows changed.
int barePass(sqlite3 *h)
{
    std::vector<std::pair<qint64, QByteArray>> changes;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, "select rowid, Address, ddd from addr order by rowid", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QByteArray code = addresses::areaCodeFor(columnText(st, 1)).toUtf8();
        if (sqlite3_column_type(st, 2) == SQLITE_NULL
            || QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 2)), sqlite3_column_bytes(st, 2)) != code)
            changes.emplace_back(sqlite3_column_int64(st, 0), code);
    }
    sqlite3_finalize(st);
    bareExec(h, "begin");
    sqlite3_prepare_v2(h, "update addr set ddd = ? where rowid = ?", -1, &st, nullptr);
    for (const auto &[rowid, code] : changes) {
        sqlite3_bind_text(st, 1, code.constData(), int(code.size()), SQLITE_STATIC);
        sqlite3_bind_int64(st, 2, rowid);
        if (sqlite3_step(st) != SQLITE_DONE)
            std::fprintf(stderr, "bare: %s\n", sqlite3_errmsg(h));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bareExec(h, "commit");
    return int(changes.size());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TempProgram p;
    const QString path = p.home() + addresses::kZipFileName;
    auto zip = db::Database::create(path, addresses::kZipKind, {addresses::addrTable(), addresses::jbCodeTable()});
    {
        db::Transaction t(*zip);
        for (int i = 0; i < kRows; ++i)
            zip->insertRow(addresses::kAddrTable,
                           {QStringLiteral("%1-%2").arg(100 + i / 1000).arg(i % 1000, 3, 10, QLatin1Char('0')),
                            kPlaces[i % kPlaces.size()] + QStringLiteral(" %1").arg(i), QStringLiteral("99"), QString()});
        t.commit();
    }
    sqlite3 *h = zip->handle();
    const auto spoil = [&] { bareExec(h, "update addr set ddd = '99'"); };

    int changed = 0, bareChanged = 0;
    bench::compare(QStringLiteral("area-code pass (count, then rewrite) over %1 rows").arg(kRows), kRuns,
                   [&] {
                       const addresses::AreaCodePlan plan = addresses::planAreaCodes(*zip);
                       changed = addresses::applyAreaCodes(*zip, plan).changed;
                       if (plan.toChange != changed)
                           std::fprintf(stderr, "plan %d, changed %d\n", plan.toChange, changed);
                   },
                   QStringLiteral("bare sqlite3 loop: rows read, codes by the same function, an UPDATE by rowid each"),
                   [&] { bareChanged = barePass(h); }, spoil);
    std::printf("  rows %d, changed %d (baseline %d)\n", kRows, changed, bareChanged);
    return 0;
}
