#include "giro/ui/slip_print.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "giro/amount_due.h"
#include "giro/prepared_renderer.h"
#include "giro/print_run.h"
#include "print/page_tables.h"
#include "print/print_run.h"
#include "print/ui/print_dispatch.h"
#include "shell/working_date.h"

#include <QProgressDialog>
#include <QWidget>
#include <memory>

namespace giro {

SlipPrintCommand::SlipPrintCommand(AppState &state, print::PrintRun &run, const members::Captions &captions,
                                   Window window, QObject *parent)
    : QObject(parent), state_(state), run_(run), captions_(captions), window_(std::move(window))
{
}

SlipRunValues SlipPrintCommand::values(const GiroOptions &o) const
{
    SlipRunValues v;
    v.options = o;
    v.rows = window_.rows();
    v.itemList = window_.items();
    v.workYear = window_.workYear();
    v.removeWithoutAddress = run_.options.removeWithoutAddress;
    v.addressRequired = slipAddressRequired(state_.rules, state_.gsUser[0]);
    v.flatArrears = flatArrearsAccount(state_.rules, state_.gsLoginId);
    v.prepared = PreparedRunValues{v.workYear,        state_.gsLoginId, state_.gsUser[0], WorkingDate(state_),
                                   state_.printEnv.gsHonorific, state_.printEnv.giTitleIncl};
    return v;
}

// The checks and refusals before anything changes, then the members due in selection order (the selection itself
// and the dues rows stay as they are), in the prepared mode their slips worked out under a progress window that
// keeps the window drawn and can be cancelled, the giro number kept, and the preview on that list or those slips.
void SlipPrintCommand::printSlips()
{
    const GiroOptions o = window_.options();
    const SlipRunValues v = values(o);
    std::unique_ptr<QProgressDialog> progress;
    const PrepareProgress follow = [&](int done, int total) {
        if (!progress) {
            progress = std::make_unique<QProgressDialog>(QStringLiteral("지로 용지를 준비하고 있습니다..."),
                                                         QStringLiteral("취소"), 0, total, window_.window);
            progress->setWindowTitle(window_.window->windowTitle());
            progress->setWindowModality(Qt::WindowModal);
            progress->setMinimumDuration(window_.progressAfterMs());
            progress->setAutoReset(false);
            progress->setAutoClose(false);
        }
        progress->setMaximum(total);
        progress->setValue(done);
        return !progress->wasCanceled();
    };
    SlipRunPlan plan = planSlipRun(state_.gdbMember.get(), run_.selectedKeys, v, state_.rules, follow);
    progress.reset();
    // A live run writes the due-date box back trimmed, as the bank file's run does.
    if (!plan.prepared && !plan.members.isEmpty())
        window_.trimDueDate();
    switch (plan.outcome) {
    case SlipRunOutcome::Refused:
        window_.refuse(*plan.refusal);
        return;
    case SlipRunOutcome::NobodyDue:
        MsgBox(plan.message, vbOKOnly, state_.gsTitle);
        window_.close();
        return;
    case SlipRunOutcome::Cancelled:
        return;
    case SlipRunOutcome::Print:
        break;
    }
    if (!printDespite(plan.question))
        return;
    SlipDrawing drawing = slipDrawing(o, v.rows, v.itemList, captions_, slipAccount(state_), state_.rules);
    drawing.workYear = v.workYear;
    drawing.paidTotals = plan.paidTotals;
    plan.setup.drawing = drawing;
    recordGiroNumber(*state_.gdbMember, o.giroNumber);
    run_.settings = plan.setup;
    print::openPreview(run_, window_.window);
}

// Slips whose payment numbers cannot be told apart are printed only when the user says so; No is the default.
bool SlipPrintCommand::printDespite(const std::optional<QString> &question)
{
    return !question || MsgBox(*question, vbYesNo | vbExclamation | vbDefaultButton2, state_.gsTitle) == vbYes;
}

} // namespace giro
