#pragma once
// The schedule book without its window: where its file is (the pointer 옵션/PlanFile.Brv), the date and time
// rules of an entry, the months it holds and the entries of one month, and the changes the window makes.
//
// Dates are kept as "yyyy-MM-dd" and times as "HH:mm". Entries written before as "yyyy.MM.dd" are read in that
// normal form, so they belong to the same month as the others and fall inside a period like them.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace db { class Database; }

namespace books {

// --- the file ---

struct PlanLocation {
    QString dir;    // ending in "/"
    QString name;   // "Plan60.mdb"
    QString path() const { return dir + name; }
};

// <program folder>/스케쥴/Plan60.mdb
PlanLocation defaultPlanLocation(const QString &programFolder);

// Where the schedule file is. With no pointer the default place is taken (its file made when missing) and the
// pointer written with it. A pointer naming a file that is not there is reported as `missing`: nothing is made
// and the pointer is left as it is, for the user to choose.
struct PlanFileLookup {
    PlanLocation location;
    bool missing = false;
    bool created = false;   // a new empty book was made at the default place
};
// Throws AppError when the default file or the pointer cannot be written.
PlanFileLookup findPlanFile(const QString &programFolder);
// The pointer's two lines: the folder (with its "/") and the file name. Throws AppError.
void writePlanPointer(const QString &programFolder, const PlanLocation &location);
// A location of a full file path.
PlanLocation locationOf(const QString &path);

// --- dates and times ---

// The stored form of a typed date: "2024-01-15" of "2024-01-15", "2024.01.15", "2024/1/15" or "20240115";
// empty when the text is not a real date (an empty text included).
QString planDate(const QString &typed);
// The stored form of a typed time: "09:05" of "9:05", "0905" or "09:05"; "" for an empty text; a null QString when
// the text is no time of day.
QString planTime(const QString &typed);
// The month of a stored date ("2024-03" of "2024-03-01" and of an older "2024.03.01"); the first seven
// characters of anything else.
QString planMonth(const QString &stored);

// The message for a date that cannot be kept; today names the form to type.
QString dateRefusal(const QDate &today);
QString timeRefusal();

// The date box while it is typed, before the key's character goes in: after four and after seven characters a
// "." is put in (unless the text ends with "-" or the key is itself a separator), so eight digits become
// 2024.01.15 and a date typed with its own dashes stays as typed.
QString dateWhileTyping(const QString &text, QChar key);
// The time box likewise: a ":" after two characters, so 1430 becomes 14:30.
QString timeWhileTyping(const QString &text, QChar key);
// ▲/▼: the date of the box moved by `days`, as "yyyy-MM-dd"; empty when the box holds no date.
QString stepPlanDate(const QString &text, int days);

// --- entries ---

// The mark of a done entry, as the done column stores and shows it.
inline const QString kPlanDone = QStringLiteral("완결");

struct PlanEntry {
    qint64 id = 0;   // Serial_Plan; 0 for a new entry
    QString date;
    QString content;
    QString time;
    QString remark;
    bool done = false;
    QString added;   // datetime: when the row was added, "yyyy-MM-dd HH:mm:ss"
};

// The entry as it will be stored: date and time in their forms. `refusal` holds the message when it cannot be.
struct CheckedEntry {
    PlanEntry entry;
    QString refusal;
};
CheckedEntry checkedEntry(PlanEntry entry, const QDate &today);

// A search condition in force: a WHERE clause ("" for none) over plan with its bound values.
struct PlanFilter {
    QString clause;
    QVariantList params;
    bool any() const { return !clause.isEmpty(); }
};

enum class MonthOrder { ByAdded, ByTime };   // date, then datetime / date, then plantime, then datetime

class ScheduleBook {
public:
    explicit ScheduleBook(std::shared_ptr<db::Database> db);
    db::Database &database() { return *db_; }

    // The months that hold entries, latest first, whatever the search.
    QStringList months();
    // The entries of a month (planMonth form) that meet the filter.
    QList<PlanEntry> monthEntries(const QString &month, const PlanFilter &filter, MonthOrder order);
    // The entries dated from..to ("yyyy-MM-dd", both included) that meet the filter, by date and then in the
    // order they were added.
    QList<PlanEntry> periodEntries(const QString &from, const QString &to, const PlanFilter &filter);
    // True when some entry meets the filter.
    bool anyMatch(const PlanFilter &filter);

    // Adds the entry (its id and datetime set) or changes the stored one of its id; the entry must be checked.
    void save(PlanEntry &entry, const QDateTime &now);
    void setDone(qint64 id, bool done);
    // Deletes one entry; the number deleted.
    int remove(qint64 id);
    // Deletes the month's entries that meet the filter, in one statement; the number deleted.
    int removeMonth(const QString &month, const PlanFilter &filter);

private:
    QList<PlanEntry> read(const QString &where, const QVariantList &params, const QString &order);
    std::shared_ptr<db::Database> db_;
};

} // namespace books
