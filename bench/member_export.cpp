// The member export of 10,000 chosen members in 36 columns: to an .xlsx workbook and to a CSV file. Each beside the
// same work done the plainest way, in turns with it: the chosen members' rows read with the bare SQLite calls (their
// keys in a temporary table) and written with libxlsxwriter cell by cell (constant memory; bold headings, text
// columns formatted as text), or the heading and the rows joined with commas (a field quoted where it must be),
// turned into code page 949 and written to a file that replaces the old one whole, as the export's does. Goal: at
// most 1.5 times the baseline. Usage: bench_member_export [members]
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
#include <functional>
#include <cstdio>

namespace {

constexpr int kRuns = 5;

// The rows of a statement on a fresh read-only handle; `before` runs on the handle first.
template <class Row>
void bareRows(const QString &dbPath, const QString &sql, Row row, const std::function<void(sqlite3 *)> &before = {})
{
    sqlite3 *h = nullptr;
    sqlite3_open_v2(dbPath.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    db::registerJetFunctions(h);
    if (before)
        before(h);
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        std::printf("  ** the baseline cannot prepare: %s\n", sqlite3_errmsg(h));
    while (sqlite3_step(st) == SQLITE_ROW)
        row(st);
    sqlite3_finalize(st);
    sqlite3_close(h);
}

// The chosen members' keys in a temporary table of the handle, for the statement to read them by.
void keyTable(sqlite3 *h, const QList<qint64> &keys)
{
    sqlite3_exec(h, "create temp table chosen (k integer primary key); begin", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, "insert or ignore into temp.chosen (k) values (?)", -1, &st, nullptr);
    for (const qint64 k : keys) {
        sqlite3_bind_int64(st, 1, k);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "commit", nullptr, nullptr, nullptr);
}

// A CSV field: quoted, its quotes doubled, when it holds a comma, a quote or a line break.
void csvField(QString &line, const QString &text)
{
    for (const QChar c : text)
        if (c == u',' || c == u'"' || c == u'\r' || c == u'\n') {
            line += u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
            return;
        }
    line += text;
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

    // What a plain program knows of its own table: the text columns.
    QList<bool> textColumn;
    for (const transfer::ExportColumn &c : columns) {
        const int at = c.field.isEmpty() ? -1 : data::memberTable().fieldIndex(c.field);
        const db::FieldType type = at < 0 ? db::FieldType::Long : data::memberTable().field(at).type;
        textColumn << (type == db::FieldType::Text || type == db::FieldType::Memo);
    }
    const QString chosenSelect = transfer::exportStatement(
        columns, data::kMemberTable, QStringLiteral("where codeman in (select k from temp.chosen) ") + sort);

    int written = 0;
    bench::compare(
        QStringLiteral("export to .xlsx (%1 members x 36 columns)").arg(members), kRuns,
        [&] { written = transfer::exportToWorkbook(*db, keys, columns, sort, xlsxPath).rows; },
        QStringLiteral("bare SQLite rows of the chosen keys, libxlsxwriter cell by cell (constant memory)"), [&] {
            lxw_workbook_options options{};
            options.constant_memory = LXW_TRUE;
            lxw_workbook *wb = workbook_new_opt(xlsxPath.toUtf8().constData(), &options);
            lxw_worksheet *sheet = workbook_add_worksheet(wb, nullptr);
            lxw_format *bold = workbook_add_format(wb);
            format_set_bold(bold);
            lxw_format *text = workbook_add_format(wb);
            format_set_num_format(text, "@");
            for (int c = 0; c < columns.size(); ++c) {
                if (textColumn[c])
                    worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), 14, text);
                worksheet_write_string(sheet, 0, lxw_col_t(c), columns[c].heading.toUtf8().constData(), bold);
            }
            lxw_row_t r = 0;
            bareRows(
                dbPath, chosenSelect,
                [&](sqlite3_stmt *st) {
                    ++r;
                    for (int c = 0; c < sqlite3_column_count(st); ++c) {
                        const int type = sqlite3_column_type(st, c);
                        if (!textColumn[c] && (type == SQLITE_INTEGER || type == SQLITE_FLOAT)) {
                            worksheet_write_number(sheet, r, lxw_col_t(c), sqlite3_column_double(st, c), nullptr);
                        } else if ((type == SQLITE_TEXT || type == SQLITE_INTEGER || type == SQLITE_FLOAT)
                                   && sqlite3_column_bytes(st, c) > 0) {
                            QByteArray cell(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                            sqlite3_column_bytes(st, c));
                            cell.replace('\r', QByteArray());
                            worksheet_write_string(sheet, r, lxw_col_t(c), cell.constData(), textColumn[c] ? text : nullptr);
                        }
                    }
                },
                [&](sqlite3 *h) { keyTable(h, keys); });
            workbook_close(wb);
        });

    int lines = 0;
    bench::compare(
        QStringLiteral("export to CSV (%1 members x 36 columns)").arg(members), kRuns,
        [&] { lines = transfer::exportToCsv(*db, data::kMemberTable, columns, sort, csvPath).rows; },
        QStringLiteral("bare SQLite rows, the heading and fields joined with commas, code page 949, one file replaced"),
        [&] {
            QString text;
            for (int c = 0; c < columns.size(); ++c) {
                if (c > 0)
                    text += u',';
                csvField(text, columns[c].heading);
            }
            text += QStringLiteral("\r\n");
            bareRows(dbPath, select, [&](sqlite3_stmt *st) {
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    if (c > 0)
                        text += u',';
                    csvField(text, QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                                     sqlite3_column_bytes(st, c)));
                }
                text += QStringLiteral("\r\n");
            });
            // Replaced whole, as the export replaces it: a file beside it, then renamed over it.
            QSaveFile f(csvPath);
            f.open(QIODevice::WriteOnly);
            f.write(codec::toAnsi(text));
            f.commit();
        });

    std::printf("\nmembers %d, workbook rows %d, csv rows %d\n", members, written, lines);
    return 0;
}
