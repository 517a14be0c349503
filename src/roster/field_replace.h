#pragma once
// 전체 내용 바꾸기: a word inside one member field replaced, or the whole field set, for every member of the file or
// for the members selected in the list. The members that will change are counted before the question; the run is
// one transaction. The word is literal and case-sensitive, in the count and in the replacement alike.
#include "members/field_captions.h"

#include "addresses/member_batch.h"

#include <QList>
#include <QString>
#include <QStringList>

struct AppState;

namespace roster {

// One entry of the item box: the text shown, the member field it changes, and its screen position (-1 for the
// memos and flags).
struct ReplaceItem {
    QString shown;
    QString field;
    int position = -1;
};

// The 34 captions without their blanks, then 인물메모, 기타메모, 인쇄위치, 상호인쇄, 제외.
QList<ReplaceItem> replaceItems(const members::Captions &captions, const QStringList &fieldNames);

// What picking an item tells the user about its values; empty for most items.
QString replaceItemNotice(const ReplaceItem &item);

struct ReplaceRequest {
    ReplaceItem item;
    bool wordMode = false;        // true: replace the word inside the field; false: set the whole field
    QString word;
    QString newText;
    bool selectedOnly = true;     // the members selected in the list, else every member of the file
    QList<qint64> selectedKeys;
};

// The refusal before anything is counted ("변경할 단어를 입력해 주세요", memos in whole-content mode); empty when
// the request may run.
QString replaceRefusal(const ReplaceRequest &request);

// The members the request changes.
int countReplace(db::Database &member, const ReplaceRequest &request);

// The question shown over "정말로 변경하시겠습니까?" for a count; for 0 the text that says nothing matched.
QString replaceQuestion(const ReplaceRequest &request, int count);
QString nothingToReplaceText();

// The run, in one transaction; gbBusy raised and lowered. A failure changes nothing and says so. A first address
// line in word mode is replaced over both lines and re-divided; the words that fit on neither line go in front of
// 회사명, and a member whose new lines would exceed their fields is left as it was and counted in `left`.
addresses::BatchOutcome runReplace(AppState &state, const ReplaceRequest &request);

} // namespace roster
