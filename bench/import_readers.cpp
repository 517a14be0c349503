// Speed of the import readers on 20,000-row sources: a 36-column .xlsx (a date and an amount column under their
// formats, the rest text) read whole through the import-source interface (in the reader process) beside the plain
// reading of the same workbook in this process with every cell's text as the sheet shows it, and a dBASE table with
// a memo read through the interface beside the same reader in this process. Ours and the baseline in turns. The
// import runs add their own work to the readers; this shows what the readers cost.
// Usage: bench_import_readers [rows]
#include "platform/codec.h"
#include "platform/import_source.h"
#include "platform/spreadsheet_reader.h"
#include "support/bench_report.h"
#include "support/dbf_builder.h"
#include "support/temp_program.h"

#include <QCoreApplication>
#include <QFile>

#include <xlsxwriter.h>

namespace {

const int kRuns = 5;
const int kColumns = 36;

QString writeSheet(const QString &path, int rows)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    lxw_format *date = workbook_add_format(wb);
    format_set_num_format(date, "yyyy-mm-dd");
    lxw_format *amount = workbook_add_format(wb);
    format_set_num_format(amount, "#,##0");
    for (int r = 0; r < rows; ++r) {
        worksheet_write_number(ws, lxw_row_t(r), 0, 30000 + r % 10000, date);
        worksheet_write_number(ws, lxw_row_t(r), 1, 1000.0 * r, amount);
        for (int c = 2; c < kColumns; ++c)
            worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c),
                                   QStringLiteral("회원%1-%2").arg(r).arg(c).toUtf8().constData(), nullptr);
    }
    workbook_close(wb);
    return path;
}

QString writeTable(const QString &base, int rows)
{
    fixture::DbfTable t;
    t.form = fixture::DbfForm::DbaseIV;
    t.fields = {{"NAME", 'C', 20}, {"BIRTH", 'D', 8}, {"DUES", 'N', 10, 0}, {"ADDR", 'C', 80}, {"NOTE", 'M', 10}};
    for (int r = 0; r < rows; ++r)
        t.records.append(fixture::DbfRecord{{codec::toAnsi(QStringLiteral("홍길동%1").arg(r)), "19700102",
                                             QByteArray::number(r), codec::toAnsi(QStringLiteral("서울시 종로구 %1번지").arg(r)),
                                             r % 10 == 0 ? QByteArray("memo") : QByteArray()}});
    return fixture::writeDbf(base, t);
}

using Open = std::unique_ptr<importsrc::Source> (*)(const QString &, importsrc::SourceKind);

// Every row's texts of the file's table; the characters read.
qint64 readAll(const QString &path, importsrc::SourceKind kind,
               Open open = [](const QString &p, importsrc::SourceKind k) { return importsrc::openSource(p, k); })
{
    const auto source = open(path, kind);
    qint64 chars = 0;
    source->readRows(source->tables().first(), [&](const importsrc::Row &row) {
        for (const QString &t : row.texts)
            chars += t.size();
        return true;
    });
    return chars;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    TempProgram p;
    const QString xlsx = writeSheet(p.home() + QStringLiteral("members.xlsx"), rows);
    const QString dbf = writeTable(p.home() + QStringLiteral("members"), rows);

    qint64 sink = 0;
    bench::compare(QStringLiteral("%1-row, %2-column .xlsx through the source").arg(rows).arg(kColumns), kRuns,
                   [&] { sink += readAll(xlsx, importsrc::SourceKind::Excel); },
                   QStringLiteral("the workbook read in this process (readSheetHere), every cell's text as shown"), [&] {
                       const sheet::Sheet s = sheet::readSheetHere(xlsx);
                       for (const sheet::Cell &cell : s.cells)
                           sink += s.textOf(cell).size();
                   });
    bench::compare(QStringLiteral("%1-row dBASE table with memos through the source").arg(rows), kRuns,
                   [&] { sink += readAll(dbf, importsrc::SourceKind::Dbase); },
                   QStringLiteral("the same dBASE reader in this process (openSourceHere), every row's texts"),
                   [&] {
                       sink += readAll(dbf, importsrc::SourceKind::Dbase, [](const QString &p, importsrc::SourceKind k) {
                           return importsrc::openSourceHere(p, k);
                       });
                   });
    return sink == 0;
}
