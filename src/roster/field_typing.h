#pragma once
// What the main screen's field boxes do while the user types: the separators put in front of a typed key (phone
// numbers, dates, resident numbers), the doubled "-" taken back, the keys that move the focus, and the order in
// which Enter walks the entry controls. Everything here takes the box's text and flags and returns what the box
// then holds; the window only applies it.
#include "members/field_options.h"

#include <QChar>
#include <QString>
#include <functional>
#include <vector>

namespace roster {

// The marks of one field position that the typing and leaving rules read.
struct BoxFlags {
    bool phone = false;
    bool date = false;
    bool resident = false;
    bool skip = false;        // no tab stop: Enter passes over it
    bool sameCheck = false;   // duplicate check while a new member is entered
};
BoxFlags boxFlags(const members::FieldOptions &options, int position);

// HiPon: the trimmed text holds a "-".
bool HiPon(const QString &text);

// The box after a key-press rule ran: its text and caret before the typed character goes in at the caret.
struct Typed {
    QString text;
    int caret = 0;
    bool changed = false;   // the rule set the text (and put the caret at its end)
    bool swallow = false;   // the key inserts nothing (Enter)
};
// txtData_KeyPress for the character `key` typed into the box at `position` holding `text` with the caret at
// `caret`. Never refuses a key: it only appends a separator in front of it. The resident-number rule acts at every
// marked position 0..33.
Typed keyPress(int position, const QString &text, int caret, QChar key, const BoxFlags &flags);

// txtData_Change: the text without the last of a trailing "--" in a phone box at positions 0..19 while the screen
// is ready; the text unchanged otherwise.
QString collapseDoubleDash(int position, const QString &text, const BoxFlags &flags, bool screenReady);

// txtData_KeyDown: where a key sends the focus.
enum class KeyMove {
    None,
    Next,          // the next control of the walk ("{tab}")
    Previous,      // the previous control of the walk ("+{tab}")
    Save,          // the Save button
    Box,           // the box at `box` directly
    CancelEntry,   // Esc during new-member entry
};
struct KeyDown {
    KeyMove move = KeyMove::None;
    int box = -1;
};
// key is a Qt::Key. skipped(p) tells whether position p carries the skip mark; box8Shown whether box 8 is on view.
KeyDown keyDown(int position, int key, const std::function<bool(int)> &skipped, bool box8Shown, bool entering);

// The controls Enter walks, first to last.
struct WalkStop {
    enum Kind { Code, Box, Memo, Save, AddNew };
    Kind kind;
    int index;   // code-list kind, field position or memo (0 인물메모, 1 기타메모); 0 for the buttons
    bool operator==(const WalkStop &) const = default;
};
const std::vector<WalkStop> &entryWalk();
// The stop after (forward) or before `from` in the walk that `takes` accepts (shown, enabled, a tab stop); the
// walk does not wrap. -1 when there is none or `from` is not in the walk.
int walkStep(const std::vector<WalkStop> &walk, const WalkStop &from, bool forward,
             const std::function<bool(const WalkStop &)> &takes);

// txtData_GotFocus: what the screen does to the box at `position` when it gets the focus.
struct FocusContext {
    bool zipLookup = true;      // automatic address entry on (우편번호 자동조회 not switched off)
    bool clearOnEntry = true;   // chkClear
    bool addrFilled = false;    // mbAddrFilled: a look-up has just filled the address
    bool entering = false;      // new-member entry
};
struct FocusEntry {
    enum Width { Unchanged, Narrow, Full };   // the company and home address boxes (3, 6)
    enum Selection { SelectAll, CaretAtEnd };
    bool remember = false;       // msEntryText(position) takes the text (positions 0..19)
    Width width = Unchanged;
    QString hintCaption;         // glblJuso's new caption; empty: unchanged
    Selection selection = SelectAll;
    QString help;                // lblHelp's new text; empty: unchanged
    bool alphanumeric = false;   // the input method switches to alphanumeric input
    bool showSendTel = false;    // xCmdSendTel
};
// An empty address box narrows to this width and uncovers its hint; Full is the box's width on the screen.
constexpr int kNarrowAddressTwips = 2535;
FocusEntry focusEntry(int position, const QString &text, const BoxFlags &flags, const FocusContext &context);

// The help line while the mouse is over the box at `position` (empty: the line is cleared).
QString boxHelp(int position);

} // namespace roster
