#pragma once
// The thirteen code lists of a member file (table Code_T, one list per kind 0..12) that fill the main screen's
// code boxes, and the rebuild of the three group lists from the values the members hold.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace db { class Database; }

namespace members {

constexpr int kCodeKinds = 13;
constexpr int kMaxComboEntries = 32767;
constexpr int kClassYearKind = 10;   // 기수: listed by numeric value

using CodeLists = std::array<QStringList, kCodeKinds>;

// psFillCodeCombos: every kind's non-Null entries, in stored order (기수 by its numeric value). A kind whose
// query fails, or a file without Code_T, leaves that list empty; nothing is reported.
CodeLists readCodeLists(db::Database &member);

// Writes one entry of a kind, as every writer of Code_T does: the value, and "" in the three unused texts.
// Returns the new row's id.
qint64 addCodeRow(db::Database &member, int kind, const QString &value);

// The kind of the group field at a screen position: 17 그룹1 -> 2, 18 그룹2 -> 11, 26 그룹3 -> 12.
std::optional<int> groupKind(int position);

// psRebuildCodeList: replaces the group field's kind by the distinct non-empty values the members hold, in
// ascending order (그룹2 keeps only values of exactly two characters), in one transaction. An empty member table,
// a position that is not a group field, or a failure leaves the lists as they were; returns whether it replaced.
bool rebuildCodeList(db::Database &member, int position, const QString &fieldName);

// The access code that guards the rebuild: the first line of <settings>/code_rebuild.txt when there is one,
// else the code the program has always used.
QString codeRebuildAccessCode(const QString &settingsFolder);
bool accessCodeMatches(const QString &answer, const QString &code);

} // namespace members
