#pragma once
// The cash book's work on table Money of a member file, without its window: the entries of one month with the
// month's totals, the totals from January and the balance; saving and deleting an entry; the month list and the
// month delete; the search condition on one column; reading typed amounts. Postings that the dues panel writes
// (they carry Serial_KA_ID) are shown but never changed here: the dues screen owns them.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace db { class Database; }

namespace books {

// The kinds of entry (수입지출), which are also the window's three views.
enum CashKind : int { kIncome = 0, kExpense = 1, kCash = 2 };
// The code-list kind of each view's item names: 0 income names, 1 expense names, 9 account names.
int cashCodeKind(int view);

struct CashEntry {
    qint64 serial = 0;          // Serial_Money
    int kind = kIncome;
    QString date;               // as stored, "yyyy-MM-dd"
    QString name;               // 명칭
    QString summary;            // 적요
    qint64 income = 0;
    qint64 expense = 0;
    QString content;            // 내용
    bool duesPosting = false;   // written by the dues panel
};

// --- amounts ---

// The largest amount a box takes has nine digits (a minus sign counts as one).
struct Amount {
    bool ok = false;   // true: the text read as an amount
    qint64 value = 0;
    QString message;   // why it was refused
};
// A typed amount in whole won: grouping commas, blanks, line breaks and a trailing "원" are dropped ("27,500원"
// reads 27500); a decimal point, other characters, or more than nine places are refused. Empty reads 0.
Amount readAmount(const QString &typed);
// "###,###,###": 0 gives the empty text.
QString amountText(qint64 value);
// "###,###,###,###" for totals.
QString totalText(qint64 value);
// What an amount box shows while it is typed in: the plain digits of what it holds (with its minus sign), or
// the text as it stands when it does not read as an amount.
QString amountEditText(const QString &shown);

// --- the search condition ---

// One condition on Money, put in front of every list, sum, delete and statement of the cash book; empty for none.
struct CashSearch {
    QString sql;            // "(...) and " or empty
    QVariantList params;    // the values of its "?"
    bool active() const { return !sql.isEmpty(); }
};
// The seven columns the search menu offers, in table order.
const QStringList &searchColumns();
struct CashSearchOutcome {
    bool refused = false;
    QString message;
    CashSearch search;   // empty when the word was empty
};
// The menu search on column 0..6: a text column contains the word (every character literally), a numeric column
// equals it (a word that is not a whole number is refused); `negate` keeps the rows that do not match.
CashSearchOutcome columnSearch(int column, const QString &word, bool negate);
// The name search: 명칭 equals the name exactly.
CashSearch nameSearch(const QString &name);

// --- months ---

// The first seven characters of a date: its month "yyyy-MM".
QString monthOf(const QString &date);
// The months that have entries, newest first (a row without a date gives "").
QStringList monthList(db::Database &member);
// The entry of the list to select: the month of the last saved date when listed, else the first; -1 for none.
int monthToSelect(const QStringList &months, const QDate &lastSaved);

struct MonthTotals {
    qint64 income = 0, expense = 0;           // the month's entries
    qint64 yearIncome = 0, yearExpense = 0;   // January of its year to the month
    qint64 balance = 0;                       // every dated entry of the book
};
struct MonthView {
    QString month;
    QList<CashEntry> entries;   // by date, then in the order entered
    MonthTotals totals;
};
// The entries of a condition on Money (the program's text, its values bound), by date, then in the order entered.
QList<CashEntry> entriesWhere(db::Database &member, const QString &where, const QVariantList &params);
// The month's entries that meet the search, with the three totals under the same search.
MonthView openMonth(db::Database &member, const QString &month, const CashSearch &search = {});

// The captions under the grid. An empty month shows its own month and empty totals.
struct TotalCaptions {
    QString count;                                  // "1" with entries, "0" without
    QString monthCaption, monthIncome, monthExpense;   // "2024-03 (월계)"
    QString yearCaption, yearIncome, yearExpense;      // "2024-03 (누계)"
    QString balance;                                // "잔액 1,000"
};
TotalCaptions totalCaptions(const MonthView &view);

// --- saving and deleting ---

struct EntryForm {
    int kind = kIncome;   // the view selected
    QDate date;
    QString name;         // the view's item box
    QString summary;
    QString income;       // as typed
    QString expense;
    QString content;
};
struct EntryOutcome {
    bool done = false;
    qint64 serial = 0;    // the row saved
    QString message;      // why nothing was written (empty when done)
    bool codeAdded = false;
    bool changedElsewhere = false;   // the entry was changed or deleted meanwhile: the window reads the month again
};
// The dues posting refusal, shown for a save or a delete of such a row.
QString duesPostingRefusal();
// Adds the entry (serial 0) or changes the entry of that serial; a new item name goes into the view's code list
// (and `codeList`) when that list has names and none equals it exactly. Refusals: an amount in the box the view
// closes, an amount that does not read, a dues posting. A failed write leaves the book as it was and says so.
// `loaded` is the entry as the window read it: when the row no longer holds it in every column the window shows
// (another copy of the program changed or deleted it since), nothing is written, the message names the entry and
// the columns that changed, and changedElsewhere is set.
EntryOutcome saveEntry(db::Database &member, const EntryForm &form, qint64 serial, QStringList &codeList,
                       const std::optional<CashEntry> &loaded = std::nullopt);
// Deletes the entry; a dues posting is refused, and so is an entry that no longer holds `loaded` (as for a save).
EntryOutcome deleteEntry(db::Database &member, qint64 serial, const std::optional<CashEntry> &loaded = std::nullopt);
// The refusal of a change to an entry that another copy changed since it was loaded (`now` as it stands, none when
// it was deleted).
QString entryChangedMessage(const CashEntry &loaded, const std::optional<CashEntry> &now);

struct MonthDeleteOutcome {
    bool done = false;
    int deleted = 0;
    int keptPostings = 0;
    QString message;   // what happened, or why nothing did
};
// Deletes the month's entries that meet the search, keeping the dues postings, in one transaction.
MonthDeleteOutcome deleteMonth(db::Database &member, const QString &month, const CashSearch &search = {});

} // namespace books
