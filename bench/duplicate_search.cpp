// The duplicate search (찾기 > 중복자 검색) on a generated file of 50,000 members with five years of dues, by the
// name alone and by the name with the first company address line, to a filled 중복테이블. Baseline: the same work
// as a plain sqlite3 loop: the named members' keys read sorted (the faster of SQLite's own plan and the table read
// whole), the runs of equal keys found in the loop, then the work table emptied and each of those members copied
// into it by a prepared INSERT ... SELECT, in one transaction. Ours and the baselines in turns. Goal: at most 1.5x.
// Usage: bench_duplicate_search [members] [years]
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "platform/db/jet_functions.h"
#include "roster/duplicates.h"
#include "support/bare_member.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/temp_program.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

constexpr int kRuns = 5;

void bareExec(sqlite3 *h, const QString &sql)
{
    char *err = nullptr;
    if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "  ** bare: %s\n", err);
        sqlite3_free(err);
    }
}

sqlite3_stmt *prepare(sqlite3 *h, const QString &sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "  ** bare: %s\n", sqlite3_errmsg(h));
    return st;
}

QByteArray column(sqlite3_stmt *st, int c)
{
    return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
}

// The members of the sorted keys whose name (and second item) equal their neighbour's, in the order the search
// writes them: a run's second member, its first, then the rest.
std::vector<qint64> runsOf(sqlite3_stmt *sorted)
{
    std::vector<qint64> written;
    QByteArray name, other;
    qint64 before = 0;
    bool any = false, groupWritten = false;
    while (sqlite3_step(sorted) == SQLITE_ROW) {
        const qint64 key = sqlite3_column_int64(sorted, 0);
        QByteArray n = column(sorted, 1), o = column(sorted, 2);
        if (!any || n != name || o != other) {
            groupWritten = false;
        } else {
            written.push_back(key);
            if (!groupWritten)
                written.push_back(before);
            groupWritten = true;
        }
        any = true;
        name = std::move(n);
        other = std::move(o);
        before = key;
    }
    return written;
}

// The bare search for one item as a plain sqlite3 loop: `select` the sorted keys, the runs found in the loop, then
// the work table emptied and each member copied into it by a prepared INSERT ... SELECT, in one transaction.
// `written` gets the members copied, in order.
void bare(sqlite3 *h, const QString &select, const QString &copy, std::vector<qint64> &written)
{
    sqlite3_stmt *sorted = prepare(h, select);
    written = runsOf(sorted);
    sqlite3_finalize(sorted);
    bareExec(h, QStringLiteral("begin"));
    bareExec(h, QStringLiteral("delete from [중복테이블]"));
    sqlite3_stmt *add = prepare(h, copy);
    for (const qint64 k : written) {
        sqlite3_bind_int64(add, 1, k);
        if (sqlite3_step(add) != SQLITE_DONE)
            std::fprintf(stderr, "  ** bare: %s\n", sqlite3_errmsg(h));
        sqlite3_reset(add);
    }
    sqlite3_finalize(add);
    bareExec(h, QStringLiteral("commit"));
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
    p.state.gdbMember = db::Database::open(path);
    data::ensureDuplicateTable(*p.state.gdbMember);

    sqlite3 *h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    db::registerJetFunctions(h);

    // The work table's columns and the text copies of the member fields, by position.
    const db::TableDef memberDef = data::memberTable();
    const db::TableDef work = p.state.gdbMember->tableDef(data::kDuplicateTable);
    QStringList into, from;
    for (int k = 0; k < work.fieldCount() && k < memberDef.fieldCount(); ++k) {
        into << db::quoteId(work.field(k).name);
        from << QStringLiteral("coalesce(cast(m.%1 as text), '')").arg(db::quoteId(memberDef.field(k).name));
    }
    const QString copy = QStringLiteral("insert into [중복테이블] (%1) select %2 from [회원명부] m where m.codeman = ?")
                             .arg(into.join(QLatin1Char(',')), from.join(QLatin1Char(',')));

    struct Item {
        const char *what;
        int index;
        QString other;   // the second item's key, as text
    };
    const Item items[] = {{"duplicate search by name", 1, QStringLiteral("''")},
                          {"duplicate search by name + 주소11", 3, QStringLiteral("trim(coalesce(cast(주소11 as text), ''))")}};
    bool met = true;
    for (const Item &item : items) {
        int rows = 0;
        std::vector<qint64> written;
        const QString select = QStringLiteral("select codeman, trim(coalesce(cast(성명 as text), '')), %1 from [회원명부] "
                                              "where 성명 <> '' order by 2, 3, 1")
                                   .arg(item.other);
        const bench::Comparison c = bench::compare(
            QString::fromUtf8(item.what), kRuns,
            {QString(), [&] { rows = roster::searchDuplicates(p.state, item.index).rows; }},
            bench::planBaselines(QStringLiteral("bare sqlite3: the sorted keys, runs found in a loop, an INSERT each"),
                                 select, QStringLiteral("회원명부"),
                                 [&](const QString &sql) { bare(h, sql, copy, written); }));
        // The baseline ran last or first in turn; the search again, so that its rows are there to compare.
        roster::searchDuplicates(p.state, item.index);
        std::printf("  %d rows%s\n", rows,
                    workRows(*p.state.gdbMember) == written ? "" : "  ** the baseline wrote other rows than ours");
        met = met && c.wallRatio <= 1.5;
    }
    sqlite3_close(h);
    std::printf("\ngoal (at most 1.5x): %s\n", met ? "met" : "NOT met");
    return met ? 0 : 1;
}
