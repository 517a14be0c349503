#pragma once
// The save of the member the main screen shows (xCmdSave_Click without its widgets): the member code settled,
// the row written by position from the field boxes with the code boxes' texts over their positions, the memos and
// flags, the delivery-code cache, new code-list values, and the working year's dues rows and cash-book postings,
// all in one transaction: it completes, or nothing of it is written and the outcome says why.
#include "dues/dues_ticks.h"
#include "members/code_lists.h"
#include "members/field_captions.h"
#include "members/field_positions.h"
#include "members/record_display.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <optional>

struct AppState;
namespace db { class Database; struct TableDef; }

namespace roster {

// What the screen shows of the member.
struct MemberForm {
    std::array<QString, members::kScreenFields> txtData;   // the field boxes 0..33
    std::array<QString, members::kCodeKinds> codeTexts;    // the code boxes' texts, by list kind
    QString memo1, memo2;                         // 인물메모, 기타메모
    bool chkAdd = true;                           // 상호인쇄
    bool xChkPrint = false;                       // 제외
    int optWhere = 0;                             // 0 회사, 1 자택
    int yangEum = 0;                              // 0 양, 1 음
    int optKum = 0;                               // 0 일반, 1 평생회원
    int sunNap = 0;                               // 0 선납, 1 후납
    dues::MonthEntries months;                    // the working year's dues panel
};

// The values the save writes, by field position of the member table (def): positions 0..33 from the boxes (the
// ten coded positions from their code boxes), then the memos, the flags and 참고12. Fields the file lacks are
// left out.
QList<QPair<int, QVariant>> memberRowValues(const db::TableDef &def, const MemberForm &form,
                                            const QString &deliveryCode);

// Whether the screen shows something else than `before`: a field, code box, memo, flag or option the save
// writes, or a month's boxes (compared by value, as sameMonthEntry does).
bool formChanged(const MemberForm &before, const MemberForm &now);

// What the screen loaded of the member it shows, the base of the save: the form as shown right after the
// display, the member's row of 회원명부 as read for it, and the work year's months as read.
struct LoadedMember {
    qint64 codeman = 0;
    int year = 0;
    MemberForm form;
    QVariantList row;
    members::StoredMonths months;
};

// The three-way merge of one save, from plain values. Per field position the save writes: one the user changed
// (`loaded` against `mine`) is written unless another copy changed it to something else since (`base` against
// `theirs`, Null and "" alike): a conflict; one only the other copy changed is kept as the file holds it; one
// nobody changed is written (the save's own normalising). Months likewise, by their boxes and stored values.
struct SaveMerge {
    QList<QPair<int, QVariant>> values;   // what to write, by position
    QList<int> conflictFields;            // positions changed on both sides
    dues::MonthMask writeMonths{};        // months to write
    QList<int> conflictMonths;
    bool conflict() const { return !conflictFields.isEmpty() || !conflictMonths.isEmpty(); }
};
SaveMerge mergeSave(const QList<QPair<int, QVariant>> &loadedValues, const QList<QPair<int, QVariant>> &mine,
                    const QVariantList &base, const QVariantList &theirs, const dues::MonthEntries &loadedMonths,
                    const dues::MonthEntries &mineMonths, const members::StoredMonths &baseMonths,
                    const members::StoredMonths &theirMonths);

// The names of the fields another copy changed, for the refusal: the screen's caption of a box (by position), the
// record display's name of a memo, flag or option.
QStringList conflictFieldNames(const db::TableDef &def, const members::Captions &captions, const QList<int> &positions);

// Neither 성명 nor 회사명 holds more than blanks: such a member is found by no name in the list, so the save asks
// first (kNamelessQuestion).
bool memberNameless(const MemberForm &form);
inline const QString kNamelessQuestion = QStringLiteral("성명이 비어 있습니다. 저장할까요?");

// 참고12: the delivery-code text of the zip-code file's table for the zip of the address mail goes to (company
// for 배달장소 "0", home otherwise) when that zip has five characters without its hyphen; "" otherwise. zip may
// be null (not open).
QString deliveryCodeCache(db::Database *zip, const MemberForm &form);

// psAddCombo: adds a typed value to its code list when the list has entries and none equals it exactly; the
// cash-book kinds 0, 1 and 9 are never added. Writes the Code_T row and appends to `list`; returns whether it
// added. Errors (AppError) pass to the caller.
bool psAddCombo(db::Database &member, QStringList &list, const QString &text, int kind);
// The code boxes in the order the save offers their values to the lists.
const std::array<int, 10> &codeListSaveOrder();

struct SaveRequest {
    MemberForm form;
    bool newMember = false;     // new-member entry (xCmdAddNew hidden), or an empty list
    qint64 editKey = 0;         // the member an edit writes
    bool autoNumber = false;    // xChkNumber
    QString prefix, digits;     // xTxtCount, xTxtCount0
    int workYear = 0;
    QString dateSearchMark;     // the save button's tag
    members::CodeLists lists;            // the code boxes' lists, by kind
    // What the screen loaded of the edited member: the save then writes only what this screen changed and refuses
    // what another copy changed meanwhile. Without it an edit writes every field and month as shown.
    std::optional<LoadedMember> loaded;
    members::Captions captions;          // the field captions, for naming a conflict
};

struct SaveOutcome {
    enum class Kind { Saved, Refused, Failed };
    Kind kind = Kind::Failed;
    QStringList messages;       // a refusal's boxes, in order, or the failure's one message
    qint64 codeman = 0;         // the member written
    QString code;               // 참고14 as written
    QString deliveryCode;       // 참고12 as written
    members::CodeLists added;            // the values added to each kind's list
    QString misu;               // the member's arrears text after the save
    bool changedElsewhere = false;   // refused because another copy changed or deleted the member: show it again
    bool saved() const { return kind == Kind::Saved; }
};

// The duplicate-code refusal.
QStringList duplicateCodeMessages();

// The save. Raises gbBusy while it writes and lowers it on every way out. A refusal or failure writes nothing.
SaveOutcome saveMember(AppState &state, db::Database &member, const SaveRequest &request);

} // namespace roster
