#pragma once
// The telephone area code of a zip-table address, from a fixed rule table, and the editor's pass that rewrites
// the ddd field of every row of addr from it.
//
// Use from the editor's "ddd변경" button:
//   const addresses::AreaCodePlan plan = addresses::planAreaCodes(*state.gdbZip);
//   if (plan.toChange == 0) { show plan.nothingText() when not empty; return; }
//   if (MsgBox(plan.question(), vbYesNo, addresses::kZipChangeTitle) != vbYes) return;
//   MsgBox(addresses::applyAreaCodes(*state.gdbZip, plan).message());
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db { class Database; }

namespace addresses {

// The code of an address that no rule names.
inline const QString kNoAreaCode = QStringLiteral("00");

// One rule. The rules are tried in table order and the first that applies decides.
struct AreaCodeRule {
    enum class Test {
        Prefix,     // the address begins with one of the texts
        NineBytes,  // the first nine bytes (code page 949, cut by LeftH) equal the text
        Province,   // the first four bytes (the first two syllables) equal the text
    };
    Test test = Test::Prefix;
    QStringList texts;
    QString ddd;
};

// Town exceptions first, then the nine-byte city rules, then the provinces.
const QList<AreaCodeRule> &areaCodeRules();

// The code for an address (an invalid QVariant is a Null Address): the first applying rule's, else "00". Every
// comparison is exact: no folding, trimming or collapsing of blanks.
QString areaCodeFor(const QVariant &address);

// What the pass would do.
struct AreaCodePlan {
    struct Change {
        qint64 rowid;
        QVariant address;   // as read: the change is made only while the row still holds it
        QString ddd;
    };
    int rows = 0;       // rows of addr
    int toChange = 0;   // rows whose ddd differs from their address's code
    QList<Change> changes;   // in rowid order
    // "DDD: 바뀔 자료 N건" over the confirmation question.
    QString question() const;
    // The text for a table with rows but nothing to change; empty for an empty table (nothing is shown).
    QString nothingText() const;
};
AreaCodePlan planAreaCodes(db::Database &zip);

// Writes the planned codes in one transaction, by one statement over addr (a failure changes nothing and throws
// AppError). A row whose address was changed since the plan is left for the next run and not counted.
struct AreaCodeResult {
    int changed = 0;
    QString message() const;
};
AreaCodeResult applyAreaCodes(db::Database &zip, const AreaCodePlan &plan);

} // namespace addresses
