#pragma once
// The giro print button: the checks of the window's options, the refusals of what the slips cannot print, the
// members who get a slip for the output month, and the giro number kept in the member file. Nothing here moves
// the main list, changes the selection or deletes a dues row: each run starts from the user's selection.
#include "giro/amount_due.h"
#include "giro/bank_file.h"
#include "giro/giro_layout.h"
#include "giro/giro_options.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Rules;
namespace db { class Database; }

namespace giro {

// What the print button reads of the window.
struct SlipRunInputs {
    GiroKind kind = GiroKind::Micr;
    QString giroNumber;       // txtOcr(0) as typed
    QString lateFeeRate;      // txtPersent
    int month = -1;           // cboMonth's index, -1 when none is chosen
    bool prepared = false;    // xChkOld: every item computed before the preview opens
    QList<GiroRow> rows;      // the layout in its order
};

// The checks in the order the window has always made them: the OCR kind's giro number, a layout with rows, a
// giro number of 7 characters for OCR, a late-fee rate of 0..100, an output month.
std::optional<BankRefusal> checkSlipRun(const SlipRunInputs &in);

// The items only the slip drawn from the member file can fill: the prepared slips cannot compute them, so a
// layout that holds one (or its "_" twin) is refused in the prepared mode, naming its rows (세로, 가로, 내용).
bool liveOnlyItem(const QString &content);
std::optional<BankRefusal> preparedItemsRefusal(const SlipRunInputs &in);

// What of one member's slip must fit its printed reference.
struct SlipReference {
    QString name;            // 성명, or 회사명 when that is empty
    QString code;            // the member code the electronic payment number carries
    QString paymentNumber;   // the OCR line's payment number
    qint64 amount = 0;       // the slip amount in whole won
    qint64 codeman = 0;
};
// OCR slips take a payment number of at most 20 digits and an amount of at most 10; a layout with a
// "전자납부번호" row takes member codes the 14-character number keeps whole (10 characters on prepared slips, 8 on
// the slips drawn live). Members whose reference does not fit are named all at once.
std::optional<BankRefusal> referenceRefusal(const SlipRunInputs &in, const QList<SlipReference> &slips);
// The references of the members of the keys (in their order) as the live slips print them: 참고14 as the code,
// the amount due of the output month. The OCR line's payment number is not built here and stays empty.
QList<SlipReference> readSlipReferences(db::Database &member, const QList<qint64> &keys, const QStringList &items,
                                        const OutputMonth &at, const AmountRules &rules);

// The bank file's warning before OCR slips are printed whose payment numbers, as the OCR line writes them (its
// digits alone), would not tell members apart (numberClashWarning, with the question whether to print); nothing
// for the other kinds, whose slips carry no number a machine reads.
std::optional<QString> slipNumberWarning(const SlipRunInputs &in, const std::vector<NumberedSlip> &slips);
// The numbers of the live slips of the references (one a member) for the output month.
std::vector<NumberedSlip> liveNumbers(const QList<SlipReference> &slips, const OutputMonth &at);

// --- who gets a slip ---

// What the slip rules read of a member.
struct SlipMember {
    qint64 codeman = 0;
    QString excluded;      // 입력일시: "1" left out of printing
    QString paymentKind;   // 납입유무: "2" a lifetime member
    QString deliverTo;     // 배달장소: "0" the company address, "1" the home address
    QString company1;      // 주소11
    QString home1;         // 주소21
    QString dues;          // 전화4: the member's own dues amount
    QList<members::DuesRow> rows;   // months 0..11; in MICR and OCR runs rows of amount 0 are left out
};

struct SlipRules {
    GiroKind kind = GiroKind::Micr;
    OutputMonth at;
    bool arrearsItem = false;            // the layout has "미수포함금액" or "미수금액"
    bool removeWithoutAddress = false;   // the chooser's "주소가 없는 자료는 제외"
    bool addressRequired = false;        // the organisations (rules table) that never mail a slip without address
};
// The organisation rule of the rules table that requires an address (and a dues amount for lifetime members).
bool slipAddressRequired(const Rules &rules, const QString &organisation);

// Whether the member gets a slip, by the rules in their order: "정액" passes all but lifetime and excluded
// members; MICR and OCR leave out excluded members, then (for the organisations that require it) lifetime
// members without a dues amount and members without the address they mail to, then members not due for the
// output month, then, when the chooser asks, members without the address they mail to.
bool getsSlip(const SlipMember &m, const SlipRules &rules);

// The members of the keys (in their order) that the slip rules read; those not in the file left out.
QList<SlipMember> readSlipMembers(db::Database &member, const QList<qint64> &keys, GiroKind kind);
// The keys of the members who get a slip, in the order of the keys.
QList<qint64> slipList(db::Database &member, const QList<qint64> &keys, const SlipRules &rules);

} // namespace giro

namespace giro {

// Keeps the giro number (trimmed) in the first row of the member file's ravoAdd, where the deposit imports look
// for the file's giro account; the row is added, and the table made when an older member file lacks it, in one
// transaction. An empty number writes nothing (it would unlink the file from its account).
void recordGiroNumber(db::Database &member, const QString &giroNumber);

} // namespace giro
