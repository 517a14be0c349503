#pragma once
// What the member screen shows for the current member, computed from plain values: the member's row of 회원명부
// (its fields by position), the rows of 금액 and the list's counters. Showing a member writes nothing: a Null field
// is shown as "", and it is the record save that repairs it (with "", the one repair value for text).
#include "platform/db/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>


namespace members {

// A Null shows as the empty text; everything else as its text.
QString displayText(const QVariant &value);

// The value a Null field receives when the record is saved: "" for text and memo fields, 0 for the others.
QVariant nullRepairValue(bool textField);
// The (position, value) pairs a save writes for the Null fields of a row; textField(i) tells the field's kind.
QList<QPair<int, QVariant>> nullRepairs(const QVariantList &row, const QList<bool> &textFields);

// Where the fields read by name stand in the member row; -1 for a field the file lacks (its control then shows its
// empty state).
struct RecordFieldIndex {
    int 메모1 = -1, 메모2 = -1, 인쇄추가 = -1, 배달장소 = -1, 입력일시 = -1, 납입유무 = -1, 분기구분 = -1,
        가입년월일 = -1, 전화1 = -1, 성명 = -1, codeman = -1;
    // From the row's field names, compared case-insensitively.
    static RecordFieldIndex fromNames(const QStringList &fieldNames);
    // Where the member-file schema puts them.
    static const RecordFieldIndex &standard();
};

// The values of the record display's controls for one member.
struct RecordValues {
    std::array<QString, 34> txtData;   // fields 0..33 as text; also the boxes' tags (1..33)
    int xOptSungB = 0;                 // field 25: 0 남, 1 여
    int xOptSuS = 0;                   // field 32: 0 성명, 1 한자
    QString memo1, memo2;              // RtxtData(0), RtxtData(1) and their tags
    bool xChkPrint = false;            // 입력일시 1: left out of printing
    int xOptYangEum = 0;               // 분기구분: 0 양, 1 음
    int OptKum = 0;                    // 납입유무 "2": 1 평생회원, else 0 일반
    int xOptSunNap = 0;                // 가입년월일 "2": 1 후납, else 0 선납
    bool ChkAdd = false;               // 인쇄추가 1: company line printed
    int OptWhere = 0;                  // 배달장소 "1": 1 자택, else 0 회사
    qint64 codeman = 0;
    QString tel1, name;                // 전화1, 성명 (sample photos, captions)
};
RecordValues recordValues(const QVariantList &row, const RecordFieldIndex &index);

// One row of 금액.
struct DuesRow {
    qint64 member = 0;                 // 회원번호: the member's codeman
    int year = 0;                      // 년도
    int month = 0;                     // 월: 0 January .. 11 December; 12 and above are not months
    std::optional<qint64> amount;      // 금액 (Null when unset)
    std::optional<int> paid;           // 납입여부: 0 unpaid, 1 paid
    QString date;                      // 납입날짜
};

// One month box of the working year.
struct MonthView {
    QString amount;   // xtxtDon: "###,###,###" (0 shows empty)
    QString date;     // xTxtDate
    bool paid = false;// xCheckNap
};
// The twelve months of the working year for a member (rows of other members and years are passed over).
std::array<MonthView, 12> workYearMonths(const QList<DuesRow> &rows, qint64 member, int year);

// The member's unpaid sum over all years, months 0..11 only; no value when no unpaid row has an amount.
std::optional<qint64> arrearsSum(const QList<DuesRow> &rows, qint64 member);
// "미수금 없음", or "미수금 1,000 원".
QString arrearsText(std::optional<qint64> sum);

// The statements the screen runs for a member (bound: member, year / member), served by the key of 금액.
QString workYearSql();   // columns 월, 금액, 납입여부, 납입날짜
QString arrearsSql();    // one column misu
// A row of workYearSql read straight from its statement; a Null month is -1 (no month).
DuesRow duesRowFrom(qint64 member, int year, const db::Database::RowView &row);

// One month of the working year as the file holds it: whether it has a row, and the row's 금액, 납입여부 and
// 납입날짜 (a Null read as 0, 0 and ""). A screen keeps what it read, to tell later whether another copy of the
// program changed the month meanwhile.
struct StoredMonth {
    bool exists = false;
    qint64 amount = 0;
    int paid = 0;
    QString date;
    bool operator==(const StoredMonth &) const = default;
};
using StoredMonths = std::array<StoredMonth, 12>;
StoredMonths storedMonths(const QList<DuesRow> &rows, qint64 member, int year);
// The working year's months of a member as stored, with the one keyed statement of workYearSql. Errors (AppError)
// pass to the caller.
StoredMonths readStoredMonths(db::Database &member, qint64 codeman, int year);
// How the month boxes show a stored month.
MonthView monthView(const StoredMonth &month);

// The working year's months and the arrears text of one member, read from 금액 with two keyed statements. A failed
// read is logged and shows the empty state (empty months, "미수금 없음"), never the member shown before.
struct DuesView {
    std::array<MonthView, 12> months;
    StoredMonths stored;   // the same months as the file holds them
    QString misu;          // gLblMisu
};
DuesView readDues(db::Database &member, qint64 codeman, int workYear);

// What a record change does: an empty list clears the screen, unless a new member is being entered (then nothing
// changes); while a bulk command moves through the list (gbBusy) only the counters change.
enum class DisplayAction { Clear, Nothing, CountersOnly, Full };
DisplayAction displayAction(int recordCount, bool addNewVisible, bool gbBusy);

// txtClear: every field box empty but 기수 (txtData(19)), which keeps its text; memos empty; the defaults of a
// new member (ChkAdd ticked, OptKum "일반"); xChkPrint cleared. The option groups it leaves alone keep the values
// of `before`.
RecordValues clearedValues(const RecordValues &before);

// "현위치/총인원 : 5/120" for the 0-based position 4 of 120.
QString positionCounter(int position, int recordCount);
// The record display's selection count "선 택 : 3".
QString selectionCounter(int selected);
// The count written when the user changes the grid selection: "선택 : 3".
QString selectionChangeCounter(int selected);

} // namespace members
