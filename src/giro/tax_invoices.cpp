/*
 * Turns one month's paid dues into tax invoice rows and writes them to .xlsx files holding a
 * limited number of invoices each. A member who is not passed over yields at most one invoice,
 * whose amount is split into supply and tax when its cells are laid out. Those cells go into a
 * copy of the form or, when there is none to fill, into a plain workbook that carries just the
 * form's first rows. Files are built under .part names and put in place after the last is written,
 * so a failure while writing leaves existing files untouched.
 */
#include "giro/tax_invoices.h"

#include "common/text_helpers.h"
#include "platform/app_error.h"
#include "platform/db/jet_functions.h"
#include "platform/paths.h"
#include "platform/safe_file.h"
#include "platform/spreadsheet_reader.h"
#include "platform/workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace giro {

namespace {

// n / d rounded to the nearest whole number, halves to even; d > 0.
qint64 roundedQuotient(qint64 n, qint64 d)
{
    // C++ division truncates toward zero, so a negative n leaves a negative remainder. The
    // correction below moves q down to the floor and brings r into 0..d-1: -5 / 11 gives q 0, r
    // -5, then q -1, r 6, and rounds up to 0.
    qint64 q = n / d;
    qint64 r = n % d;
    if (r < 0) {
        q -= 1;
        r += d;
    }
    // Comparing 2 * r with d avoids fractions. An exact half goes up only from an odd q, so 5 / 2
    // stays 2 while 7 / 2 becomes 4.
    if (2 * r > d || (2 * r == d && (q & 1)))
        ++q;
    return q;
}

// Months count from 0, and the key is only for ordering: December 2024 is 202411, below January
// 2025 at 202500.
int monthKey(int year, int month) { return year * 100 + month; }

QString monthText(int year, int month) { return QDate(year, month + 1, 1).toString(QStringLiteral("yyyy-MM")); }

// The form's rows above the first invoice row, into a workbook made without the form.
void writeTemplateRows(xlsx::StreamWorkbook &book, const sheet::Sheet &form)
{
    for (const sheet::Cell &c : form.cells) {
        if (c.row >= kTaxFirstRow)
            continue;
        // Only doubles stay numbers; every other kind of value is written as its text.
        if (c.value.typeId() == QMetaType::Double)
            book.writeNumber(c.row, c.column, c.value.toDouble());
        else
            book.writeText(c.row, c.column, c.value.toString());
    }
}

// The cells (from 1) into a workbook made without the form (from 0), in the kinds they have.
void writeCells(xlsx::StreamWorkbook &book, const QVector<xlsx::CellEntry> &cells)
{
    for (const xlsx::CellEntry &c : cells) {
        if (c.value.isNumber())
            book.writeNumber(c.row - 1, c.column - 1, c.value.value());
        else
            book.writeText(c.row - 1, c.column - 1, c.value.text());
    }
}

// The form as an .xlsx to fill, or why there is none: the .xlsx form itself, or the .xls form converted by
// LibreOffice into `work`.
struct FillableForm {
    QString path;   // empty: write without the form's look
    QString why;
};

// An empty path is not an error here: the caller then writes a plain workbook and shows `why` in
// its note. A converted form is asked for inside `work`, so that folder must outlive every use of
// the returned path.
FillableForm fillableForm(const QString &form, const office::Program &office, const QString &work)
{
    switch (sheet::workbookKind(form)) {
    case sheet::WorkbookKind::Xlsx:
        return {form, {}};
    case sheet::WorkbookKind::Unknown:
        return {};   // the reader says what the file is not
    case sheet::WorkbookKind::Xls:
        break;
    }
    // An unset locate function counts the same as a program that was not found.
    const QString soffice = office.locate ? office.locate() : QString();
    if (soffice.isEmpty())
        return {{}, QStringLiteral("LibreOffice(soffice)가 설치되어 있지 않아 .xls 양식을 열 수 없습니다.")};
    const office::Converted converted = office::convertFile(office, soffice, form, QStringLiteral("xlsx"), work);
    if (converted.path.isEmpty())
        return {{}, QStringLiteral("LibreOffice로 .xls 양식을 변환하지 못했습니다 (종료 코드 %1).").arg(converted.code)};
    return {converted.path, {}};
}

// A copy of the .xlsx form at `part` with the cells filled in on the sheet it opens on; the form's own rows from
// the first invoice row down are emptied, as a new sheet would have them.
void fillForm(const QString &form, const QString &part, QVector<xlsx::CellEntry> cells)
{
    // A working copy: the filler rewrites it, and it is synced when it replaces the month's file.
    if (const safefile::Result copied = safefile::copyWorking(form, part); !copied)
        throw AppError(AppError::PermissionDenied,
                       QDir::toNativeSeparators(part) + QStringLiteral(" 화일을 만들 수 없습니다.\n") + copied.message);
    // A copy keeps the form's read-only mark; the filler writes it.
    QFile::setPermissions(part, QFile::permissions(part) | QFile::WriteOwner | QFile::ReadOwner);
    // kTaxFirstRow counts from 0 like the sheet reader's rows, while the filler's cells count from
    // 1, hence the + 1.
    xlsx::fillSheet(part, std::move(cells), {true, kTaxFirstRow + 1});
}

} // namespace

// Both parts are rounded on their own yet still add up to the amount: the two fractions complete
// each other to a whole, and with the odd divisor 11 neither can be a half. For 10000 the supply
// is 9090.9, so 9091, and the tax 909.09, so 909.
TaxSplit splitAmount(qint64 amount)
{
    return {roundedQuotient(amount * 10, 11), roundedQuotient(amount, 11), amount};
}

// Gives nothing unless the month's own row exists, is paid, has a nonzero whole amount and an
// 8-character date, and the registration number has 10 characters. The own row is tested before
// earlier months are added, so arrears paid that day do not produce an invoice by themselves.
std::optional<TaxInvoice> taxInvoice(const ExportMember &member, int year, int month)
{
    const DuesRow *row = member.row(year, month);
    if (!row)
        return std::nullopt;
    const QString regNo = Su(member.regNo);
    if (regNo.size() != 10)
        return std::nullopt;
    const std::optional<qint64> own = wholeAmount(row->amount);
    if (!row->paid || !own || *own == 0 || Su(row->date).size() != 8)
        return std::nullopt;
    qint64 amount = *own;
    const QString day = db::normalDate(row->date);
    // Earlier months settled on the same day join this invoice: with 10000 for February and 10000
    // for March both paid on 10 March, the March invoice is 20000. An earlier amount that is not
    // whole adds 0.
    for (const DuesRow &earlier : member.rows)
        if (monthKey(earlier.year, earlier.month) < monthKey(year, month) && earlier.paid &&
            db::normalDate(earlier.date) == day)
            amount += wholeAmount(earlier.amount).value_or(0);
    // Amounts of opposite sign can cancel out in the sum.
    if (amount == 0)
        return std::nullopt;
    const QString address = (member.address1 + QLatin1Char(' ') + member.address2).trimmed();
    return TaxInvoice{regNo, member.company, member.name, address, member.email, amount};
}

QString taxButtonCaption(int year, int month) { return monthText(year, month) + QStringLiteral(" 세금계산서 발급"); }

// The first file, number 0, has no suffix; the next ones end in _1, _2 and so on.
QString taxFileName(int year, int month, int fileNumber)
{
    const QString stem = monthText(year, month) + QStringLiteral(" 세금계산서");
    return fileNumber == 0 ? stem + QStringLiteral(".xlsx") : stem + QStringLiteral("_%1.xlsx").arg(fileNumber);
}

QString taxForm(const QString &appPath, const QString &xlsName)
{
    const QDir program(appPath);
    const QString stem = xlsName.chopped(4);   // without ".xls"
    // The .xlsx form is tried first because it can be filled without LibreOffice. The chop above
    // relies on xlsName ending in a four-character extension.
    for (const QString &name : {stem + QStringLiteral(".xlsx"), xlsName}) {
        const QString found = paths::findCaseInsensitive(program.filePath(name));
        if (QFileInfo(found).isFile())
            return found;
    }
    return {};
}

QString missingFormMessage(const QString &appPath, const QString &xlsName)
{
    return QStringLiteral("파일이 존재하지 않습니다: %1\r\n찾은 폴더: %2")
        .arg(xlsName, QDir::toNativeSeparators(QDir(appPath).absolutePath()));
}

QString lookNotKeptNote(const QString &why)
{
    return why + QStringLiteral("\r\n양식의 시트 이름과 처음 여섯 줄만 옮겼고, 양식의 모양(다른 시트, 열 너비, 글꼴)은 "
                                "옮기지 못했습니다.");
}

TaxRowTexts TaxRowTexts::of(const QDate &issued, const QString &item)
{
    return {QStringLiteral("01"), issued.toString(QStringLiteral("yyyyMMdd")), issued.toString(QStringLiteral("dd")),
            item, QStringLiteral("02")};
}

// Rows and columns count from 1. Supply and tax are each written twice, in columns 12 and 13 and
// again in 20 and 21, with the total in column 47. Amounts go in as numbers, the rest as text.
void appendInvoiceCells(QVector<xlsx::CellEntry> &into, int row, const TaxInvoice &invoice, const TaxRowTexts &texts)
{
    const TaxSplit split = splitAmount(invoice.amount);
    const auto number = [](qint64 v) { return xlsx::CellValue::number(double(v)); };
    // Column D stays empty.
    into << xlsx::CellEntry{row, 1, texts.kind} << xlsx::CellEntry{row, 2, texts.issued}
         << xlsx::CellEntry{row, 3, invoice.regNo} << xlsx::CellEntry{row, 5, invoice.company}
         << xlsx::CellEntry{row, 6, invoice.name} << xlsx::CellEntry{row, 7, invoice.address}
         << xlsx::CellEntry{row, 10, invoice.email} << xlsx::CellEntry{row, 12, number(split.supply)}
         << xlsx::CellEntry{row, 13, number(split.vat)} << xlsx::CellEntry{row, 15, texts.day}
         << xlsx::CellEntry{row, 16, texts.item} << xlsx::CellEntry{row, 20, number(split.supply)}
         << xlsx::CellEntry{row, 21, number(split.vat)} << xlsx::CellEntry{row, 47, number(split.total)}
         << xlsx::CellEntry{row, 51, texts.closing};
}

// Reports failures through `message` with `written` left unset. The folder and both forms are
// checked before any member is read, although only the bulk form is opened afterwards.
TaxOutcome writeTaxSheets(db::Database &member, const TaxRequest &request, const office::Program &office)
{
    TaxOutcome out;
    const QDir program(request.appPath);
    if (!program.mkpath(kTaxFolder)) {
        out.message = QStringLiteral("폴더를 만들 수 없습니다: ") + QDir::toNativeSeparators(program.filePath(kTaxFolder));
        return out;
    }
    for (const QString &name : {kTaxSingleForm, kTaxBulkForm})
        if (taxForm(request.appPath, name).isEmpty()) {
            out.message = missingFormMessage(request.appPath, name);
            return out;
        }
    const QString formPath = taxForm(request.appPath, kTaxBulkForm);

    QStringList parts;
    try {
        QVector<TaxInvoice> invoices;
        for (const ExportMember &m : readExportMembers(member, request.members, request.year, request.month)) {
            if (m.passedOver())
                continue;
            if (std::optional<TaxInvoice> invoice = taxInvoice(m, request.year, request.month))
                invoices << *invoice;
        }

        // Holds a converted form and is deleted with its contents at the end of the try block, so
        // it must be declared outside the file loop.
        QTemporaryDir work;
        if (!work.isValid())
            throw AppError(AppError::PathNotFound, QStringLiteral("임시 폴더를 만들 수 없습니다."));
        const FillableForm form = fillableForm(formPath, office, work.path());
        // Without a form to fill: its sheet name and first rows, read once.
        const sheet::Sheet plain = form.path.isEmpty() ? sheet::readSheet(formPath, 0, kTaxFirstRow) : sheet::Sheet();

        const QDir folder(program.filePath(kTaxFolder));
        const TaxRowTexts texts = TaxRowTexts::of(request.issued, request.item);
        // The number == 0 test makes the loop run once even without invoices, so the month still
        // gets a file with no invoice rows.
        for (int first = 0, number = 0; first < invoices.size() || number == 0; first += kInvoicesPerFile, ++number) {
            const QString path = folder.filePath(taxFileName(request.year, request.month, number));
            if (xlsx::heldOpen(path))
                throw AppError(AppError::PermissionDenied, QDir::toNativeSeparators(path) +
                                                               QStringLiteral(" 화일을 다른 프로그램이 열고 있습니다."));
            const QString part = path + QStringLiteral(".part");
            // Noted before anything is written, so the handler below also removes a half-written
            // part.
            parts << part;
            const int last = qMin(int(invoices.size()), first + kInvoicesPerFile);
            QVector<xlsx::CellEntry> cells;
            // appendInvoiceCells adds 15 cells per invoice; change both together.
            cells.reserve((last - first) * 15);
            // i - first restarts at 0 for each file, so every file begins at the same first
            // invoice row.
            for (int i = first; i < last; ++i)
                appendInvoiceCells(cells, kTaxFirstRow + 1 + i - first, invoices[i], texts);
            if (!form.path.isEmpty()) {
                fillForm(form.path, part, std::move(cells));
            } else {
                xlsx::StreamWorkbook book(part, plain.name);
                writeTemplateRows(book, plain);
                writeCells(book, cells);
                book.save();
            }
            out.files << path;
        }
        // parts and out.files are filled in step, one entry each per pass, so the same index pairs
        // a part with its target.
        for (int i = 0; i < parts.size(); ++i)
            if (const safefile::Result placed = safefile::replaceWith(parts[i], out.files[i], safefile::isWholeZip);
                !placed)
                throw AppError(AppError::PermissionDenied, placed.message);
        out.invoices = int(invoices.size());
        out.written = true;
        if (form.path.isEmpty())
            out.note = lookNotKeptNote(form.why);
    } catch (const AppError &e) {
        for (const QString &part : parts)
            QFile::remove(part);
        out.files.clear();
        out.message = e.description;
    }
    return out;
}

} // namespace giro
