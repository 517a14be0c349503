#pragma once
// The bank's electronic-payment file (xCmdCd "전자납부 파일생성"): the members of the grid's selection who owe dues
// for the output month, each with the amount due and the amount after the due date, written as 320-byte records in
// code page 949 without line ends: one header record (kind 11), one data record per member (kind 22) and one
// trailer record (kind 33). Every refusal comes before the file dialog; the file is written whole under a temporary
// name in the chosen folder and takes its name only when complete. The selection and the member file are not
// changed.
#include "giro/amount_due.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class Rules;
namespace db { class Database; }

namespace giro {

// The values of the giro window the file reads.
struct BankFileInputs {
    QStringList items;            // 내용 of the layout rows, in layout order
    bool ocrKind = false;         // the giro kind "OCR" (xOptOcr(1)); "MICR" and "정액" are read the same here
    QString giroNumber;           // txtOcr(0)
    QString lateFeeRate;          // txtPersent
    QString afterDueRate;         // xTxtOver
    int month = -1;               // cboMonth's list index 0..11; -1 when none is chosen
    QString dueDate;              // xTxtOn(5) "납입기한"
    QString company;              // xTxtCompany "기관명"
    QDate issueDate;              // xDtBalH "발행일"
    int workYear = 0;             // the working year (xDtJobYear)
    bool flatArrears = false;     // 400 for every arrears row of a "미수금액" row
    int customerCodeWidth = 14;   // characters kept of the customer code with year and month
};

// The customer variants of the rules table: the account whose arrears rows count 400 each, and the member files
// whose customer code keeps 12 characters.
void applyBankFileRules(BankFileInputs &in, const Rules &rules, const QString &loginId, const QString &dbName);

// The box a refusal sends the focus to.
enum class BankFocus { None, GiroNumber, LateFee, Month, DueDate, Company };
struct BankRefusal {
    QString message;
    BankFocus focus = BankFocus::None;
};

// The checks before anything is read, in order: a layout with rows, the giro number of the OCR kind, the late-fee
// rate 0..100, an output month, a due date of eight digits later than the issue date, a giro number of exactly
// seven characters for every kind, an institution name.
std::optional<BankRefusal> checkBankFile(const BankFileInputs &in);

inline const QString kNobodyDue = QStringLiteral(
    "해달월에 대상자가 없습니다. 금액이 입력되었는지 또는\r\n우측상단의 지로출력월이 맞는지 확인해 주시기 바랍니다");

// One data record's member.
struct BankMember {
    qint64 codeman = 0;
    QString code;       // 참고14, as stored
    QString name;       // 성명 trimmed, or 회사명 trimmed when 성명 is blank
    qint64 due = 0;
    qint64 afterDue = 0;
    bool overflow = false;
};

// Called now and then with the members looked at and their number; answering false cancels the run.
using BankProgress = std::function<bool(int done, int total)>;

struct BankPlan {
    std::optional<BankRefusal> refusal;   // shown; the run ends
    bool cancelled = false;               // the user cancelled: nothing is shown or written
    std::vector<BankMember> members;      // the data records, in the order of the selection
};
// The checks, then the members of the selection (keys in selection order) who owe dues: life members (납입유무 "2")
// and those left out of printing (입력일시 "1") are passed over; the others by isDue on their dues rows (rows of
// amount 0 count as absent), members and rows read a few hundred members a statement. Nobody left, or members whose record cannot be written (a code of more
// than 13 bytes, an amount of more than 12 characters, sums of more than 14), end the run with a refusal that names
// them all.
BankPlan planBankFile(db::Database &member, const QList<qint64> &keys, const BankFileInputs &in,
                      const BankProgress &progress = {});

// The most members a warning names in each of its lists before "외 N명".
inline constexpr int kWarningNames = 10;

// One member's payment numbers as a bank or a reading machine sees them.
struct NumberedSlip {
    QString name;           // 성명, or 회사명
    QString code;           // 참고14 as stored
    QStringList numbers;    // each exactly as it is written (the bank file's field, the OCR line's digits): one a
                            // slip, so a member's months never clash with each other
};
// The one rule for payments that cannot be told apart: members without 고유번호 (blank 참고14), whose numbers are
// the year and month alone, and members one of whose written numbers is another member's. Nothing when every member stands
// apart; else the warning, each list naming up to `named` members by 성명 and code, then "외 N명", and the
// question last.
std::optional<QString> numberClashWarning(const std::vector<NumberedSlip> &slips, const QString &question,
                                          int named = kWarningNames);

// The warning before writing records the bank cannot tell apart (numberClashWarning of the data records' payment
// fields), or nothing when every record stands apart.
std::optional<QString> bankFileWarning(const BankFileInputs &in, const std::vector<BankMember> &members,
                                       int named = kWarningNames);

// --- records ---

// The second date of a data record from the due date's eight digits: the same day a month later (a day past the
// month's end runs on); for digits that are no date, the last day of the month after the given month.
QString secondDate(const QString &dueDigits);

QByteArray headerRecord(const BankFileInputs &in);
// The data record with sequence number `sequence` (from 1).
QByteArray dataRecord(const BankFileInputs &in, int sequence, const BankMember &m);
QByteArray trailerRecord(int count, qint64 dueSum, qint64 afterDueSum);
// The whole file: header, data records, trailer.
QByteArray bankFileBytes(const BankFileInputs &in, const std::vector<BankMember> &members);

// --- the dialog and the write ---

// What the save dialog shows; the path chosen comes back ("" when cancelled).
struct SaveDialogRequest {
    QString title;        // "화일 저장"
    QString filter;       // "(GR65*)|GR65*": description | pattern
    QString folder;       // <program folder>CD_ATM/
    QString defaultName;  // "GR65" and the issue date as MMdd
};
SaveDialogRequest bankSaveRequest(const QString &appPath, const QDate &issueDate);

struct BankWriteOutcome {
    enum class Kind { Quiet, Refused, Failed, Written };
    Kind kind = Kind::Quiet;
    QString message;   // empty for Quiet
};
// The chosen path: "" ends the run quietly; a file name without "GR65" (upper-cased) is refused; otherwise the file
// is written under a temporary name in the chosen folder and renamed over any earlier file once complete, and the
// message says for which month and how many members' records were written. A failure names its cause and leaves
// the earlier file as it was.
BankWriteOutcome saveBankFile(const QString &path, const BankFileInputs &in, const std::vector<BankMember> &members);

} // namespace giro
