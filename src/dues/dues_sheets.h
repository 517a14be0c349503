#pragma once
// The four dues workbooks: the year sheet (전체내역), the month sheets of the non-payer and payer lists and the
// period sheet of the payment-date search. Each is a pure cell model made from the listed members (read by key, in
// the list's order) and their dues rows, then saved whole under Excel/<yyyyMMddhhmmss>.xlsx and handed to the
// desktop. Amounts are numbers shown "#,##0" (0 leaves the cell empty), so the sheet can sum them; an amount after
// a mark ("○" paid, "×" unpaid) is part of the mark's text, "○20,000"; totals are summed in 64-bit won.
#include "platform/desktop.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class Rules;
struct AppState;
namespace db { class Database; }

namespace dues {

// The member fields the sheets show.
struct SheetMember {
    qint64 codeman = 0;
    QString company;     // 회사명
    QString name;        // 성명
    QString tel1;        // 전화1
    QString code;        // 참고14
    QString home1;       // 주소21
    QString home2;       // 주소22
    QString field17;     // 비고1
    QString field19;     // 그룹
};

// One row of 금액 as the sheets read it.
struct DuesCell {
    qint64 amount = 0;
    int paid = 0;        // 0 unpaid; any other value counts as paid
    QString date;        // 납입날짜 as stored
};
using YearDues = std::array<std::optional<DuesCell>, 12>;   // months 0 (January) .. 11

// A cell of a dues sheet: a text, or an amount of won that the workbook holds as a number.
struct SheetCell {
    QString text;
    std::optional<qint64> amount;
    bool operator==(const SheetCell &) const = default;
};
// Cells by (row, column), both from 1 as the sheet shows them; empty texts and zero amounts are left out.
using Cells = QMap<QPair<int, int>, SheetCell>;

// The payment period of a payment-date search, "yyyy-MM-dd" both included; empty when the list is no such result.
struct Period {
    QString from, to;
    bool isSet() const { return !from.isEmpty() || !to.isEmpty(); }
};

// Whether the sheets carry the code and address columns (rules-table entry "dues.extraColumns" over the
// organisation name).
bool extraColumns(const Rules &rules, const QString &organisation);

// --- cell models ---------------------------------------------------------------------------------------------------

// D1 "<Y>년 납입내역"; row 3 회사명, 성명, 전화, 1월 .. 12월 (코드, 주소); a row per member with the twelve months
// marked; two rows below the last member the unpaid and the paid total of each month.
Cells yearSheet(int year, const QList<SheetMember> &members, const QHash<qint64, YearDues> &dues, bool extras);

enum class MonthSheet { NonPayers, Payers };
// B1 "<Y>년<m>월 미납내역" / "... 납입내역"; row 3 the captions of fields 19 and 17 around 성명, "<m>월" (and 납입일
// for the payers); a row per member with the month's amount (and date); the total two rows below. month is the
// month as the list window left it ("1" .. "12"); only the non-payer sheet has the extra columns.
Cells monthSheet(MonthSheet kind, int year, const QString &month, const QString &caption19, const QString &caption17,
                 const QList<SheetMember> &members, const QHash<qint64, DuesCell> &dues, bool extras);

// D1 "<Y>년 납입내역"; row 3 회사명, 성명, 전화, 입금일, 금액 (코드, 주소); a row per member (a member listed again right
// after itself is passed over): the date of its last month with a row and the sum of its months paid within the
// period (dates compared in their normal form); "합계:" with the grand total two rows below.
Cells periodSheet(int year, const Period &period, const QList<SheetMember> &members,
                  const QHash<qint64, YearDues> &dues, bool extras);

// --- readers --------------------------------------------------------------------------------------------------------

// The members of the keys in their order (a key listed twice gives two entries); keys no longer in the file are
// left out.
QList<SheetMember> sheetMembers(db::Database &member, const std::vector<qint64> &keys);
// Every member's rows of the year, months 0..11.
QHash<qint64, YearDues> yearDues(db::Database &member, int year);
// Every member's row of one month (0..11) of the year.
QHash<qint64, DuesCell> monthDues(db::Database &member, int year, int month);
// Every member's arrears: the sum of its unpaid rows of every year (months 0..11), for members that have one.
QHash<qint64, qint64> allArrears(db::Database &member);

// --- writing ----------------------------------------------------------------------------------------------------------

struct SheetOutcome {
    bool saved = false;
    QString path;
    QString message;   // what to show; empty when the sheet opened
};
// The message of a workbook held open by another program: the path, "화일이 이미 열려 있습니다", and the request
// to close it.
QString heldOpenText(const QString &path);
// Saves the cells under the program folder's Excel/<yyyyMMddhhmmss>.xlsx (whole or not at all) and opens it.
SheetOutcome saveSheet(const Cells &cells, const QString &appPath, const QDateTime &now, const desktop::UrlOpener &open);

// What a sheet is made of, as the main screen gives it.
struct SheetRequest {
    enum class Kind { Year, NonPayers, Payers, Period };
    Kind kind = Kind::Year;
    int year = 0;
    QString month;                 // the month sheets: "1" .. "12"
    Period period;                 // the period sheet
    QString caption17, caption19;  // the user's captions of fields 17 and 19
    std::vector<qint64> keys;      // the list's members in its order
};
// Reads the members and their dues from the open member file, builds the sheet and saves it (saveSheet).
SheetOutcome writeDuesSheet(AppState &state, const SheetRequest &request, const QDateTime &now,
                            const desktop::UrlOpener &open);

} // namespace dues
