#pragma once
// The find bar above the member list: a field, a mode, a word and "기억". The modes 비슷, 아님 and 같음 narrow the
// list by one more filter condition; 위치 moves to the next member whose field ends with the word and leaves the
// filter alone. The last entry of the field box searches the member type (납입유무: "1" 일반, "2" 평생).
#include "members/field_options.h"
#include "members/field_positions.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct AppState;
namespace db { class Database; }

namespace roster {

// The mode box's entries; any other entry (or text) locates.
enum FindBarMode { FindSimilar = 0, FindNot = 1, FindSame = 2, FindLocate = 3 };

struct FindBarInput {
    // The field box's entry: a screen position, or members::kScreenFields for the member type.
    int item = data::member::Name;
    int mode = FindSimilar;
    QString word;
    bool remember = false;   // "기억": keep the conditions in force and add this one
    bool entering = false;   // a member is being entered: the find does nothing
};

// The fields that the find bar hands to the field-caption search (its range dialogs) instead of a word search.
struct FieldKinds {
    members::FieldFlags date{};
    members::FieldFlags number{};
    members::FieldFlags resident{};
};
FieldKinds fieldKindsOf(const members::FieldOptions &options);

enum class FindAction {
    None,          // nothing to do
    Message,       // tell `message`; the list and the filter are as they were
    FieldSearch,   // run the field-caption search for `position`
    Locate,        // move to the next member whose `field` ends with `word`
    ShowList,      // the filter gained a condition that finds members: reload the list
};

struct FindOutcome {
    FindAction action = FindAction::None;
    QString message;
    int position = -1;
    QString field;
    QString word;
};

// The find of the find bar. `fieldNames` are the member table's fields by position. Sets gsFindWord and
// gsFindMode; for ShowList the slots hold the new condition. A search that finds nobody, an eleventh condition and
// a statement the file refuses leave the slots as they were and say why.
FindOutcome runFindBar(AppState &state, const QStringList &fieldNames, const FieldKinds &kinds,
                       const FindBarInput &in);

// The row of the list, from `fromRow` on, of the first member whose field ends with the word ("*" any text, "?"
// any one character); nothing when none does.
std::optional<int> locateEndsWith(db::Database &member, const std::vector<qint64> &listKeys, int fromRow,
                                  const QString &field, const QString &word);

} // namespace roster
