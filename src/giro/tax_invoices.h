#pragma once
// The tax-invoice bulk sheet: one invoice row per selected member with a ten-digit business registration number
// whose dues for the output month are paid, the amount (with the earlier months paid the same day) split into
// supply value and VAT. Written as .xlsx files in 세금계산서/ of the program folder, 999 invoices a file, each a
// copy of the user's bulk registration form filled in place from row 7.
#include "giro/export_members.h"
#include "platform/office_program.h"
#include "platform/xlsx_fill.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace db { class Database; }

namespace giro {

inline constexpr int kInvoicesPerFile = 999;
inline constexpr int kTaxFirstRow = 6;   // row 7 of the sheet, from 0

inline const QString kTaxFolder = QStringLiteral("세금계산서");
inline const QString kTaxSingleForm = QStringLiteral("세금계산서등록양식(일반).xls");
inline const QString kTaxBulkForm = QStringLiteral("세금계산서등록양식(일반)_대량.xls");

// The form of that .xls name in the program folder: an .xlsx of the same name beside it first (it is filled as it
// stands), then the .xls itself, letter case aside; empty when neither is there.
QString taxForm(const QString &appPath, const QString &xlsName);
// The message when a form is missing: the file looked for and the folder.
QString missingFormMessage(const QString &appPath, const QString &xlsName);
// The note beside a sheet written without the form's look (no LibreOffice to open an .xls form, or it failed).
QString lookNotKeptNote(const QString &why);

// Supply value = round(a * 10 / 11), VAT = round(a / 11) (halves to even), total = a = supply + VAT.
struct TaxSplit {
    qint64 supply = 0, vat = 0, total = 0;
    bool operator==(const TaxSplit &) const = default;
};
TaxSplit splitAmount(qint64 amount);

struct TaxInvoice {
    QString regNo;     // ten digits
    QString company, name, address, email;
    qint64 amount = 0;
};

// The invoice of a member for the working year and output month (0..11), or nothing: no dues row for the month,
// a registration number whose digits are not ten, the month not paid, an amount that is not a number or is 0, a
// payment date whose digits are not eight. The amount adds the earlier paid months (any earlier year too) whose payment date is the
// same day, dates compared as dates ("2024-03-10" = "2024.03.10"). Lifetime and excluded members are the
// caller's to pass over.
std::optional<TaxInvoice> taxInvoice(const ExportMember &member, int year, int month);

// The caption of xCmdTaxBal and the name of the files of a month: "2024-03 세금계산서 발급";
// "2024-03 세금계산서.xlsx", then "2024-03 세금계산서_1.xlsx" for file number 1 ...
QString taxButtonCaption(int year, int month);
QString taxFileName(int year, int month, int fileNumber);

// The cells every invoice row of a run shares, made once: "01", the date of issue as "yyyyMMdd", its day as "dd",
// the item name and "02".
struct TaxRowTexts {
    QString kind, issued, day, item, closing;
    static TaxRowTexts of(const QDate &issued, const QString &item);
};
// Appends the cells of one invoice row (row from 1) in column order: the codes, date, registration number, names,
// address, e-mail and item as texts (a number with leading zeros keeps them), the amounts as numbers.
void appendInvoiceCells(QVector<xlsx::CellEntry> &into, int row, const TaxInvoice &invoice, const TaxRowTexts &texts);

struct TaxRequest {
    QString appPath;          // the program folder, ending in "/"
    QVector<qint64> members;  // the selection's members in its order
    int year = 0;             // working year
    int month = 0;            // output month 0..11
    QDate issued;             // 작성일자
    QString item;             // the item text of column P
};

struct TaxOutcome {
    bool written = false;     // false: nothing was written; message says why
    QString message;
    int invoices = 0;
    QStringList files;        // full paths, in order
    QString note;             // written, but without the form's look: why (lookNotKeptNote)
};

// The whole run. Either form missing: missingFormMessage and nothing written. An .xlsx form is copied and filled
// in place (its sheets, names, widths and styles kept), on the sheet it opens on; an .xls form is first converted
// to .xlsx by LibreOffice in a temporary folder. Without LibreOffice, or when it fails, each file is a new
// workbook with the form's sheet name and first six rows, and the note says so. Files are written under
// temporary names and renamed (replacing earlier files of the month) only when all are complete; on a failure no
// file is left changed and the message names the cause.
TaxOutcome writeTaxSheets(db::Database &member, const TaxRequest &request,
                          const office::Program &office = office::Program::system());

} // namespace giro
