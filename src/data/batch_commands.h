#pragma once
// The whole-file commands of the File and Find menus. Each runs as one transaction: it completes and reports what
// it did, or changes nothing and says why. The windows only gather the keys and settings and show the result.
#include "common/app_state.h"
#include "data/print_table.h"

#include <QList>
#include <QString>

namespace data {

// --- 데이타 백업(복사본 만듬): the folders 옵션, 데이타 and 지로 copied into a chosen folder ---

enum class CommandOutcome { Done, Cancelled, Refused, Failed };

// target: the folder chosen (empty: cancelled). An earlier 옵션 and 지로 copy there is replaced; files of an earlier
// 데이타 copy that are gone from the program folder stay. Shows "데이타 복사가 성공적으로 이루어 졌습니다".
// The program folder and the folders being copied are refused as targets.
CommandOutcome mnuBackup(AppState &state, const QString &target);

// --- 블럭 저장: the selected members with their dues into another member file ---

struct BlockSaveResult {
    CommandOutcome outcome = CommandOutcome::Cancelled;
    int members = 0;
    int dues = 0;
    QString target;   // the file written
};
// chosenPath: the dialog's answer (".mdb" appended when missing; made from the schema when it does not exist).
// selected: codeman of the selected list rows in selection order. A member keeps its number in the target when
// that is free, else gets the target's largest + 1. A new file is built under another name in the same folder
// and renamed to the chosen one when complete, so a run stopped midway leaves no partial member file.
BlockSaveResult mnuBlockSave(AppState &state, const QString &chosenPath, const QList<qint64> &selected,
                             const Progress &progress = {});

// --- DDD업그레이드(세자리): four-digit area codes to the province's three-digit one ---

// The province's area code from the first two characters of an address ("경기" gives "031"); "" for others.
QString provinceAreaCode(const QString &address);
// One number rewritten under the province code: a number beginning "0" or "(" whose head (what stands before
// its first "-" or ")") has four or more characters becomes the code, "-" and the rest (0342-111-2222,
// (0343)56-7890 and (031)555-0123 all take the code). Shorter heads (031, 02), heads that are not digits, and
// heads that are no area code (050x personal numbers, mobiles, 070, 080, international 00x) stay unchanged.
QString upgradeAreaCode(const QString &number, const QString &code);

struct AreaCodeResult {
    CommandOutcome outcome = CommandOutcome::Done;
    int members = 0;   // members visited
    int numbers = 0;   // numbers rewritten
    QString message;   // a failure's message; a run that changed what it could tells nothing
};
// listKeys: codeman of every member of the current list, in list order. Logs a failure and tells nothing, so a
// window can close its busy text before the outcome is shown.
AreaCodeResult changeAreaCodes(AppState &state, const QList<qint64> &listKeys, const Progress &progress = {});
// A failure's message, as an information box; a finished run closes without a message.
void tellAreaCodes(const AppState &state, const AreaCodeResult &result);
// changeAreaCodes, then its outcome told.
AreaCodeResult mnuTelChange(AppState &state, const QList<qint64> &listKeys, const Progress &progress = {});

// --- Null 데이타 제거: empty fields repaired, unpaid months' dates cleared, member codes by class ---

struct NullCleanResult {
    CommandOutcome outcome = CommandOutcome::Done;
    int members = 0;
    int fields = 0;        // Null fields repaired
    int duesDates = 0;     // payment dates of unpaid months cleared
    int codes = 0;         // member codes given by class
    // What the user is told (the counts, or why nothing changed); the caller shows it once its busy window is
    // closed. Empty for an empty list.
    QString message;
};
NullCleanResult mnuNull(AppState &state, const QList<qint64> &listKeys, const Progress &progress = {});

// The class code of a member without one: class prefix (position 19's leading number in three digits) followed by
// the serial in at least four digits; the class rewritten in two digits.
QString classPrefix(const QString &classField);
QString classCode(const QString &prefix, qint64 serial);
QString classField(const QString &classField);

} // namespace data
