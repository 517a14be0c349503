#pragma once
// What the tax sheet and the bills read of a selected member: a few fields of 회원명부 and the member's dues
// rows, each read once with one bound query on the key; every rule then works on them in memory.
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

namespace db { class Database; }

namespace giro {

// One row of 금액. Rows of a month index 12 or more are never read: no giro sum or test counts them.
struct DuesRow {
    int year = 0;
    int month = 0;        // 0 = January
    QVariant amount;      // the stored text, or Null (invalid)
    bool paid = false;    // 납입여부 = 1
    QString date;         // 납입날짜 as stored; Null reads ""
};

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

// The member of that key with its dues rows up to the year and month given (the exports never look past their
// output month); nothing when the member is not in the file.
std::optional<ExportMember> readExportMember(db::Database &member, qint64 codeman, int year, int month);
// The same for many keys, in their order, those not in the file left out; a few hundred keys a statement.
QVector<ExportMember> readExportMembers(db::Database &member, const QVector<qint64> &keys, int year, int month);

// A stored amount as whole won: the text's number rounded half to even; nothing for a Null, empty or
// non-numeric text.
std::optional<qint64> wholeAmount(const QVariant &stored);

} // namespace giro
