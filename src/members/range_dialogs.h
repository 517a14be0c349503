#pragma once
// The two range dialogs of the member searches, without their widgets: the number range "번호별 검색" remembered
// in 옵션/no8.brv and the date range "기간별 검색" remembered in 옵션/Date.brv, and the scope both offer.
#include <QDate>
#include <QString>

struct AppState;

namespace members {

// What a range dialog hands back. `accepted` is false for a cancel and a closed window; an accepted number range
// may hold empty texts (an empty box is a number range too). `setAside` is true when its scope "전체 자료" set the
// member list's conditions aside, so that a search finding nobody restores them.
struct RangeResult {
    bool accepted = false;
    QString from;
    QString to;
    bool setAside = false;
};

// "현재 검색된 자료" is offered while a filter is in force.
bool filterInForce(const AppState &state);
// The scope on OK: "전체 자료" of a member search sets the conditions aside (true then). A dialog opened for the
// cash book or the schedule has no scope and leaves the slots alone.
bool applyScope(AppState &state, bool memberSearch, bool wholeFile);

// --- 번호별 검색 ---

struct NumberRangeTexts {
    QString first = QStringLiteral("0");
    QString last = QStringLiteral("1000");
};

// The last pair of 옵션/no8.brv; a missing file is written with "0" and "1000", and a file without a whole pair
// (or one that cannot be read) gives those.
NumberRangeTexts loadNumberRange(const QString &programFolder);
// The two box texts as typed. Throws AppError when the file cannot be written.
void saveNumberRange(const QString &programFolder, const NumberRangeTexts &texts);
// OK's check: the message when the last number is below the first (each read by its leading number, no number
// being 0); empty when the range is accepted.
QString numberRangeRefusal(const NumberRangeTexts &texts);

// --- 기간별 검색 ---

struct DateRange {
    QDate from;
    QDate to;
};

// The last set of six values of 옵션/Date.brv (start year, month, day, end year, month, day; each by its leading
// number, a month or day past its range carried into the next). A missing file is written with today twice; a
// file without a whole set, or one whose dates cannot be made, gives today twice.
DateRange loadDateRange(const QString &programFolder, const QDate &today);
// The six values: year with 4 digits, month and day with 2. Throws AppError when the file cannot be written.
void saveDateRange(const QString &programFolder, const DateRange &range);
// A start after the end exchanged with it.
DateRange ordered(const DateRange &range);
// The form the searches compare: "yyyy-MM-dd".
QString isoDate(const QDate &date);

} // namespace members
