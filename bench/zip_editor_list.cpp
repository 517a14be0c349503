// The zip-code editor's list over an addr of 50,000 rows: the keys loaded in zip order and the first screenful of
// rows read as the list shows them. The baseline is a plain sqlite3 loop on the same file: the same key SELECT (the
// faster of SQLite's own plan and the table read whole), then the screenful's rows by one statement over their keys
// and their texts as the list shows them. Ours and the baseline in turns. Goal: at most 1.5 times the baseline, and
// under one second.
#include "addresses/zip_edit.h"
#include "addresses/zip_file.h"
#include "common/text_helpers.h"
#include "platform/db/database.h"
#include "support/bare_member.h"
#include "support/bench_report.h"
#include "support/temp_program.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kRows = 50000;
constexpr int kRuns = 9;
constexpr int kScreenful = 30;   // the rows the list shows at once

QString columnText(sqlite3_stmt *st, int c)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
}

// The list ready as a plain loop: the keys by `keysSql`, then the first screenful's rows by one statement over their
// keys and each row's text made as the list shows it. The keys listed.
size_t bareList(sqlite3 *h, const QString &keysSql, QString &last)
{
    std::vector<qint64> keys;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, keysSql.toUtf8().constData(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        keys.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    const int shown = int(std::min<size_t>(kScreenful, keys.size()));
    const QString marks = QStringLiteral("?,").repeated(shown).chopped(shown > 0 ? 1 : 0);
    sqlite3_prepare_v2(h, QStringLiteral("select rowid, zipcode, Address, ddd from [addr] where rowid in (%1)").arg(marks)
                              .toUtf8().constData(),
                       -1, &st, nullptr);
    for (int i = 0; i < shown; ++i)
        sqlite3_bind_int64(st, i + 1, keys[size_t(i)]);
    QHash<qint64, QString> texts;
    while (sqlite3_step(st) == SQLITE_ROW)
        texts.insert(sqlite3_column_int64(st, 0), TrimSpaces(columnText(st, 1)) + u' ' + TrimSpaces(columnText(st, 3))
                                                      + u' ' + TrimSpaces(columnText(st, 2)));
    sqlite3_finalize(st);
    for (int i = 0; i < shown; ++i)
        last = texts.value(keys[size_t(i)]);
    return keys.size();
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
    QString first, bareFirst;
    std::size_t bareCount = 0;
    bench::compare(QStringLiteral("zip-code editor list ready (%1 keys, %2 rows read)").arg(kRows).arg(kScreenful), kRuns,
                   {QString(),
                    [&] {
                        list.loadAll();
                        for (int i = 0; i < kScreenful; ++i)
                            first = list.data(list.index(i)).toString();
                        listed = list.rowCount();
                    }},
                   bench::planBaselines(QStringLiteral("bare sqlite3: the keys, then the screenful's rows by key"),
                                        QStringLiteral("select rowid from [addr] order by zipcode, rowid"),
                                        QStringLiteral("addr"),
                                        [&](const QString &sql) { bareCount = bareList(zip->handle(), sql, bareFirst); }));
    std::printf("  rows %d, listed %d (baseline %zu), row %d: %s%s\n", kRows, listed, bareCount, kScreenful,
                first.toUtf8().constData(), first == bareFirst ? "" : "  ** the baseline shows another row");
    return 0;
}
