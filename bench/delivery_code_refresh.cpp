// The start-up's delivery-code refresh with a list of 30,000 codes from the stand-in: a first fill of an empty
// table, and the next start's check of an unchanged list. Both download the list through the program's web
// client; the baseline downloads it the same way and then does the database work as a plain sqlite3 loop on a file
// made with the same table (the same NOCASE columns and the same index): the old rows deleted, the lines inserted
// and the list's digest stored in one transaction, or the list's digest compared with the stored one (and the
// table checked for a row). Ours and the baseline in turns.
#include "addresses/delivery_codes.h"
#include "addresses/zip_file.h"
#include "common/web_client.h"
#include "platform/db/database.h"
#include "support/bench_report.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kRows = 30000;
constexpr int kRuns = 7;

QByteArray list()
{
    QByteArray out;
    for (int i = 0; i < kRows; ++i)
        out += QStringLiteral("%1\t%2\t서울우편집중국\t%3\t강남우체국\t%4\t%5\n")
                   .arg(i, 5, 10, QLatin1Char('0'))
                   .arg(10 + i % 17)
                   .arg(101 + i % 300)
                   .arg(i % 30, 2, 10, QLatin1Char('0'))
                   .arg(i % 60, 2, 10, QLatin1Char('0'))
                   .toUtf8();
    return out;
}

void createZipFile(const QString &path)
{
    QFile::remove(path);
    db::Database::create(path, addresses::kZipKind, {addresses::addrTable(), addresses::jbCodeTable()})->close();
}

void bareExec(sqlite3 *h, const char *sql)
{
    char *err = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "bare: %s\n", err);
        sqlite3_free(err);
    }
}

// The refill as a plain loop does it: one transaction that deletes the old rows and inserts every line.
void bareFill(const QString &path, const QStringList &lines)
{
    sqlite3 *h = nullptr;
    sqlite3_open(path.toUtf8().constData(), &h);
    bareExec(h, "begin; delete from JBCode; create table if not exists JBCodeDigest (digest text); "
                "delete from JBCodeDigest");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, "insert into JBCode values (?,?,?,?,?,?,?)", -1, &st, nullptr);
    for (const QString &line : lines) {
        const QStringList f = addresses::jbCodeFields(line);
        for (int i = 0; i < 7; ++i) {
            const QByteArray bytes = f[i].toUtf8();
            sqlite3_bind_text(st, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(st) != SQLITE_DONE)
            std::fprintf(stderr, "bare: %s\n", sqlite3_errmsg(h));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    const QByteArray digest = addresses::jbCodeListDigest(lines).toUtf8();
    sqlite3_prepare_v2(h, "insert into JBCodeDigest values (?)", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, digest.constData(), int(digest.size()), SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
    bareExec(h, "commit");
    sqlite3_close(h);
}

QString bareDigest(const QString &path)
{
    sqlite3 *h = nullptr;
    sqlite3_open(path.toUtf8().constData(), &h);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, "select digest from JBCodeDigest", -1, &st, nullptr);
    const QString d = st && sqlite3_step(st) == SQLITE_ROW
        ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)))
        : QString();
    sqlite3_finalize(st);
    // As the refresh does: a list already taken counts only while the table still has rows.
    sqlite3_prepare_v2(h, "select exists (select 1 from JBCode)", -1, &st, nullptr);
    const bool filled = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 1;
    sqlite3_finalize(st);
    sqlite3_close(h);
    return filled ? d : QString();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TempProgram p;
    standin::Service s;
    if (!s.startFor(p.state))
        return 1;
    s.setFault(QStringLiteral("/api/auth/jbcode"), {0, 200, list(), false, false});
    const QString ours = p.home() + addresses::kZipFileName;
    const QString bare = p.home() + QStringLiteral("bare.mdb");
    const QString address = s.baseAddress() + QStringLiteral("/api/auth/jbcode");

    bool ok = true;
    std::printf("delivery-code refresh, %d codes\n", kRows);
    // The first fill of an empty table, each run on a new file.
    bench::compare(QStringLiteral("first fill (download + one transaction)"), kRuns,
                   {QString(), [&] { ok = addresses::gsTableDefJBCode2(p.state).ok() && ok; }, [&] { createZipFile(ours); }},
                   {{QStringLiteral("the same download, then a bare sqlite3 loop of the delete, inserts and digest"),
                     [&] { bareFill(bare, addresses::jbCodeLines(HttpGet(address))); }, [&] { createZipFile(bare); }}});
    // The next start: the same list again, nothing written.
    qint64 rows = 0;
    bench::compare(QStringLiteral("next start (download + digest compared)"), kRuns,
                   [&] { ok = addresses::gsTableDefJBCode2(p.state).ok() && ok; },
                   QStringLiteral("the same download, then the digest compared by bare sqlite3"), [&] {
                       const QStringList lines = addresses::jbCodeLines(HttpGet(address));
                       rows = bareDigest(bare) == addresses::jbCodeListDigest(lines) ? rows : -1;
                   });
    bench::alone(QStringLiteral("  of which the download"), kRuns, [&] { HttpGet(address); },
                 QStringLiteral("a part of both lines above"));
    if (!ok || rows < 0)
        std::printf("FAILED: a refresh did not complete or the digests differ\n");
    return ok && rows >= 0 ? 0 : 1;
}
