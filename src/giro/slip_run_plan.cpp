/*
 * Decides how a print run ends, moving from checks on the window's values to work on the member
 * file and returning at the first step that stops it. The plan travels by value through the two
 * ending helpers, so it keeps whatever was gathered by then. The prepared and live branches obtain
 * their slip references differently, then put them through the same refusal and the same number
 * question. The sheet setup is filled only once a run has passed all of this.
 */
#include "giro/slip_run_plan.h"

#include "giro/amount_due.h"
#include "giro/print_run.h"
#include "platform/app_error.h"

namespace giro {

namespace {

SlipRunPlan refused(SlipRunPlan plan, const BankRefusal &refusal)
{
    plan.outcome = SlipRunOutcome::Refused;
    plan.refusal = refusal;
    plan.message = refusal.message;
    return plan;
}

// Serves two endings: an empty slip list, and a preparation that yields no slips. In the second,
// plan.members is already filled.
SlipRunPlan nobodyDue(SlipRunPlan plan)
{
    plan.outcome = SlipRunOutcome::NobodyDue;
    plan.message = kNobodyDue;
    return plan;
}

} // namespace

SlipRunPlan planSlipRun(db::Database *member, const QList<qint64> &selected, const SlipRunValues &values,
                        const Rules &rules, const PrepareProgress &progress)
{
    const GiroOptions &o = values.options;
    // Filled by position, so the order must follow SlipRunInputs; swapping the two neighbouring
    // strings, giro number and late fee, would still compile.
    const SlipRunInputs in{o.kind, o.giroNumber, o.lateFeePercent, o.outputMonth, o.preparedSlips, values.rows};
    SlipRunPlan plan;
    plan.prepared = in.prepared;
    // Comes before the test for a member file, so a bad option is refused even when no file is
    // open.
    std::optional<BankRefusal> refusal = checkSlipRun(in);
    if (!refusal)
        refusal = preparedItemsRefusal(in);
    if (refusal)
        return refused(std::move(plan), *refusal);
    if (!member)
        throw AppError(AppError::DatabaseError, QStringLiteral("열려 있는 회원 화일이 없습니다."));

    const SlipRules slipRules{o.kind, {values.workYear, in.month}, hasArrearsItem(in.rows),
                              values.removeWithoutAddress, values.addressRequired};
    plan.members = slipList(*member, selected, slipRules);
    if (plan.members.isEmpty())
        return nobodyDue(std::move(plan));
    const QStringList contents = rowContents(values.rows);
    // The association's paid dues by month, read once for the run's total items, from the working year on.
    if (hasPaidTotalItem(contents))
        plan.paidTotals = paidTotals(*member, values.workYear);

    // Kept out of the setup until the refusals have passed; still empty at the end, it marks a
    // live run.
    std::optional<print::PreparedSlips> preparedSlips;
    if (in.prepared) {
        PreparedRun run = preparedRun(o, values.prepared, rules);
        // Must be set before prepareSlips receives the run; without a total item it stays at its
        // default.
        run.paidTotals = plan.paidTotals;
        const std::optional<PreparedOutcome> prepared =
            prepareSlips(*member, plan.members, contents, values.itemList, run, progress);
        if (!prepared) {
            plan.outcome = SlipRunOutcome::Cancelled;
            return plan;
        }
        // Members due by older arrears alone have no month left to slip.
        if (prepared->slips.count() == 0)
            return nobodyDue(std::move(plan));
        if (const auto r = referenceRefusal(in, prepared->references))
            return refused(std::move(plan), *r);
        plan.question = slipNumberWarning(in, preparedNumbers(*prepared));
        preparedSlips = prepared->slips;
    } else {
        const AmountRules amountRules{readPercent(o.lateFeePercent), readPercent(o.overPercent), values.flatArrears};
        const QList<SlipReference> references =
            readSlipReferences(*member, plan.members, contents, slipRules.at, amountRules);
        if (const auto r = referenceRefusal(in, references))
            return refused(std::move(plan), *r);
        plan.question = slipNumberWarning(in, liveNumbers(references, slipRules.at));
    }
    print::GiroSetup &setup = plan.setup;
    setup.sheetKind = o.paperKind;
    setup.length = o.paperHeight;
    setup.ocr = o.kind == GiroKind::Ocr;
    setup.slipKeys = plan.members;
    if (preparedSlips) {
        setup.preparedSlips = true;
        setup.prepared = std::move(*preparedSlips);
    }
    plan.outcome = SlipRunOutcome::Print;
    return plan;
}

} // namespace giro
