#pragma once
// The member list's filter: up to ten conditions in the slots gsWhere(0..9) with the values of their "?"
// placeholders in gsWhereParams(0..9), and the copy a search sets aside. Every search of the main screen adds its
// condition here; the list, prints and exports read the slots and bind their values.
//
// A condition is SQL text over the member table with "?" placeholders and its values. Field names come from the
// open file's table definition and are quoted as identifiers; what the user typed goes in only as a bound value.
// A Null field counts as the empty text in every condition, so a member never saved since the file was converted
// is found as one saved by this program (which writes "" for Null).
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

struct AppState;

namespace members {

struct Condition {
    QString sql;          // without its joining keyword
    QVariantList values;  // one per "?" in sql, in order
};

// A field as every condition reads it: the quoted name, Null taken as the empty text.
QString nullAsEmpty(const QString &field);

// --- The slots ---------------------------------------------------------------------------------------------------

inline constexpr int kFilterSlots = 10;

// The number of conditions in force (slots are filled from slot 0 without gaps).
int conditionCount(const AppState &state);
bool slotsFull(const AppState &state);
// Shown when an eleventh condition is asked for; the search then changes nothing.
QString tooManyConditionsText();

// Copies the slots into the set-aside copy and empties them: the search starts from the whole file.
void setConditionsAside(AppState &state);
// Puts the set-aside copy back into the slots.
void restoreConditions(AppState &state);
// Stores the condition in the first empty slot, with " where " in slot 0 and " and " after; the slot it took, or
// nothing when all ten are in use (the slots are then unchanged).
std::optional<int> addCondition(AppState &state, const Condition &condition);
// Empties one slot (the condition a search added and withdraws).
void clearSlot(AppState &state, int slot);

// --- Words ---------------------------------------------------------------------------------------------------

// The find bar's comparisons, kept in gsFindMode as "" (contains), " not " (does not contain) and "Same" (equals).
enum class FindMode { Contains, NotContains, Same };
std::optional<FindMode> findModeFromText(const QString &gsFindMode);
QString findModeText(FindMode mode);

// One field against a word. Contains: the word anywhere ("*" any text, "?" any one character, all else literal);
// NotContains: nowhere, or, for an empty word, a field that is not empty; Same: the whole field equals the word
// (an empty word finds empty fields). Latin letters compare without case.
Condition wordCondition(const QString &field, FindMode mode, const QString &word);

// The find bar's condition for the field at a screen position of the list (fieldNames are the member table's
// fields by position). The company and home addresses (positions 3 and 6) are tested on both their lines: either
// line may hold the word, and for NotContains neither may.
Condition findBarCondition(const QStringList &fieldNames, int position, FindMode mode, const QString &word);

// The member-type find's word: containing "일반" gives "1", else containing "평생" gives "2", else the word.
QString memberTypeWord(const QString &word);

// --- Other conditions ------------------------------------------------------------------------------------------

// Where the mail goes: company is every 배달장소 but "1" (empty and Null included, as display and printing take
// them); home is "1".
Condition printPlaceCondition(bool home);

// Members with a dues row of the working year paid between two dates ("yyyy-MM-dd", both included). An ordinary
// condition on the member table, so each member is listed once and the slots stay valid for later queries.
Condition paymentDateCondition(int workYear, const QString &from, const QString &to);

// A number field between two numbers (each text read by its leading number, no number being 0): the field's
// leading number within them, both included. A field that does not begin with a number (empty, Null, text) is
// never within a range; a real 0 is.
Condition numberRangeCondition(const QString &field, const QString &from, const QString &to);

// A date field between two dates ("yyyy-MM-dd", both included), compared in its normal form (db::normalDate): a
// date kept as "yyyy.MM.dd" or "yyyyMMdd" compares as its "yyyy-MM-dd" form.
Condition dateRangeCondition(const QString &field, const QString &from, const QString &to);

} // namespace members
