/*
 * Makes spreadsheet bills by filling a template with the issuer's details and one member's dues.
 * runBills is the main path: it refuses an incomplete issuer, picks members with readExportMember
 * and billDue, and hands the joined cells of issuerCells and memberCells to makeBill. It then
 * either prints a bill for each due member from a temporary folder, or saves and opens one for the
 * first. Months are counted from 0 and raised by one only for the text on the bill.
 */
#include "giro/bills.h"

#include "common/rules.h"
#include "common/text_helpers.h"
#include "platform/app_error.h"
#include "platform/safe_file.h"
#include "platform/vb.h"
#include "platform/workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

namespace giro {

namespace {

// Orders months across years: December 2023 is 202311 and January 2024 is 202400. The keys are for
// comparing only, not for counting months.
int monthKey(int year, int month) { return year * 100 + month; }

// The amount of a row as the zero-row clean-up left it: Null stays (it read as no number), a zero is gone.
bool zeroAmount(const DuesRow &row) { return !row.amount.isNull() && vb::Val(row.amount.toString()) == 0; }

// Copies the template, fills it and puts it at path; throws AppError.
void makeBill(const QString &templatePath, const QString &path, const xlsx::Cells &cells)
{
    // The bill is built beside its target, so path does not hold a half-filled workbook. The error
    // number matters: when a bill is to be opened, runBills turns PermissionDenied into the
    // message that the file is in use.
    const QString part = path + QStringLiteral(".part");
    // A working copy: the filler rewrites it, and it is synced when it replaces the bill.
    if (const safefile::Result copied = safefile::copyWorking(templatePath, part); !copied)
        throw AppError(AppError::PermissionDenied, QStringLiteral("청구서 화일을 만들 수 없습니다.\n") + copied.message);
    try {
        // A copy keeps the template's read-only mark; the filler writes it.
        QFile::setPermissions(part, QFile::permissions(part) | QFile::WriteOwner | QFile::ReadOwner);
        xlsx::fillFirstSheet(part, cells);
        if (const safefile::Result placed = safefile::replaceWith(part, path, safefile::isWholeZip); !placed)
            throw AppError(AppError::PermissionDenied, QStringLiteral("청구서 화일을 만들 수 없습니다.\n") + placed.message);
    } catch (const AppError &) {
        QFile::remove(part);
        throw;
    }
}

} // namespace

bool billAccount(const Rules &rules, const QString &loginId)
{
    return rules.equalsOneOf(QStringLiteral("giro.billAccounts"), loginId);
}

OptionFile issuerFile(const QString &appPath)
{
    QList<OptionValue> layout;
    // One line for each index in readIssuer and setIssuer. The lines are known by position alone,
    // so a new field belongs at the end, in all three functions.
    for (int i = 0; i < 6; ++i)
        layout << OptionValue::line(QString());
    return OptionFile::open(OptionFile::optionPath(appPath, QStringLiteral("청구서발행.brv")), layout);
}

Issuer readIssuer(const OptionFile &file)
{
    return {file.lineAt(0).trimmed(), file.lineAt(1).trimmed(), file.lineAt(2).trimmed(),
            file.lineAt(3).trimmed(), file.lineAt(4).trimmed(), file.lineAt(5).trimmed()};
}

void setIssuer(OptionFile &file, const Issuer &issuer)
{
    const QStringList values{issuer.name, issuer.tel, issuer.fax, issuer.bank, issuer.account, issuer.holder};
    for (int i = 0; i < values.size(); ++i)
        file.setLine(i, values[i].trimmed());
}

QString issuerRefusal(const Issuer &issuer)
{
    if (issuer.name.trimmed().isEmpty() || issuer.account.trimmed().isEmpty())
        return QStringLiteral("청구서에 넣을 발행처의 이름과 입금계좌를 먼저 입력하여 주십시요.");
    return {};
}

bool billDue(const ExportMember &member, int year, int month, bool arrearsItem)
{
    if (member.passedOver())
        return false;
    if (!arrearsItem) {
        // Without the arrears item the output month alone counts, and older unpaid rows do not
        // matter.
        const DuesRow *row = member.row(year, month);
        return row && !row->amount.isNull() && vb::Val(row->amount.toString()) > 0 && !row->paid;
    }
    bool any = false;
    double sum = 0;
    // Adds up the unpaid rows up to and including the output month. With 10000 unpaid for December
    // 2023 and January 2024 paid, a January run still finds the member due. A negative row lowers
    // the sum, so 10000 and -10000 give no bill.
    for (const DuesRow &row : member.rows)
        if (!row.paid && monthKey(row.year, row.month) <= monthKey(year, month) && !row.amount.isNull() &&
            !zeroAmount(row)) {
            any = true;
            sum += vb::Val(row.amount.toString());
        }
    return any && sum > 0;
}

xlsx::Cells issuerCells(const Issuer &issuer)
{
    // The brackets belong to the holder's text, so without a holder C23 shows the account alone.
    const QString holder = issuer.holder.isEmpty() ? QString() : QStringLiteral("(예금주 %1)").arg(issuer.holder);
    return {
        {QStringLiteral("A19"), issuer.name},
        {QStringLiteral("A20"), QString()},
        {QStringLiteral("A21"), QStringLiteral("전화 ") + issuer.tel},
        {QStringLiteral("A22"), QStringLiteral("팩스 ") + issuer.fax},
        {QStringLiteral("A23"), QStringLiteral("입금계좌")},
        {QStringLiteral("B23"), issuer.bank},
        {QStringLiteral("C23"), issuer.account + holder},
    };
}

xlsx::Cells memberCells(const ExportMember &member, int year, int month)
{
    QString amount;
    // A missing row, a Null or a zero leaves the amount empty.
    if (const DuesRow *row = member.row(year, month); row && !row->amount.isNull() && !zeroAmount(*row))
        amount = row->amount.toString();
    const QString digits = Su(amount);
    return {
        {QStringLiteral("D4"), member.name},
        // A number in the cell, as the amount typed there would be, so that the template's number format and its
        // formulas over the amount work; a text that is no number stays as stored.
        {QStringLiteral("E5"), xlsx::CellValue::typed(amount)},
        {QStringLiteral("A7"), QStringLiteral("%1년 %2월").arg(year).arg(month + 1)},
        {QStringLiteral("B7"), member.dues},
        {QStringLiteral("D7"), vb::Format(vb::Val(digits), QStringLiteral("###,###,###"))},
    };
}

QString nobodyDueMessage()
{
    return QStringLiteral("해달월에 대상자가 없습니다. 금액이 입력되었는지 또는\r\n"
                          "우측상단의 지로출력월이 맞는지 확인해 주시기 바랍니다");
}

QString copyInUseMessage(const QString &path)
{
    return QDir::toNativeSeparators(path) +
           QStringLiteral("화일이 이미 열려 있습니다\r\n화일을 닫고 다시 실행하여 주십시요");
}

BillOutcome runBills(db::Database &member, const BillRequest &request, const office::Program &office,
                     const desktop::UrlOpener &open)
{
    BillOutcome out;
    out.message = issuerRefusal(request.issuer);
    if (!out.message.isEmpty())
        return out;

    QVector<ExportMember> due;
    for (qint64 key : request.members) {
        std::optional<ExportMember> m = readExportMember(member, key, request.year, request.month);
        if (m && billDue(*m, request.year, request.month, request.arrearsItem))
            due << *m;
        if (!request.printDirect && !due.isEmpty())
            break;   // only the first bill is made
    }
    if (due.isEmpty()) {
        out.kind = BillOutcome::NobodyDue;
        out.message = nobodyDueMessage();
        return out;
    }

    // Set ahead so that each early return below reports a failure; only the two successful ends
    // replace it.
    out.kind = BillOutcome::Failed;
    const QDir program(request.appPath);
    const QString templatePath = program.filePath(kBillTemplate);
    if (!QFileInfo::exists(templatePath)) {
        out.message = QDir::toNativeSeparators(templatePath) + QStringLiteral(" 파일이 존재하지 않습니다.");
        return out;
    }
    const xlsx::Cells issuer = issuerCells(request.issuer);
    auto billCells = [&](const ExportMember &m) {
        // Starts from a copy of the issuer's cells, which are built once. The member's cells use
        // other addresses, so neither set overwrites the other.
        xlsx::Cells cells = issuer;
        const xlsx::Cells own = memberCells(m, request.year, request.month);
        for (auto it = own.begin(); it != own.end(); ++it)
            cells.insert(it.key(), it.value());
        return cells;
    };

    if (request.printDirect) {
        // Asked before any bill is made; an unset locate function counts as no program found.
        if (!office.locate || office.locate().isEmpty()) {
            out.message = office::missingMessage();
            return out;
        }
        // QTemporaryDir deletes the folder and its files when this branch ends, so the bills must
        // no longer be needed once printFiles returns.
        QTemporaryDir folder;
        if (!folder.isValid()) {
            out.message = QStringLiteral("임시 폴더를 만들 수 없습니다.");
            return out;
        }
        QStringList files;
        try {
            for (const ExportMember &m : due) {
                files << folder.filePath(QStringLiteral("청구서%1.xlsx").arg(files.size() + 1, 5, 10, QLatin1Char('0')));
                makeBill(templatePath, files.last(), billCells(m));
            }
            // Reached only when all bills are made, so one failing bill means that none is
            // printed.
            office::printFiles(office, files);
        } catch (const AppError &e) {
            out.message = e.description;
            return out;
        }
        out.kind = BillOutcome::Printed;
        out.bills = int(files.size());
        return out;
    }

    if (!program.mkpath(kBillFolder)) {
        out.message = QStringLiteral("폴더를 만들 수 없습니다: ") + QDir::toNativeSeparators(program.filePath(kBillFolder));
        return out;
    }
    const QString path = xlsx::datedUniquePath(program.filePath(kBillFolder), request.now);
    try {
        makeBill(templatePath, path, billCells(due.first()));
    } catch (const AppError &e) {
        // makeBill gives PermissionDenied when the copy or the replacement fails; other errors
        // keep their own text.
        out.message = e.number == AppError::PermissionDenied ? copyInUseMessage(path) : e.description;
        return out;
    }
    out.kind = BillOutcome::Opened;
    out.path = path;
    out.bills = 1;
    // A bill that cannot be opened is still on disk, so the outcome stays Opened with its path,
    // and only the message tells of the trouble.
    if (!open || !open(QUrl::fromLocalFile(path)))
        out.message = QStringLiteral("청구서를 열 프로그램을 찾을 수 없습니다: ") + QDir::toNativeSeparators(path);
    return out;
}

} // namespace giro
