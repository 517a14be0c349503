#pragma once
// The giro print button's run, planned from the window's values: the checks and refusals before anything is read,
// the members due for the output month in selection order, in the prepared mode their slips worked out, the
// question before slips whose payment numbers cannot be told apart, and the sheets the preview lays out. Nothing
// here writes: the window shows the outcome, asks the question, keeps the giro number and opens the preview.
#include "giro/bank_file.h"
#include "giro/giro_layout.h"
#include "giro/giro_options.h"
#include "giro/paid_totals.h"
#include "giro/prepared_run.h"
#include "print/page_tables.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Rules;
namespace db { class Database; }

namespace giro {

// What the run takes of the window and the account.
struct SlipRunValues {
    GiroOptions options;            // as the window's boxes hold them
    QList<GiroRow> rows;            // the layout in its order
    QStringList itemList;           // the window's item list
    int workYear = 0;
    bool removeWithoutAddress = false;   // the chooser's "주소가 없는 자료는 제외"
    bool addressRequired = false;        // slipAddressRequired for the organisation
    bool flatArrears = false;            // flatArrearsAccount for the login
    PreparedRunValues prepared;          // what the prepared mode reads besides the options
};

enum class SlipRunOutcome {
    Refused,     // the refusal is shown and its box takes the focus; nothing else happens
    NobodyDue,   // the message is shown and the window closes
    Cancelled,   // the user cancelled the preparation: nothing is shown
    Print,       // the question (if any) is asked, then the giro number is kept and the preview opens
};

struct SlipRunPlan {
    SlipRunOutcome outcome = SlipRunOutcome::Refused;
    std::optional<BankRefusal> refusal;   // Refused: the message and the box it focuses
    QString message;                      // the text shown for Refused and NobodyDue
    std::optional<QString> question;      // Print: asked first, Yes prints (No is the default)
    bool prepared = false;                // the run's mode: every slip worked out before the preview opens
    QList<qint64> members;                // the members due, in selection order, as soon as they are known
    print::GiroSetup setup;               // Print: the sheets, the OCR line, the members and the prepared slips
    PaidTotals paidTotals;                // read once for a layout with total items, from the working year on
};

// The run of the members of `selected` (in selection order). The progress is asked while the prepared slips are
// worked out; its "cancel" ends the run as Cancelled. Without a member file the run fails (AppError).
SlipRunPlan planSlipRun(db::Database *member, const QList<qint64> &selected, const SlipRunValues &values,
                        const Rules &rules, const PrepareProgress &progress = {});

} // namespace giro
