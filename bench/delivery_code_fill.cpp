// The delivery-code fill before printing: 5,000 print rows without a cached code, 90% of them with a zip the
// zip-code file's table (30,000 codes) holds, the rest spread over 50 zips it lacks, which the stand-in answers at
// once. Beside it the bare work as plain sqlite3 loops: the rows read, one seek per row in the table, one request
// per distinct missing zip through the same web client, and the updates of the print table and the member file in
// one transaction each. Ours and the baseline in turns; the caches are emptied before each run, untimed.
#include "addresses/delivery_code_fill.h"
#include "addresses/delivery_codes.h"
#include "addresses/zip_file.h"
#include "data/member_file.h"
#include "data/print_table.h"
#include "data/temp_database.h"
#include "platform/db/database.h"
#include "support/bench_report.h"
#include "support/member_fixture.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

#include <QCoreApplication>
#include <QHash>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Times psJBCodeFill against bareFill on the same temp, member and zip files, and checks that both
// did the whole job. main first makes the zip table, then the members, then the print selection
// from the members' keys, since each fill joins the three. Both fills take only rows whose 참고12 is
// blank, so the lambda that blanks it has to run before every run of either. The counts kept from
// the last run of each decide the exit code.
constexpr int kRows = 5000;
constexpr int kTableCodes = 30000;
// At most 500 here: main hands these zips to every tenth of 5,000 rows, so a larger number would
// leave some unused and the request check at the end would fail.
constexpr int kMissingZips = 50;
constexpr int kRuns = 5;

// The zips run from 10000 to 39999 and wrap: 30030 gives 10030. They must stay below missingZip's
// 60000, or a zip meant to be missing would be found in the table.
QString tableZip(int i) { return QStringLiteral("%1").arg(10000 + i % kTableCodes, 5, 10, QLatin1Char('0')); }
QString missingZip(int i) { return QStringLiteral("%1").arg(60000 + i % kMissingZips); }

sqlite3 *bareOpen(const QString &path)
{
    // Opened without the create flag, so the path must name an existing file. The caller closes
    // the handle.
    sqlite3 *h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    return h;
}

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
    // Copies the text, because SQLite's pointer ends with the next step or reset. A NULL column
    // gives a null QString, which counts as empty. Columns count from 0, while bindText's
    // parameters count from 1.
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
}

void bindText(sqlite3_stmt *st, int i, const QString &s)
{
    const QByteArray b = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy; b is gone when this returns, before the
    // statement is stepped.
    sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

struct Bare {
    int filled = 0;
    int requests = 0;
};

// The same fill as plain loops (company addresses only: every generated row is one).
Bare bareFill(const AppState &state, const QString &tempPath, const QString &memberPath, const QString &zipPath)
{
    Bare out;
    sqlite3 *temp = bareOpen(tempPath), *member = bareOpen(memberPath), *zip = bareOpen(zipPath);
    sqlite3_stmt *rows = nullptr, *seek = nullptr, *printUpdate = nullptr, *memberUpdate = nullptr;
    sqlite3_prepare_v2(temp, "select rowid, 우편번호1, 주소11, 주소12, codeman from tmp_tb_tester "
                             "where trim(coalesce(참고12, '')) = ''", -1, &rows, nullptr);
    sqlite3_prepare_v2(zip, "select * from JBCode where zipcode = ? limit 1", -1, &seek, nullptr);
    sqlite3_prepare_v2(temp, "update tmp_tb_tester set 참고12 = ? where rowid = ?", -1, &printUpdate, nullptr);
    sqlite3_prepare_v2(member, "update 회원명부 set 참고12 = ? where codeman = ? and trim(coalesce(참고12, '')) = ''",
                       -1, &memberUpdate, nullptr);
    bareExec(temp, "begin");
    bareExec(member, "begin");
    // Answers by cleaned zip, new for each call, so every run makes its requests again.
    QHash<QString, QString> asked;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        // The hyphen goes before both the seek and the lookup in asked, so 123-45 and 12345 count
        // as one zip.
        const QString zip5 = columnText(rows, 1).remove(QLatin1Char('-')).trimmed();
        bindText(seek, 1, zip5);
        QString code;
        if (sqlite3_step(seek) == SQLITE_ROW) {
            // jbCodeText gets the seven columns in the table's own order, which select * keeps.
            QVariantList row;
            for (int i = 0; i < 7; ++i)
                row << columnText(seek, i);
            code = addresses::jbCodeText(row);
        } else {
            auto it = asked.find(zip5);
            if (it == asked.end()) {
                // Counted before the answer is known. An empty answer is stored too, so a zip
                // without a code is asked once, with the address of the first row that has it.
                ++out.requests;
                it = asked.insert(zip5, addresses::GetJBCode3(state, zip5, columnText(rows, 2) + QLatin1Char(' ')
                                                                            + columnText(rows, 3)));
            }
            code = *it;
        }
        // Must come before the continue below: SQLite refuses to bind to a statement that has been
        // stepped and not reset. The code is already copied out.
        sqlite3_reset(seek);
        if (code.isEmpty())
            continue;
        // The print row takes at most 55 characters, the member row the whole code.
        bindText(printUpdate, 1, code.left(55));
        sqlite3_bind_int64(printUpdate, 2, sqlite3_column_int64(rows, 0));
        sqlite3_step(printUpdate);
        sqlite3_reset(printUpdate);
        bindText(memberUpdate, 1, code);
        sqlite3_bind_int64(memberUpdate, 2, sqlite3_column_int64(rows, 4));
        sqlite3_step(memberUpdate);
        sqlite3_reset(memberUpdate);
        ++out.filled;
    }
    bareExec(member, "commit");
    bareExec(temp, "commit");
    // Statements go first, as sqlite3_close refuses a connection that still has any.
    for (sqlite3_stmt *st : {rows, seek, printUpdate, memberUpdate})
        sqlite3_finalize(st);
    for (sqlite3 *h : {temp, member, zip})
        sqlite3_close(h);
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TempProgram p;
    standin::Service s;
    if (!s.startFor(p.state))
        return 1;
    // The same seven fields, in the same order, as a row of the zip table.
    for (int i = 0; i < kMissingZips; ++i)
        s.data().deliveryCodes.append({missingZip(i), "20", "대구우편집중국", "301", "수성우체국", "05", "06"});

    fixture::startWithMemberFile(p.state);
    const QString zipPath = p.home() + addresses::kZipFileName;
    p.state.gdbZip = db::Database::create(zipPath, addresses::kZipKind, {addresses::addrTable(), addresses::jbCodeTable()});
    {
        // One transaction for all inserts; otherwise each would be its own commit and the setup
        // far slower.
        db::Transaction t(*p.state.gdbZip);
        for (int i = 0; i < kTableCodes; ++i)
            p.state.gdbZip->insertRow(addresses::kJBCodeTable,
                                      {tableZip(i), "10", "서울우편집중국", QString::number(101 + i % 300), "강남우체국",
                                       QStringLiteral("%1").arg(i % 30, 2, 10, QLatin1Char('0')), "01"});
        t.commit();
    }
    QList<qint64> keys;
    {
        db::Transaction t(*p.state.gdbMember);
        for (int i = 0; i < kRows; ++i) {
            // Every tenth row has a zip the table lacks; the others spread over the table.
            const QString zip = i % 10 == 9 ? missingZip(i / 10) : tableZip(i * 7);
            keys << fixture::addMember(*p.state.gdbMember, {{"배달장소", "0"}, {"우편번호1", zip},
                                                            {"주소11", "서울 강남구 테헤란로"}, {"주소12", "1층"}});
        }
        t.commit();
    }
    if (!data::BuildPrintSelection(p.state, {QString(), keys, true}).ok)
        return 1;

    // The member file is blanked as well, because the bare member update passes over a code
    // already there.
    const auto empty = [&] {
        p.state.gdbTemp->execute(QStringLiteral("update tmp_tb_tester set 참고12 = ''"));
        p.state.gdbMember->execute(QStringLiteral("update 회원명부 set 참고12 = ''"));
    };
    addresses::JBApi api;
    addresses::JBCodeFillResult ours;
    Bare bare;
    // bareFill opens its own connections by these paths, so it must commit and close before the
    // program's connections write again.
    const QString tempPath = data::tempDatabasePath(p.state);
    const QString memberPath = data::memberFilePath(p.state);
    std::printf("delivery-code fill, %d print rows (%d%% in the table)\n", kRows, 90);
    bench::compare(QStringLiteral("fill (seeks, requests, two transactions)"), kRuns,
                   [&] { ours = addresses::psJBCodeFill(p.state, api); },
                   QStringLiteral("bare sqlite3 loops: a seek a row, a request a missing zip, the same updates"),
                   [&] { bare = bareFill(p.state, tempPath, memberPath, zipPath); }, empty);
    std::printf("  requests per run: ours %d, bare %d (distinct missing zips %d); rows filled: ours %d, bare %d\n",
                ours.requests, bare.requests, kMissingZips, ours.filled, bare.filled);
    // Rows 9, 19, 29 and so on make 500 rows over 50 zips, ten rows each, so 50 requests show that
    // repeated zips were answered from memory.
    const bool ok = ours.failure.isEmpty() && ours.filled == kRows && bare.filled == kRows
        && ours.requests == kMissingZips && bare.requests == kMissingZips;
    if (!ok)
        std::printf("FAILED: the fills did not fill every row with one request per missing zip\n");
    return ok ? 0 : 1;
}
