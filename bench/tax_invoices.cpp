// Speed of the tax-invoice sheet for 5,000 invoices (a generated file of 5,000 members, every one with a
// registration number and March paid): our whole run (members and dues read, invoices made, six copies of the
// .xlsx form filled in place under temporary names and renamed) beside the same work done plainly: the members
// and their dues read by two bare SQLite statements kept prepared, the invoices made by the same rule, the form
// read in this process, and libxlsxwriter writing the same cells into new workbooks; and, as a second baseline,
// a copy of the same form filled the plainest way: the form file copied, its sheet part read and the invoice rows
// spliced in as one std::string, put back with libzip alone (stored, as ours stores the big sheet part). Both fill
// the same cells; ours besides writes an empty cell where a text is empty (the plain copy leaves it out), sets the
// workbook's recalculate-on-load mark (this form has it already), and syncs each finished copy once before its
// rename, which the plain copy does not. Then the reading and the writing apart, each beside its plain forms (the
// writing apart fills copies with no sync and no rename on either side). Ours and the baselines in turns. Goal: at
// most 1.5 times the plain filled copy. (An .xls form adds one LibreOffice conversion a run, whatever the number of
// rows.)
// Usage: bench_tax_invoices [members]
#include "common/app_state.h"
#include "data/member_file.h"
#include "giro/tax_invoices.h"
#include "platform/db/database.h"
#include "platform/spreadsheet_reader.h"
#include "platform/workbook.h"
#include "platform/xlsx_fill.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/temp_program.h"
#include "support/xls_builder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <sqlite3.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace {

const int kRuns = 7;
const int kYear = 2024;
const int kMarch = 2;

QString text(sqlite3_stmt *st, int c)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
}

// The chosen members and their dues rows up to the month read by two bare statements kept prepared, 256 keys a
// step, each member's invoice made by the same rule.
std::vector<giro::TaxInvoice> plainInvoices(sqlite3 *h, const QVector<qint64> &keys)
{
    constexpr int kStep = 256;
    const QString marks = QStringLiteral("?,").repeated(kStep).chopped(1);
    sqlite3_stmt *member = nullptr, *dues = nullptr;
    sqlite3_prepare_v2(h, QStringLiteral("select codeman, 납입유무, 입력일시, 비고2, 회사명, 성명, 주소11, 주소12, 이메일, 전화4 "
                                         "from [회원명부] where codeman in (%1)").arg(marks).toUtf8().constData(),
                       -1, &member, nullptr);
    sqlite3_prepare_v2(h, QStringLiteral("select 회원번호, 년도, 월, 금액, 납입여부, 납입날짜 from [금액] where 회원번호 in (%1) "
                                         "and 월 >= 0 and 월 < 12 and (년도 < ?%2 or (년도 = ?%2 and 월 <= ?%3))")
                              .arg(marks).arg(kStep + 1).arg(kStep + 2).toUtf8().constData(),
                       -1, &dues, nullptr);
    sqlite3_bind_int(dues, kStep + 1, kYear);
    sqlite3_bind_int(dues, kStep + 2, kMarch);
    std::vector<giro::TaxInvoice> out;
    for (qsizetype first = 0; first < keys.size(); first += kStep) {
        for (int i = 0; i < kStep; ++i)
            for (sqlite3_stmt *st : {member, dues})
                first + i < keys.size() ? sqlite3_bind_int64(st, i + 1, keys[first + i]) : sqlite3_bind_null(st, i + 1);
        QHash<qint64, giro::ExportMember> found;
        while (sqlite3_step(member) == SQLITE_ROW) {
            const qint64 key = sqlite3_column_int64(member, 0);
            found.insert(key, giro::ExportMember{key, text(member, 1), text(member, 2), text(member, 3), text(member, 4),
                                                 text(member, 5), text(member, 6), text(member, 7), text(member, 8),
                                                 text(member, 9), {}});
        }
        sqlite3_reset(member);
        while (sqlite3_step(dues) == SQLITE_ROW) {
            const auto m = found.find(sqlite3_column_int64(dues, 0));
            if (m != found.end())
                m->rows.push_back({sqlite3_column_int(dues, 1), sqlite3_column_int(dues, 2),
                                   sqlite3_column_type(dues, 3) == SQLITE_NULL ? QVariant() : QVariant(text(dues, 3)),
                                   sqlite3_column_int(dues, 4) == 1, text(dues, 5)});
        }
        sqlite3_reset(dues);
        for (qsizetype i = first; i < keys.size() && i < first + kStep; ++i) {
            const auto m = found.constFind(keys[i]);
            if (m == found.cend() || m->passedOver())
                continue;
            if (const std::optional<giro::TaxInvoice> invoice = giro::taxInvoice(*m, kYear, kMarch))
                out.push_back(*invoice);
        }
    }
    sqlite3_finalize(member);
    sqlite3_finalize(dues);
    return out;
}

// The same cells written straight through libxlsxwriter (constant memory, as ours): the form's rows above the
// first invoice row, then 999 invoices a file.
void plainWrite(const QString &folder, const std::vector<giro::TaxInvoice> &invoices, const sheet::Sheet &form)
{
    for (size_t first = 0, n = 0; first < invoices.size() || n == 0; first += giro::kInvoicesPerFile, ++n) {
        const QByteArray path = QFile::encodeName(folder + QStringLiteral("/plain_%1.xlsx").arg(n));
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        lxw_workbook *wb = workbook_new_opt(path.constData(), &options);
        lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
        for (const sheet::Cell &cell : form.cells) {
            const auto r = lxw_row_t(cell.row);
            const auto c = lxw_col_t(cell.column);
            if (cell.row >= giro::kTaxFirstRow)
                continue;
            if (cell.value.typeId() == QMetaType::Double)
                worksheet_write_number(ws, r, c, cell.value.toDouble(), nullptr);
            else
                worksheet_write_string(ws, r, c, cell.value.toString().toUtf8().constData(), nullptr);
        }
        const size_t last = std::min(invoices.size(), first + giro::kInvoicesPerFile);
        for (size_t i = first; i < last; ++i) {
            const auto r = lxw_row_t(giro::kTaxFirstRow + i - first);
            const giro::TaxInvoice &p = invoices[i];
            const giro::TaxSplit split = giro::splitAmount(p.amount);
            const auto put = [&](int column, const QString &value) {
                if (!value.isEmpty())
                    worksheet_write_string(ws, r, lxw_col_t(column), value.toUtf8().constData(), nullptr);
            };
            worksheet_write_string(ws, r, 0, "01", nullptr);
            worksheet_write_string(ws, r, 1, "20240325", nullptr);
            put(2, p.regNo);
            put(4, p.company);
            put(5, p.name);
            put(6, p.address);
            put(9, p.email);
            worksheet_write_number(ws, r, 11, double(split.supply), nullptr);
            worksheet_write_number(ws, r, 12, double(split.vat), nullptr);
            worksheet_write_string(ws, r, 14, "25", nullptr);
            worksheet_write_string(ws, r, 15, "통신료", nullptr);
            worksheet_write_number(ws, r, 19, double(split.supply), nullptr);
            worksheet_write_number(ws, r, 20, double(split.vat), nullptr);
            worksheet_write_number(ws, r, 46, double(split.total), nullptr);
            worksheet_write_string(ws, r, 50, "02", nullptr);
        }
        workbook_close(wb);
    }
}

// Text made fit for an XML element.
void appendEscaped(std::string &out, const QString &text)
{
    for (const char ch : text.toUtf8()) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += ch;
        }
    }
}

// "A" for column 1, "AU" for 47.
std::string columnLetters(int column)
{
    std::string name;
    for (; column > 0; column = (column - 1) / 26)
        name.insert(name.begin(), char('A' + (column - 1) % 26));
    return name;
}

// The same cells filled into copies of the form, 999 invoices a copy: the form copied, its one sheet part read with
// libzip, the invoice rows written as XML into a std::string before </sheetData> (the form has no rows from the
// first invoice row down, so there is nothing of its own to empty and no formula whose result could go stale), and
// the part put back with libzip, stored uncompressed as ours stores it.
void plainFill(const QString &folder, const std::vector<giro::TaxInvoice> &invoices, const QString &formPath)
{
    static const char *const kSheetPart = "xl/worksheets/sheet1.xml";
    for (size_t first = 0, n = 0; first < invoices.size() || n == 0; first += giro::kInvoicesPerFile, ++n) {
        const QString path = folder + QStringLiteral("/filled_%1.xlsx").arg(n);
        QFile::remove(path);
        QFile::copy(formPath, path);
        int error = 0;
        zip_t *z = zip_open(QFile::encodeName(path).constData(), 0, &error);
        const zip_int64_t index = zip_name_locate(z, kSheetPart, 0);
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(index), 0, &st);
        std::string form(st.size, '\0');
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(index), 0);
        zip_fread(f, form.data(), st.size);
        zip_fclose(f);

        const size_t close = form.find("</sheetData>");
        std::string xml = form.substr(0, close);
        const size_t last = std::min(invoices.size(), first + giro::kInvoicesPerFile);
        xml.reserve(form.size() + (last - first) * 900);
        for (size_t i = first; i < last; ++i) {
            const std::string row = std::to_string(giro::kTaxFirstRow + 1 + i - first);
            const giro::TaxInvoice &p = invoices[i];
            const giro::TaxSplit split = giro::splitAmount(p.amount);
            const auto text = [&](int column, const QString &value) {
                if (value.isEmpty())
                    return;
                xml += "<c r=\"" + columnLetters(column) + row + "\" t=\"inlineStr\"><is><t>";
                appendEscaped(xml, value);
                xml += "</t></is></c>";
            };
            const auto number = [&](int column, qint64 value) {
                xml += "<c r=\"" + columnLetters(column) + row + "\"><v>" + std::to_string(value) + "</v></c>";
            };
            xml += "<row r=\"" + row + "\">";
            text(1, QStringLiteral("01"));
            text(2, QStringLiteral("20240325"));
            text(3, p.regNo);
            text(5, p.company);
            text(6, p.name);
            text(7, p.address);
            text(10, p.email);
            number(12, split.supply);
            number(13, split.vat);
            text(15, QStringLiteral("25"));
            text(16, QStringLiteral("통신료"));
            number(20, split.supply);
            number(21, split.vat);
            number(47, split.total);
            text(51, QStringLiteral("02"));
            xml += "</row>";
        }
        xml.append(form, close, std::string::npos);

        zip_source_t *src = zip_source_buffer(z, xml.data(), xml.size(), 0);
        zip_file_replace(z, zip_uint64_t(index), src, 0);
        zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_STORE, 0);
        zip_close(z);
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
    const QString formPath = p.home() + QStringLiteral("세금계산서등록양식(일반)_대량.xlsx");
    {
        lxw_workbook *wb = workbook_new(QFile::encodeName(formPath).constData());
        lxw_worksheet *ws = workbook_add_worksheet(wb, "엑셀업로드양식");
        for (int r = 0; r < 6; ++r)
            worksheet_write_string(ws, lxw_row_t(r), 0, "머리", nullptr);
        workbook_close(wb);
    }

    giro::TaxRequest request;
    request.appPath = p.home();
    const std::vector<qint64> keys = db.loadKeys(QStringLiteral("select codeman from [회원명부] order by codeman"));
    request.members = QVector<qint64>(keys.begin(), keys.end());
    request.year = kYear;
    request.month = kMarch;
    request.issued = QDate(2024, 3, 25);
    request.item = QStringLiteral("통신료");

    const QString plainFolder = p.home() + QStringLiteral("plain");
    QDir().mkpath(plainFolder);
    sqlite3 *h = nullptr;
    sqlite3_open_v2(QFile::encodeName(data::memberFilePath(p.state)).constData(), &h, SQLITE_OPEN_READONLY, nullptr);

    int invoices = 0;
    size_t plainCount = 0;
    size_t filledCount = 0;
    bench::compare(QStringLiteral("tax-invoice sheet, %1 invoices").arg(members), kRuns,
                   {QString(),
                    [&] {
                        const giro::TaxOutcome o = giro::writeTaxSheets(db, request);
                        if (!o.written)
                            std::fprintf(stderr, "%s\n", qPrintable(o.message));
                        invoices = o.invoices;
                    }},
                   {{QStringLiteral("two bare SQLite statements kept prepared, the same invoice rule, the form read here, "
                                    "libxlsxwriter"),
                     [&] {
                         const std::vector<giro::TaxInvoice> made = plainInvoices(h, request.members);
                         plainCount = made.size();
                         plainWrite(plainFolder, made, sheet::readSheetHere(formPath, 0, giro::kTaxFirstRow));
                     }},
                    {QStringLiteral("the same statements and rule, copies of the form filled with libzip alone"), [&] {
                         const std::vector<giro::TaxInvoice> made = plainInvoices(h, request.members);
                         filledCount = made.size();
                         plainFill(plainFolder, made, formPath);
                     }}});
    std::printf("  %d invoices (baselines %zu, %zu)\n", invoices, plainCount, filledCount);

    QVector<giro::TaxInvoice> made;
    bench::compare(
        QStringLiteral("  of which reading the members and making the invoices"), kRuns,
        [&] {
            made.clear();
            for (const giro::ExportMember &m : giro::readExportMembers(db, request.members, kYear, kMarch))
                if (!m.passedOver())
                    if (const std::optional<giro::TaxInvoice> invoice = giro::taxInvoice(m, kYear, kMarch))
                        made << *invoice;
        },
        QStringLiteral("two bare SQLite statements kept prepared, 256 keys a step, and the same invoice rule"), [&] { plainInvoices(h, request.members); });
    const std::vector<giro::TaxInvoice> plainMade(made.begin(), made.end());
    const sheet::Sheet formRows = sheet::readSheetHere(formPath, 0, giro::kTaxFirstRow);
    const giro::TaxRowTexts texts = giro::TaxRowTexts::of(request.issued, request.item);
    bench::compare(QStringLiteral("  of which writing the workbooks"), kRuns,
                   {QString(),
                    [&] {
                        for (int first = 0, n = 0; first < made.size(); first += giro::kInvoicesPerFile, ++n) {
                            const QString path = plainFolder + QStringLiteral("/w_%1.xlsx").arg(n);
                            QFile::remove(path);
                            QFile::copy(formPath, path);
                            const int last = qMin(int(made.size()), first + giro::kInvoicesPerFile);
                            QVector<xlsx::CellEntry> cells;
                            for (int i = first; i < last; ++i)
                                giro::appendInvoiceCells(cells, giro::kTaxFirstRow + 1 + i - first, made[i], texts);
                            xlsx::fillSheet(path, std::move(cells), {true, giro::kTaxFirstRow + 1});
                        }
                    }},
                   {{QStringLiteral("libxlsxwriter writing the same cells from the same invoices into new workbooks"),
                     [&] { plainWrite(plainFolder, plainMade, formRows); }},
                    {QStringLiteral("copies of the form filled with the same cells by libzip alone"),
                     [&] { plainFill(plainFolder, plainMade, formPath); }}});
    sqlite3_close(h);
    return 0;
}
