#pragma once
// What the tax sheet and the bills read of a selected member: a few fields of 회원명부 and the member's dues
// rows, each read once with one bound query on the key; every rule then works on them in memory.
#include "platform/db/database.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

namespace giro {

// One row of 금액. Rows of a month index 12 or more are never read: no giro sum or test counts them.
struct DuesRow {
    int year = 0;
    int month = 0;        // 0 = January
    QVariant amount;      // the stored text, or Null (invalid)
    bool paid = false;    // 납입여부 = 1
    QString date;         // 납입날짜 as stored; Null reads ""
};

// Lifetime members (납입유무 "2") and those left out of printing (입력일시 "1") are passed over by every giro export.
bool passedOver(const QString &paymentKind, const QString &excluded);

struct ExportMember {
    qint64 codeman = 0;
    QString paymentKind;   // 납입유무: "2" a lifetime member
    QString excluded;      // 입력일시: "1" left out of printing
    QString regNo;         // 비고2 (position 18): the buyer's business registration number
    QString company;       // 회사명
    QString name;          // 성명
    QString address1;      // 주소11
    QString address2;      // 주소12
    QString email;         // 이메일
    QString dues;          // 전화4: the member's own dues amount, as stored
    QVector<DuesRow> rows;

    // Lifetime and excluded members are passed over by every giro export.
    bool passedOver() const;
    // The row of the year and month, if any.
    const DuesRow *row(int year, int month) const;
};

// What zero-amount rows mean to a run: absent where the older program deleted them before it looked (bank file,
// bills, slip print runs), rows as they stand elsewhere.
enum class ZeroAmounts { Absent, Kept };
// The year and month (0..11) a run reads up to, that month included.
struct DuesUpTo {
    int year = 0;
    int month = 0;
};
// Which 월 a reader takes: the months 0..11, or every row (the prepared slips hand rows of 월 12 and above to the
// items that read them; every sum and test leaves them out itself).
enum class DuesMonths { Calendar, All };
// The one reader of dues rows for the giro work: the 금액 rows of the members of the keys (bound, a few hundred
// keys a statement), months 0..11 only unless every row is asked for, up to the month given (all when none), zero
// amounts left out when they count as absent. Each row is handed over with the columns 회원번호, 년도, 월, 금액,
// 납입여부, 납입날짜.
void forEachGiroDuesRow(db::Database &member, const QVector<qint64> &keys, const std::optional<DuesUpTo> &upTo,
                        ZeroAmounts zeros, const std::function<void(const db::Database::RowView &)> &visit,
                        DuesMonths months = DuesMonths::Calendar);
// The key batches the giro readers bind: `visit` gets each batch's keys and their "?, ?, ..." list.
void forEachKeyBatch(const QVector<qint64> &keys,
                     const std::function<void(const QVariantList &params, const QString &marks)> &visit);

// The member of that key with its dues rows up to the year and month given (the exports never look past their
// output month); nothing when the member is not in the file.
std::optional<ExportMember> readExportMember(db::Database &member, qint64 codeman, int year, int month);
// The same for many keys, in their order, those not in the file left out; a few hundred keys a statement.
QVector<ExportMember> readExportMembers(db::Database &member, const QVector<qint64> &keys, int year, int month);

// A stored amount as whole won: the text's number rounded half to even; nothing for a Null, empty or
// non-numeric text.
std::optional<qint64> wholeAmount(const QVariant &stored);

} // namespace giro
