#include "giro/tax_invoices.h"

#include "common/text_helpers.h"
#include "platform/app_error.h"
#include "platform/db/jet_functions.h"
#include "platform/spreadsheet_reader.h"
#include "platform/workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace giro {

namespace {

// n / d rounded to the nearest whole number, halves to even; d > 0.
qint64 roundedQuotient(qint64 n, qint64 d)
{
    qint64 q = n / d;
    qint64 r = n % d;
    if (r < 0) {
        q -= 1;
        r += d;
    }
    if (2 * r > d || (2 * r == d && (q & 1)))
        ++q;
    return q;
}

int monthKey(int year, int month) { return year * 100 + month; }

QString monthText(int year, int month) { return QDate(year, month + 1, 1).toString(QStringLiteral("yyyy-MM")); }

void writeTemplateRows(xlsx::StreamWorkbook &book, const sheet::Sheet &form)
{
    for (auto it = form.cells.begin(); it != form.cells.end(); ++it) {
        if (it.key().first >= kTaxFirstRow)
            continue;
        if (it->typeId() == QMetaType::Double)
            book.writeNumber(it.key().first, it.key().second, it->toDouble());
        else
            book.writeText(it.key().first, it.key().second, it->toString());
    }
}

bool replaceFile(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

TaxSplit splitAmount(qint64 amount)
{
    return {roundedQuotient(amount * 10, 11), roundedQuotient(amount, 11), amount};
}

std::optional<TaxInvoice> taxInvoice(const ExportMember &member, int year, int month)
{
    const DuesRow *row = member.row(year, month);
    if (!row)
        return std::nullopt;
    const QString regNo = Su(member.regNo);
    if (regNo.size() != 10)
        return std::nullopt;
    const std::optional<qint64> own = wholeAmount(row->amount);
    if (!own || *own == 0 || Su(row->date).size() != 8)
        return std::nullopt;
    qint64 amount = *own;
    const QString day = db::normalDate(row->date);
    for (const DuesRow &earlier : member.rows)
        if (monthKey(earlier.year, earlier.month) < monthKey(year, month) && earlier.paid &&
            db::normalDate(earlier.date) == day)
            amount += wholeAmount(earlier.amount).value_or(0);
    if (amount == 0)
        return std::nullopt;
    const QString address = (member.address1 + QLatin1Char(' ') + member.address2).trimmed();
    return TaxInvoice{regNo, member.company, member.name, address, member.email, amount};
}

QString taxButtonCaption(int year, int month) { return monthText(year, month) + QStringLiteral(" 세금계산서 발급"); }

QString taxFileName(int year, int month, int fileNumber)
{
    const QString stem = monthText(year, month) + QStringLiteral(" 세금계산서");
    return fileNumber == 0 ? stem + QStringLiteral(".xlsx") : stem + QStringLiteral("_%1.xlsx").arg(fileNumber);
}

TaxRowTexts TaxRowTexts::of(const QDate &issued, const QString &item)
{
    return {"01", issued.toString(QStringLiteral("yyyyMMdd")).toUtf8(), issued.toString(QStringLiteral("dd")).toUtf8(),
            item.toUtf8(), "02"};
}

void writeInvoiceRow(xlsx::StreamWorkbook &book, int row, const TaxInvoice &invoice, const TaxRowTexts &texts)
{
    const TaxSplit split = splitAmount(invoice.amount);
    book.writeUtf8(row, 0, texts.kind);
    book.writeUtf8(row, 1, texts.issued);
    book.writeText(row, 2, invoice.regNo);
    // Column D stays empty.
    book.writeText(row, 4, invoice.company);
    book.writeText(row, 5, invoice.name);
    book.writeText(row, 6, invoice.address);
    book.writeText(row, 9, invoice.email);
    book.writeNumber(row, 11, double(split.supply));
    book.writeNumber(row, 12, double(split.vat));
    book.writeUtf8(row, 14, texts.day);
    book.writeUtf8(row, 15, texts.item);
    book.writeNumber(row, 19, double(split.supply));
    book.writeNumber(row, 20, double(split.vat));
    book.writeNumber(row, 46, double(split.total));
    book.writeUtf8(row, 50, texts.closing);
}

TaxOutcome writeTaxSheets(db::Database &member, const TaxRequest &request)
{
    TaxOutcome out;
    const QDir program(request.appPath);
    if (!program.mkpath(kTaxFolder)) {
        out.message = QStringLiteral("폴더를 만들 수 없습니다: ") + QDir::toNativeSeparators(program.filePath(kTaxFolder));
        return out;
    }
    if (!QFileInfo::exists(program.filePath(kTaxSingleForm)) || !QFileInfo::exists(program.filePath(kTaxBulkForm))) {
        out.message = QStringLiteral("파일이 존재하지 않습니다.");
        return out;
    }

    QStringList parts;
    try {
        const sheet::Sheet form = sheet::readSheet(program.filePath(kTaxBulkForm), 0, kTaxFirstRow);
        QVector<TaxInvoice> invoices;
        for (const ExportMember &m : readExportMembers(member, request.members, request.year, request.month)) {
            if (m.passedOver())
                continue;
            if (std::optional<TaxInvoice> invoice = taxInvoice(m, request.year, request.month))
                invoices << *invoice;
        }

        const QDir folder(program.filePath(kTaxFolder));
        const TaxRowTexts texts = TaxRowTexts::of(request.issued, request.item);
        for (int first = 0, number = 0; first < invoices.size() || number == 0; first += kInvoicesPerFile, ++number) {
            const QString path = folder.filePath(taxFileName(request.year, request.month, number));
            if (xlsx::heldOpen(path))
                throw AppError(AppError::PermissionDenied, QDir::toNativeSeparators(path) +
                                                               QStringLiteral(" 화일을 다른 프로그램이 열고 있습니다."));
            const QString part = path + QStringLiteral(".part");
            parts << part;
            xlsx::StreamWorkbook book(part);
            writeTemplateRows(book, form);
            const int last = qMin(int(invoices.size()), first + kInvoicesPerFile);
            for (int i = first; i < last; ++i)
                writeInvoiceRow(book, kTaxFirstRow + i - first, invoices[i], texts);
            book.save();
            out.files << path;
        }
        for (int i = 0; i < parts.size(); ++i)
            if (!replaceFile(parts[i], out.files[i]))
                throw AppError(AppError::PermissionDenied,
                               QDir::toNativeSeparators(out.files[i]) + QStringLiteral(" 화일을 저장할 수 없습니다."));
        out.invoices = int(invoices.size());
        out.written = true;
    } catch (const AppError &e) {
        for (const QString &part : parts)
            QFile::remove(part);
        out.files.clear();
        out.message = e.description;
    }
    return out;
}

} // namespace giro
