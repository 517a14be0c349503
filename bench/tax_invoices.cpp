// Speed of the tax-invoice sheet for 5,000 invoices (a generated file of 5,000 members, every one with a
// registration number and March paid): our whole run (members and dues read, invoices made, the .xls form read,
// six workbooks written under temporary names and renamed) beside plain libxlsxwriter writing the same cells
// from values already in memory. Goal: at most 1.5 times the plain writer.
// Usage: bench_tax_invoices [members]
#include "common/app_state.h"
#include "giro/tax_invoices.h"
#include "platform/db/database.h"
#include "platform/workbook.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/temp_program.h"
#include "support/xls_builder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <xlsxwriter.h>

#include <cstdio>

namespace {

const int kRuns = 7;
const int kYear = 2024;
const int kMarch = 2;

struct PlainRow {
    QByteArray regNo, company, name, address, email;
    double supply, vat, total;
};

// The same cells written straight through libxlsxwriter: six template rows, then 999 invoices a file.
void plainWrite(const QString &folder, const std::vector<PlainRow> &rows)
{
    for (size_t first = 0, n = 0; first < rows.size(); first += giro::kInvoicesPerFile, ++n) {
        const QByteArray path = QFile::encodeName(folder + QStringLiteral("/plain_%1.xlsx").arg(n));
        lxw_workbook *wb = workbook_new(path.constData());
        lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
        for (int r = 0; r < 6; ++r)
            worksheet_write_string(ws, lxw_row_t(r), 0, "머리", nullptr);
        const size_t last = std::min(rows.size(), first + giro::kInvoicesPerFile);
        for (size_t i = first; i < last; ++i) {
            const auto r = lxw_row_t(6 + i - first);
            const PlainRow &p = rows[i];
            worksheet_write_string(ws, r, 0, "01", nullptr);
            worksheet_write_string(ws, r, 1, "20240325", nullptr);
            worksheet_write_string(ws, r, 2, p.regNo.constData(), nullptr);
            worksheet_write_string(ws, r, 4, p.company.constData(), nullptr);
            worksheet_write_string(ws, r, 5, p.name.constData(), nullptr);
            worksheet_write_string(ws, r, 6, p.address.constData(), nullptr);
            worksheet_write_string(ws, r, 9, p.email.constData(), nullptr);
            worksheet_write_number(ws, r, 11, p.supply, nullptr);
            worksheet_write_number(ws, r, 12, p.vat, nullptr);
            worksheet_write_string(ws, r, 14, "25", nullptr);
            worksheet_write_string(ws, r, 15, "통신료", nullptr);
            worksheet_write_number(ws, r, 19, p.supply, nullptr);
            worksheet_write_number(ws, r, 20, p.vat, nullptr);
            worksheet_write_number(ws, r, 46, p.total, nullptr);
            worksheet_write_string(ws, r, 50, "02", nullptr);
        }
        workbook_close(wb);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int members = argc > 1 ? QByteArray(argv[1]).toInt() : 5000;
    TempProgram p;
    fixture::openGeneratedMemberFile(p.state, members, 1);
    db::Database &db = *p.state.gdbMember;
    db.execute(QStringLiteral("update [회원명부] set 비고2 = printf('%010d', 1000000000 + codeman), 입력일시 = '', "
                              "납입유무 = ''"));
    db.execute(QStringLiteral("update [금액] set 금액 = '11000', 납입여부 = 1, 납입날짜 = '2024-03-10' "
                              "where 년도 = ? and 월 = ?"),
               {kYear, kMarch});
    p.writeFile(giro::kTaxSingleForm, fixture::xlsWorkbook({{{0, 0}, QStringLiteral("단건")}}));
    fixture::XlsCells form;
    for (int r = 0; r < 6; ++r)
        form[{r, 0}] = QStringLiteral("머리");
    p.writeFile(giro::kTaxBulkForm, fixture::xlsWorkbook(form));

    giro::TaxRequest request;
    request.appPath = p.home();
    const std::vector<qint64> keys = db.loadKeys(QStringLiteral("select codeman from [회원명부] order by codeman"));
    request.members = QVector<qint64>(keys.begin(), keys.end());
    request.year = kYear;
    request.month = kMarch;
    request.issued = QDate(2024, 3, 25);
    request.item = QStringLiteral("통신료");

    int invoices = 0;
    const double ours = bench::medianMs(kRuns, [&] {
        const giro::TaxOutcome o = giro::writeTaxSheets(db, request);
        if (!o.written)
            std::fprintf(stderr, "%s\n", qPrintable(o.message));
        invoices = o.invoices;
    });

    std::vector<PlainRow> rows;
    db.forEachRow(QStringLiteral("select 비고2, 회사명, 성명, 주소11 || ' ' || 주소12, 이메일 from [회원명부] order by codeman"),
                  {}, [&](const db::Database::RowView &r) {
                      const giro::TaxSplit s = giro::splitAmount(11000);
                      rows.push_back({r.text(0).toUtf8(), r.text(1).toUtf8(), r.text(2).toUtf8(),
                                      r.text(3).trimmed().toUtf8(), r.text(4).toUtf8(), double(s.supply),
                                      double(s.vat), double(s.total)});
                  });
    const QString plainFolder = p.home() + QStringLiteral("plain");
    QDir().mkpath(plainFolder);
    const double bare = bench::medianMs(kRuns, [&] { plainWrite(plainFolder, rows); });

    bench::report(QStringLiteral("tax-invoice sheet, %1 invoices").arg(invoices), ours, bare);
    const double reading = bench::medianMs(kRuns, [&] { giro::readExportMembers(db, request.members, kYear, kMarch); });
    bench::reportAlone(QStringLiteral("of which reading the members"), reading);
    QVector<giro::TaxInvoice> made;
    for (const giro::ExportMember &m : giro::readExportMembers(db, request.members, kYear, kMarch))
        made << *giro::taxInvoice(m, kYear, kMarch);
    const giro::TaxRowTexts texts = giro::TaxRowTexts::of(request.issued, request.item);
    const double writing = bench::medianMs(kRuns, [&] {
        for (int first = 0, n = 0; first < made.size(); first += giro::kInvoicesPerFile, ++n) {
            xlsx::StreamWorkbook book(plainFolder + QStringLiteral("/w_%1.xlsx").arg(n));
            const int last = qMin(int(made.size()), first + giro::kInvoicesPerFile);
            for (int i = first; i < last; ++i)
                giro::writeInvoiceRow(book, 6 + i - first, made[i], texts);
            book.save();
        }
    });
    bench::reportAlone(QStringLiteral("of which writing the workbooks"), writing);
    return 0;
}
