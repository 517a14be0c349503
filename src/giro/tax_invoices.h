#pragma once
// The tax-invoice bulk sheet: one invoice row per selected member with a ten-digit business registration number
// whose dues for the output month are paid, the amount (with the earlier months paid the same day) split into
// supply value and VAT. Written as .xlsx files in 세금계산서/ of the program folder, 999 invoices a file, each
// beginning with the first six rows of the bulk registration form.
#include "giro/export_members.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace db { class Database; }
namespace xlsx { class StreamWorkbook; }

namespace giro {

inline constexpr int kInvoicesPerFile = 999;
inline constexpr int kTaxFirstRow = 6;   // row 7 of the sheet, from 0

inline const QString kTaxFolder = QStringLiteral("세금계산서");
inline const QString kTaxSingleForm = QStringLiteral("세금계산서등록양식(일반).xls");
inline const QString kTaxBulkForm = QStringLiteral("세금계산서등록양식(일반)_대량.xls");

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
// a registration number whose digits are not ten, an amount that is not a number or is 0, a payment date whose
// digits are not eight. The amount adds the earlier paid months (any earlier year too) whose payment date is the
// same day, dates compared as dates ("2024-03-10" = "2024.03.10"). Lifetime and excluded members are the
// caller's to pass over.
std::optional<TaxInvoice> taxInvoice(const ExportMember &member, int year, int month);

// The caption of xCmdTaxBal and the name of the files of a month: "2024-03 세금계산서 발급";
// "2024-03 세금계산서.xlsx", then "2024-03 세금계산서_1.xlsx" for file number 1 ...
QString taxButtonCaption(int year, int month);
QString taxFileName(int year, int month, int fileNumber);

// The cells every invoice row of a run shares, encoded once: "01", the date of issue as "yyyyMMdd", its day as
// "dd", the item name and "02".
struct TaxRowTexts {
    QByteArray kind, issued, day, item, closing;
    static TaxRowTexts of(const QDate &issued, const QString &item);
};
// Writes one invoice row (from 0) of the sheet.
void writeInvoiceRow(xlsx::StreamWorkbook &book, int row, const TaxInvoice &invoice, const TaxRowTexts &texts);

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
};

// The whole run. Either template missing: "파일이 존재하지 않습니다." and nothing written. Files are written
// under temporary names and renamed (replacing earlier files of the month) only when all are complete; on a
// failure no file is left changed and the message names the cause.
TaxOutcome writeTaxSheets(db::Database &member, const TaxRequest &request);

} // namespace giro
