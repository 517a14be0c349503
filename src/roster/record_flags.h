#pragma once
// The three member flags the record display writes the moment the user changes them: 인쇄추가 (ChkAdd), 배달장소
// with both address groups (OptWhere) and 입력일시 (xChkPrint). A flag is written only for a change the user
// makes: the boxes' handlers run as well when the display sets them, and those runs write nothing, so browsing a
// shared or copied member file never changes it.
#include <QList>
#include <QPair>
#include <QString>
#include <array>
#include <optional>

namespace db { class Database; }

namespace roster {

enum class FlagControl { ChkAdd, OptWhere, xChkPrint };

// The screen's state the flag handlers consult.
struct FlagContext {
    bool activated = false;    // mbActivated
    bool clearing = false;     // msClearing is "Clear"
    int recordCount = 0;       // of the list
    bool enteringNew = false;  // xCmdAddNew hidden: a new member is on the screen, saved by the save command
};

// One row update of 회원명부: fields and values, for the member of that key.
struct FlagWrite {
    qint64 codeman = 0;
    QList<QPair<QString, QString>> fields;
};

class RecordFlags {
public:
    // Held while the program sets the flag boxes (the record display, txtClear); nests.
    class DisplayScope {
    public:
        explicit DisplayScope(RecordFlags &flags) : flags_(flags) { ++flags_.displayDepth_; }
        ~DisplayScope() { --flags_.displayDepth_; }
        DisplayScope(const DisplayScope &) = delete;
        DisplayScope &operator=(const DisplayScope &) = delete;

    private:
        RecordFlags &flags_;
    };

    bool displaying() const { return displayDepth_ > 0; }

    // What a change of a flag box writes, or nothing: not while the display sets it, not before activation, not
    // on an empty list, not for a new member; ChkAdd and xChkPrint also not while the screen is being cleared.
    // `on` is the box's state (ticked, or OptWhere(1) "자택" selected); `addressBoxes` are txtData(3)..txtData(8),
    // which OptWhere stores with the delivery place, typed edits included.
    std::optional<FlagWrite> changed(FlagControl control, bool on, qint64 codeman, const FlagContext &context,
                                     const std::array<QString, 6> &addressBoxes = {}) const;

private:
    int displayDepth_ = 0;
};

// What a flag write did to the member file.
struct FlagResult {
    enum class Kind { Written, Missing, ChangedElsewhere };
    Kind kind = Kind::Missing;
    QList<int> conflictPositions;   // ChangedElsewhere: the written fields another copy changed, by position
    explicit operator bool() const { return kind == Kind::Written; }
};

// Writes the update with bound values in one transaction. Missing: no member has that key. With `loaded`, the
// member's row as the screen read it (by field position), a field another copy changed since to something else
// than this write's value is not overwritten: nothing is written (ChangedElsewhere).
FlagResult applyFlagWrite(db::Database &db, const FlagWrite &write, const QVariantList *loaded = nullptr);

} // namespace roster
