// The bulk-mail summary of 20,000 selected members, every zip in the delivery-code table (300 offices): ours
// (officeSummary: print rows read, codes sought, 참고3 and 참고12 written in one transaction each, the workbook
// saved) beside a plain sqlite3 loop doing the same seeks and updates in the same transactions plus libxlsxwriter
// writing the same cells and formats. Ours and the baseline in turns.
#include "addresses/bulk_mail.h"
#include "addresses/zip_file.h"
#include "data/print_table.h"
#include "data/temp_database.h"
#include "platform/db/database.h"
#include "support/bench_report.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <xlsxwriter.h>

namespace {

// Builds a member file, a delivery-code table and the print table, then times
// addresses::officeSummary against bareSummary on those same files. For each print row both look
// up a delivery code by zip and store the result in two databases, then write the counts per
// office into a workbook. The setup in main has to run in its order, since the print table is made
// from the members and both sides read it. The two sides take turns on the same databases, so each
// must have ended its transactions before the other starts.
constexpr int kMembers = 20000;
constexpr int kOffices = 300;
constexpr int kRuns = 5;

// The zips repeat after kOffices: 0 gives 10000, 299 gives 10299 and 300 gives 10000 again.
// Members and code table both take theirs from here, so every lookup finds a row.
QString zipOf(int i) { return QStringLiteral("%1").arg(10000 + i % kOffices, 5, 10, QLatin1Char('0')); }

sqlite3 *openBare(const QString &path)
{
    sqlite3 *h = nullptr;
    sqlite3_open(path.toUtf8().constData(), &h);
    return h;
}

sqlite3_stmt *prepare(sqlite3 *h, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    // On an error the statement comes back null; stepping it yields no row, so the failure shows
    // as this message and not as a crash.
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "bare: %s\n", sqlite3_errmsg(h));
    return st;
}

QString columnText(sqlite3_stmt *st, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

void bindText(sqlite3_stmt *st, int i, const QString &text)
{
    // The UTF-8 bytes live only until this function returns, hence SQLITE_TRANSIENT, which has
    // SQLite take its own copy.
    const QByteArray b = text.toUtf8();
    sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// The same seeks and updates as a plain loop, then the same sheet straight through libxlsxwriter.
void bareSummary(const QString &memberPath, const QString &tempPath, const QString &zipPath, const QString &xlsx)
{
    sqlite3 *member = openBare(memberPath), *temp = openBare(tempPath), *zip = openBare(zipPath);
    // Two files, so two transactions. Both stay open until the workbook is written, and the zip
    // file is only read and needs none.
    sqlite3_exec(member, "begin", nullptr, nullptr, nullptr);
    sqlite3_exec(temp, "begin", nullptr, nullptr, nullptr);
    // The loop updates the table it is reading. That does not upset the walk, because it goes by
    // rowid and the UPDATE sets only 참고3.
    sqlite3_stmt *rows = prepare(temp, "select rowid, 배달장소, 우편번호1, 우편번호2, codeman from tmp_tb_tester order by rowid");
    sqlite3_stmt *seek = prepare(zip, "select * from JBCode where zipcode = ? limit 1");
    sqlite3_stmt *setOffice = prepare(temp, "update tmp_tb_tester set 참고3 = ? where rowid = ?");
    sqlite3_stmt *setText = prepare(member, "update 회원명부 set 참고12 = ? where codeman = ?");
    std::map<QString, int> counts;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const QString where = columnText(rows, 1);
        // An empty or "0" 배달장소 selects the first zip, anything else the second. Member 1 has "0"
        // and is looked up as 10001; member 0 has "1" and is looked up as 10007, its second zip.
        const QString z = (where.isEmpty() || where == u"0") ? columnText(rows, 2) : columnText(rows, 3);
        QString text, office;
        bindText(seek, 1, z.trimmed());
        // The columns are taken by position from select *, so these indexes follow the column
        // order of JBCode. For zip 10007 the office is 107 and the text "107|10(서울우편집중국)
        // 107(강남우체국) 01 02".
        if (sqlite3_step(seek) == SQLITE_ROW) {
            office = columnText(seek, 3);
            text = office + u'|' + columnText(seek, 1) + u'(' + columnText(seek, 2) + QStringLiteral(") ") + office + u'('
                + columnText(seek, 4) + QStringLiteral(") ") + columnText(seek, 5) + u' ' + columnText(seek, 6);
        }
        sqlite3_reset(seek);
        // Both updates run for a zip that was not found as well; they then write empty text, so no
        // result of an earlier summary remains.
        bindText(setOffice, 1, office);
        sqlite3_bind_int64(setOffice, 2, sqlite3_column_int64(rows, 0));
        sqlite3_step(setOffice);
        sqlite3_reset(setOffice);
        bindText(setText, 1, text);
        sqlite3_bind_int64(setText, 2, sqlite3_column_int64(rows, 4));
        sqlite3_step(setText);
        sqlite3_reset(setText);
        // Only three-character codes are counted, which also keeps the empty office of a failed
        // lookup out of the sheet.
        if (office.size() == 3)
            ++counts[office];
    }
    // Statements have to be finalized before the handles are closed: sqlite3_close refuses a
    // connection that still has some.
    for (sqlite3_stmt *st : {rows, seek, setOffice, setText})
        sqlite3_finalize(st);

    lxw_workbook *wb = workbook_new(xlsx.toUtf8().constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    lxw_format *title = workbook_add_format(wb);
    format_set_align(title, LXW_ALIGN_CENTER);
    lxw_format *left = workbook_add_format(wb);
    format_set_align(left, LXW_ALIGN_LEFT);
    lxw_format *head = workbook_add_format(wb);
    format_set_align(head, LXW_ALIGN_CENTER);
    format_set_border(head, LXW_BORDER_THIN);
    format_set_bold(head);
    lxw_format *cell = workbook_add_format(wb);
    format_set_align(cell, LXW_ALIGN_CENTER);
    format_set_border(cell, LXW_BORDER_THIN);
    lxw_format *count = workbook_add_format(wb);
    format_set_align(count, LXW_ALIGN_CENTER);
    format_set_border(count, LXW_BORDER_THIN);
    format_set_num_format(count, "#,##0");
    worksheet_set_column(ws, 0, 0, 10, nullptr);
    worksheet_set_column(ws, 1, 1, 15, nullptr);
    worksheet_set_column(ws, 2, 2, 11, nullptr);
    worksheet_merge_range(ws, 0, 0, 0, 2, "우편요금 감액우편물 접수목록표", title);
    worksheet_write_string(ws, 2, 0, "작성일 : 2026-12-26", left);
    worksheet_write_string(ws, 3, 0, "일련번호", head);
    worksheet_write_string(ws, 3, 1, "집배코드", head);
    worksheet_write_string(ws, 3, 2, "우편물수(통)", head);
    // Rows count from 0 and row starts on the heading line, so each office moves down first. Two
    // offices fill rows 4 and 5, and the total lands on 6. The map is sorted, so the serial
    // numbers follow the order of the office codes.
    int row = 3, k = 0;
    double total = 0;
    for (const auto &[office, n] : counts) {
        ++row;
        worksheet_write_number(ws, row, 0, ++k, cell);
        worksheet_write_string(ws, row, 1, office.toUtf8().constData(), cell);
        worksheet_write_number(ws, row, 2, n, count);
        total += n;
    }
    ++row;
    worksheet_write_string(ws, row, 0, "총계 :", head);
    worksheet_write_blank(ws, row, 1, cell);
    worksheet_write_number(ws, row, 2, total, count);
    // This is the call that writes the file; it also frees the workbook with its sheet and
    // formats, so none of those pointers may be used after it.
    workbook_close(wb);

    sqlite3_exec(temp, "commit", nullptr, nullptr, nullptr);
    sqlite3_exec(member, "commit", nullptr, nullptr, nullptr);
    for (sqlite3 *h : {member, temp, zip})
        sqlite3_close(h);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TempProgram p;
    fixture::startWithMemberFile(p.state);
    QList<qint64> keys;
    {
        db::Transaction t(*p.state.gdbMember);
        // Odd members get "0" and even ones "1", so both branches of the zip choice are taken
        // equally often. The second zip lies 7 further on, so that mixing up the two would give
        // another office.
        for (int i = 0; i < kMembers; ++i)
            keys << fixture::addMember(*p.state.gdbMember, {{QStringLiteral("배달장소"), i % 2 ? "0" : "1"},
                                                            {QStringLiteral("우편번호1"), zipOf(i)},
                                                            {QStringLiteral("우편번호2"), zipOf(i + 7)}});
        t.commit();
    }
    {
        auto zip = db::Database::create(p.home() + addresses::kZipFileName, addresses::kZipKind,
                                        {addresses::addrTable(), addresses::jbCodeTable()});
        db::Transaction t(*zip);
        // The offices run from 100 to 399, all three characters long, as the count requires.
        for (int i = 0; i < kOffices; ++i)
            zip->insertRow(addresses::kJBCodeTable, {zipOf(i), "10", "서울우편집중국", QString::number(100 + i),
                                                     "강남우체국", "01", "02"});
        t.commit();
    }
    // Opened again only after the block above has committed and let go of the database that
    // created the file.
    p.state.gdbZip = db::Database::open(p.home() + addresses::kZipFileName);
    data::gsTableDefX_Select(p.state);
    // Fills the print table both sides read; without it there is nothing to measure, so the
    // program stops here.
    if (!data::BuildPrintSelection(p.state, {QString(), keys, false}).ok)
        return 1;

    bool ok = true;
    const QDateTime when = QDateTime::currentDateTime();
    const QString memberPath = QDir(p.state.gsDbDir).filePath(p.state.gsDbName);
    const QString bareXlsx = p.home() + QStringLiteral("bare.xlsx");
    std::printf("bulk-mail summary, %d selected, %d offices\n", kMembers, kOffices);
    bench::compare(
        QStringLiteral("summary (seeks, two updates per row, workbook)"), kRuns,
        [&] {
            // The summary stands before && ok on purpose: it then runs every time, even after a
            // failure, and one failure keeps ok false to the end. The callback accepts the
            // workbook's address without opening anything, so no spreadsheet program starts during
            // the timing.
            ok = addresses::officeSummary(p.state, when, [](const QUrl &) { return true; }).kind
                    == addresses::BulkMailOutcome::Kind::Opened
                && ok;
        },
        QStringLiteral("bare sqlite3 loop of the same seeks and updates, libxlsxwriter writing the same cells"),
        [&] { bareSummary(memberPath, data::tempDatabasePath(p.state), p.home() + addresses::kZipFileName, bareXlsx); });
    if (!ok)
        std::printf("FAILED: a summary did not complete\n");
    return ok ? 0 : 1;
}
