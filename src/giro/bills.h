#pragma once
// The monthly subscription bills of the bill accounts: one bill per selected member who owes dues for the output
// month, each a copy of the template workbook 구독료청구서.xlsx with the issuer's and the member's cells written
// into its first sheet. Printed through LibreOffice, or the first bill saved under Excel/ and opened.
#include "giro/export_members.h"
#include "platform/desktop.h"
#include "platform/office_program.h"
#include "platform/option_file.h"
#include "platform/xlsx_fill.h"

#include <QDateTime>
#include <QString>
#include <QVector>

namespace db { class Database; }
class Rules;

namespace giro {

inline const QString kBillTemplate = QStringLiteral("구독료청구서.xlsx");
inline const QString kBillFolder = QStringLiteral("Excel");

// Whether the account sees the bill button (rules-table entry "giro.billAccounts": equal to one of its ids,
// letter case counting).
bool billAccount(const Rules &rules, const QString &loginId);

// The issuer printed on every bill; settings of the account, empty until entered.
struct Issuer {
    QString name, tel, fax, bank, account, holder;
    bool operator==(const Issuer &) const = default;
};
// 옵션/청구서발행.brv: the six values a line, in the order above.
OptionFile issuerFile(const QString &appPath);
Issuer readIssuer(const OptionFile &file);
void setIssuer(OptionFile &file, const Issuer &issuer);
// The refusal of a run without an issuer's name or account number; empty when the issuer may bill.
QString issuerRefusal(const Issuer &issuer);

// Whether a bill is due: not a lifetime or excluded member; without an arrears item in the layout, the output
// month's row has an amount above 0 and is unpaid; with one, the unpaid amounts up to the output month sum above
// 0. A row whose amount reads 0 counts as absent.
bool billDue(const ExportMember &member, int year, int month, bool arrearsItem);

// The issuer block (A19..C23) and the member's cells (D4, E5, A7, B7, D7): E5 the amount as a number when it
// reads as one, D7 the amount as the text "###,###,###".
xlsx::Cells issuerCells(const Issuer &issuer);
xlsx::Cells memberCells(const ExportMember &member, int year, int month);

struct BillRequest {
    QString appPath;           // the program folder, ending in "/"
    QVector<qint64> members;   // the selection's members in its order
    int year = 0;
    int month = 0;             // 0..11
    bool arrearsItem = false;  // the layout has a "미수포함금액" or "미수금액" row
    bool printDirect = false;  // 바로인쇄
    Issuer issuer;
    QDateTime now;             // names the saved bill
};

struct BillOutcome {
    enum Kind { Refused, NobodyDue, Opened, Printed, Failed };
    Kind kind = Refused;
    QString message;           // for the user; empty when there is nothing to say
    QString path;              // the saved bill (Opened)
    int bills = 0;             // bills made
};

// The message when nobody owes for the month (two lines).
QString nobodyDueMessage();
// The message for a bill copy that cannot be written.
QString copyInUseMessage(const QString &path);

// The whole run: refusal without issuer, the due members, then the bills. Printing fills every bill in a
// temporary folder, prints them with LibreOffice and removes the folder; otherwise the first bill is saved under
// Excel/<yyyyMMddhhmmss>.xlsx (suffixed when taken) and handed to the desktop. A member file that cannot be read
// throws AppError.
BillOutcome runBills(db::Database &member, const BillRequest &request, const office::Program &office,
                     const desktop::UrlOpener &open);

} // namespace giro
