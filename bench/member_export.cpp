// The member export of 10,000 chosen members in 36 columns: to an .xlsx workbook and to a CSV file. Each beside the
// same work done the plainest way: the rows read with the bare SQLite calls and written with libxlsxwriter cell by
// cell (constant memory), or joined with commas, turned into code page 949 and written to a file that replaces the
// old one whole, as the export's does. Goal: at most 1.5
// times the baseline. Usage: bench_member_export [members]
#include "data/member_schema.h"
#include "platform/codec.h"
#include "platform/db/database.h"
#include "platform/db/jet_functions.h"
#include "transfer/export_columns.h"
#include "transfer/member_export.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/temp_program.h"

#include <sqlite3.h>
#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QSaveFile>
#include <cstdio>

namespace {

constexpr int kRuns = 5;

template <class Row> void bareRows(const QString &dbPath, const QString &sql, Row row)
{
    sqlite3 *h = nullptr;
    sqlite3_open_v2(dbPath.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    db::registerJetFunctions(h);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        row(st);
    sqlite3_finalize(st);
    sqlite3_close(h);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int members = argc > 1 ? std::atoi(argv[1]) : 10000;
    TempProgram p;
    const QString dbPath = p.home() + QStringLiteral("Member.mdb");
    fixture::generateReported(dbPath, members, 1);
    auto db = db::Database::open(dbPath);
    const std::vector<qint64> all = db->loadKeys(QStringLiteral("select codeman from 회원명부"));
    const QList<qint64> keys(all.begin(), all.end());
    const QList<transfer::ExportColumn> columns =
        transfer::exportColumns(false, transfer::columnBoxes(1, 10, transfer::defaultColumnOrder(1, 10)),
                                data::memberTable().fieldNames(), data::defaultCaptions());
    const QString sort = QStringLiteral("Order By 성명, 전화1");
    const QString select = transfer::exportStatement(columns, data::kMemberTable, sort);
    const QString xlsxPath = p.home() + QStringLiteral("out.xlsx");
    const QString csvPath = p.home() + QStringLiteral("out.csv");

    int written = 0;
    const double oursXlsx = bench::percentile(bench::timesMs(kRuns, [&] {
        written = transfer::exportToWorkbook(*db, keys, columns, sort, xlsxPath).rows;
    }), 50);
    const double bareXlsx = bench::percentile(bench::timesMs(kRuns, [&] {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        lxw_workbook *wb = workbook_new_opt(xlsxPath.toUtf8().constData(), &options);
        lxw_worksheet *sheet = workbook_add_worksheet(wb, nullptr);
        for (int c = 0; c < columns.size(); ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), columns[c].heading.toUtf8().constData(), nullptr);
        lxw_row_t r = 0;
        bareRows(dbPath, select, [&](sqlite3_stmt *st) {
            ++r;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const int type = sqlite3_column_type(st, c);
                if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
                    worksheet_write_number(sheet, r, lxw_col_t(c), sqlite3_column_double(st, c), nullptr);
                else if (type == SQLITE_TEXT && sqlite3_column_bytes(st, c) > 0)
                    worksheet_write_string(sheet, r, lxw_col_t(c),
                                           reinterpret_cast<const char *>(sqlite3_column_text(st, c)), nullptr);
            }
        });
        workbook_close(wb);
    }), 50);

    int lines = 0;
    const double oursCsv = bench::percentile(bench::timesMs(kRuns, [&] {
        lines = transfer::exportToCsv(*db, data::kMemberTable, columns, sort, csvPath).rows;
    }), 50);
    const double bareCsv = bench::percentile(bench::timesMs(kRuns, [&] {
        QByteArray bytes;
        bareRows(dbPath, select, [&](sqlite3_stmt *st) {
            QStringList fields;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                fields << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                            sqlite3_column_bytes(st, c));
            bytes += codec::toAnsi(fields.join(QLatin1Char(','))) + "\r\n";
        });
        // Replaced whole, as the export replaces it: a file beside it, then renamed over it.
        QSaveFile f(csvPath);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        f.commit();
    }), 50);

    std::printf("members %d, workbook rows %d, csv rows %d\n", members, written, lines);
    bench::report(QStringLiteral("export to .xlsx (%1 members x 36 columns)").arg(members), oursXlsx, bareXlsx);
    bench::report(QStringLiteral("export to CSV (%1 members x 36 columns)").arg(members), oursCsv, bareCsv);
    return 0;
}
