#pragma once
// New-member entry on the main screen, without its widgets: the one state the screen is in (browsing or entering
// a new member), the controls that entry switches off, and what the new-member, copy and cancel steps do to the
// boxes, as plain values. The window applies a state whole, so its controls never stand half on, half off.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace roster {

enum class EntryMode { Browsing, NewMember };

// The controls (object names) that new-member entry switches off and browsing on again, in the screen's order:
// the command buttons, the list with its sort and find controls, and the menus 파일, 찾기, 옵션, 등록 (help stays).
// The new-member button itself is hidden instead, which uncovers the cancel button in its place.
const QStringList &entryLockedControls();
inline bool lockedControlsEnabled(EntryMode mode) { return mode == EntryMode::Browsing; }

// The refusals of a list that is the result of a search by payment date.
QString dateSearchNewRefusal();    // the new-member step
QString dateSearchSaveRefusal();   // the save

// What the screen tells the new-member step.
struct NewMemberInput {
    QString dateSearchMark;       // the save button's tag: "날짜로검색" after a search by payment date
    bool clearScreen = true;      // chkClear
    QString lastGroup;            // sLastGroup: 기수 of the member saved last
    bool field0IsDate = false;    // mnuNalField(0)
    QDate workingDate;            // the frame's working date
    bool autoNumber = false;      // xChkNumber
    bool addNewFocused = false;   // the new-member button, which the entry hides, had the focus
};

enum class EntryFocus { Unchanged, Name, Code };

// xCmdAddNew_Click as values. A refusal changes nothing; otherwise the screen enters new-member entry, then:
// clearScreen (txtClear) or only the name emptied; 기수 set from lastGroup when given; box 0 the working date;
// the DDD labels emptied; a proposed code in box 33 when proposeCode; the focus moved. The focus moves when field 0
// is a date (box 0 is filled already) and when the hidden new-member button had it, which would otherwise pass it
// to the next control of the screen (the dues year): to the name when the code is proposed, else to the code.
struct NewMemberPlan {
    QString refusal;                 // not empty: show it and stop
    bool clearScreen = false;
    bool emptyName = false;          // without clearing: only the name box
    std::optional<QString> box19;
    std::optional<QString> box0;
    bool proposeCode = false;
    EntryFocus focus = EntryFocus::Unchanged;
};
NewMemberPlan planNewMember(const NewMemberInput &in);

// The copy's name: "_사본_" followed by the shown member's name.
QString copyName(const QString &name);
// The copy runs only on a list with members and outside new-member entry.
bool copyAllowed(int listCount, EntryMode mode);

} // namespace roster
