#pragma once
// The search by a field's caption on the main screen: which dialog a caption opens, and the condition its answer
// adds to the member list's filter. The memo captions search the two memos the same way.
#include "members/member_filter.h"
#include "roster/member_find.h"

#include <QString>
#include <QStringList>

namespace roster {

// Caption positions beyond the screen fields (35 "구분" is never shown, 34 and 37 never clickable: nothing).
constexpr int kCalendarCaption = 36;     // "음양": a date range
constexpr int kMemberKindCaption = 38;   // "구분" of the member-kind panel: 납입유무
constexpr int kGroupCaption = 19;        // 기수: the quick find offers the 기수 code list

enum class CaptionDialog { None, QuickFind, NumberRange, DateRange, MemberKind };

// The dialog a caption opens: the date flag first, then the number flag, else the quick find (positions 0..33);
// the fixed captions 36 and 38 as above, any other nothing.
CaptionDialog captionDialog(int position, const FieldKinds &kinds);

// What the dialog handed back.
struct CaptionAnswer {
    CaptionDialog dialog = CaptionDialog::QuickFind;
    members::FindMode mode = members::FindMode::Contains;
    QString word;
    QString from, to;   // a range's bounds
};

// The condition on the field at the caption's position (fieldNames: the member table's fields by position). A
// quick find tests both lines of an address (3 and 6), as the find bar does; a range tests the one field, also
// at 3 and 6; the member-kind caption always finds 납입유무 equal to the word.
members::Condition captionCondition(const QStringList &fieldNames, int position, const CaptionAnswer &answer);

// A quick-find word on one memo field (메모1, 메모2).
members::Condition memoCondition(const QString &memoField, members::FindMode mode, const QString &word);

// The help line while the mouse is over a caption.
QString captionHint(const QString &caption);

// The message the member-kind caption shows before its quick find.
QString memberKindPrompt();

} // namespace roster
