#pragma once
// The payer and non-payer lists of one month of the work year: the choice made in frmFindMon (month, paid state,
// member class), the month it remembers in wolNap.txt, and the query that gives the members to list. The query
// takes the member list's filter with its bound values and appends its own conditions as bound values too.
#include "members/member_list.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <vector>

struct AppState;
namespace db { class Database; }

namespace dues {

// The three list buttons of the dues panel.
enum class ListButton {
    NonPayers,   // xCmdMi "미납자": the non-payers, then their month sheet
    Payers,      // xCmdNa "납입자": the payers, then their month sheet
    Either,      // xCmdNap "납입": either state, no class, no sheet
};
// The list-button mode the window reads from the tag of xCmdAll: "0", "1" or "".
QString listButtonMode(ListButton button);

// Which paid states the window offers for a mode, and which one it starts with (0 미납자, 1 납입자).
struct OfferedStates {
    bool unpaidEnabled = true;
    bool paidEnabled = true;
    int chosen = 0;
};
OfferedStates offeredStates(const QString &mode);

// --- wolNap.txt: the month last chosen, as its list index 0..11 ---------------------------------------------------

QString rememberedMonthPath(const QString &appPath);
// The list index the window shows: the file's value taken to the nearest whole number when it lies in 0..11, the
// current month's otherwise, also for a file that is empty or cannot be read. A missing file is created with the
// current month's index.
int rememberedMonth(const QString &appPath, const QDate &today);
// Rewrites the file with the index (" 4 " for May). Throws AppError when it cannot be written.
void rememberMonth(const QString &appPath, int index);

// --- the choice --------------------------------------------------------------------------------------------------

// Member classes of xCboPyung.
enum MemberClass { AllClasses = 0, Ordinary = 1, Lifetime = 2 };

struct MonthChoice {
    bool accepted = false;
    int month = 1;            // 1..12
    int paid = 0;             // 0 미납자, 1 납입자
    int memberClass = AllClasses;
};
// The dialog results as the rest of the program reads them: confirm sets gsFindWord "", gsRet the month,
// gsFindMode "0"/"1", gsRet2 the class; cancel sets gsRet "-1", gsFindMode "", gsRet2 the class.
void applyChoice(AppState &state, const MonthChoice &choice);

// --- the query ---------------------------------------------------------------------------------------------------

// The "from ... where ..." part of the member statement: the list's filter and the month's conditions, with the
// values of every "?" in order. A member is listed when the dues table holds its row of that year and month with a
// non-zero amount and the chosen paid flag; class 일반 adds 납입유무 = '1'. Class 평생회원 (for the non-payer and
// payer buttons) lists every lifetime member that passes the filter, whatever the month. The 납입 button ignores the
// class.
struct MemberQuery {
    QString from;
    QVariantList values;
};
MemberQuery payerQuery(const members::ListFilter &filter, int year, const MonthChoice &choice, ListButton button);

// The keys of the listed members in the order of the sort clause (sSort).
std::vector<qint64> payerKeys(db::Database &member, const MemberQuery &query, const QString &sort);

// What a list button leaves: nothing (cancelled), a message (no member), or the members to list.
struct ListOutcome {
    enum class Kind { Cancelled, NoMembers, Listed };
    Kind kind = Kind::Cancelled;
    std::vector<qint64> keys;
    QString message;
};
ListOutcome payerList(db::Database &member, const members::ListFilter &filter, const QString &sort, int year,
                      const MonthChoice &choice, ListButton button);

QString noMatchText();   // "일치되는 데이타가 없습니다."

} // namespace dues
