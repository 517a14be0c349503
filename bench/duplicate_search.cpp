// The duplicate search (찾기 > 중복자 검색) on a generated file of 50,000 members with five years of dues, by the
// name alone and by the name with the first company address line, to a filled 중복테이블. Baseline: the bare
// statements as plain sqlite3 calls: the ordered SELECT of the named members read through (every column), then
// the work table emptied and refilled with the same rows by one INSERT ... SELECT, in one transaction. Medians of
// repeated runs. Goal: at most 1.5x.
// Usage: bench_duplicate_search [members] [years]
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "platform/db/jet_functions.h"
#include "roster/duplicates.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/temp_program.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

constexpr int kRuns = 5;
qint64 sink = 0;   // what the baseline read, printed so the reads are not optimised away

void bareExec(sqlite3 *h, const QString &sql)
{
    char *err = nullptr;
    if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "  ** bare: %s\n", err);
        sqlite3_free(err);
    }
}

// The bare search for one item: `order` the list's ORDER BY, `written` the members our search wrote, in its order.
double bare(sqlite3 *h, const QString &order, const std::vector<qint64> &written)
{
    // The work table's column list and the text copies of the member fields, by position.
    const db::TableDef members = data::memberTable();
    QStringList from;
    for (const db::FieldDef &f : members.fields)
        from << QStringLiteral("coalesce(cast(m.%1 as text), '')").arg(db::quoteId(f.name));
    bareExec(h, QStringLiteral("create temp table if not exists written (codeman integer)"));
    bareExec(h, QStringLiteral("delete from temp.written"));
    sqlite3_stmt *add = nullptr;
    sqlite3_prepare_v2(h, "insert into temp.written (codeman) values (?)", -1, &add, nullptr);
    for (const qint64 k : written) {
        sqlite3_bind_int64(add, 1, k);
        sqlite3_step(add);
        sqlite3_reset(add);
    }
    sqlite3_finalize(add);
    const QByteArray select =
        QStringLiteral("select * from [회원명부] where 성명 <> '' order by %1").arg(order).toUtf8();
    const QString fill = QStringLiteral("insert into [중복테이블] select %1 from temp.written w join [회원명부] m "
                                        "on m.codeman = w.codeman order by w.rowid")
                             .arg(from.join(QLatin1Char(',')));
    const double ms = bench::medianMs(kRuns, [&] {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h, select.constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                sink += sqlite3_column_type(st, c) == SQLITE_INTEGER ? sqlite3_column_int64(st, c)
                                                                      : sqlite3_column_bytes(st, c);
        sqlite3_finalize(st);
        bareExec(h, QStringLiteral("begin"));
        bareExec(h, QStringLiteral("delete from [중복테이블]"));
        bareExec(h, fill);
        bareExec(h, QStringLiteral("commit"));
    });
    return ms;
}

std::vector<qint64> workRows(db::Database &m)
{
    std::vector<qint64> out;
    for (const qint64 k : m.loadKeys(QStringLiteral("select cast(codeman as integer) from [중복테이블] order by rowid")))
        out.push_back(k);
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto [members, years] = bench::fileSize(argc, argv);
    TempProgram p;
    const QString path = p.home() + QStringLiteral("Member.mdb");
    fixture::generateReported(path, members, years);
    std::printf("\n");
    p.state.gdbMember = db::Database::open(path);
    data::ensureDuplicateTable(*p.state.gdbMember);

    sqlite3 *h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    db::registerJetFunctions(h);

    struct Item {
        const char *what;
        int index;
        QString order;
    };
    const Item items[] = {{"duplicate search by name", 1, QStringLiteral("성명")},
                          {"duplicate search by name + 주소11", 3, QStringLiteral("성명, 주소11")}};
    std::printf("%-46s %12s %12s %7s\n", "work", "ours", "bare SQLite", "ratio");
    bool met = true;
    for (const Item &item : items) {
        int rows = 0;
        const double ours = bench::medianMs(kRuns, [&] { rows = roster::searchDuplicates(p.state, item.index).rows; });
        const std::vector<qint64> written = workRows(*p.state.gdbMember);
        const double base = bare(h, item.order, written);
        bench::report(QStringLiteral("%1 (%2 rows)").arg(QString::fromUtf8(item.what)).arg(rows), ours, base);
        met = met && ours <= 1.5 * base;
    }
    sqlite3_close(h);
    std::printf("\ngoal (at most 1.5x): %s (%lld)\n", met ? "met" : "NOT met", static_cast<long long>(sink % 10));
    return met ? 0 : 1;
}
