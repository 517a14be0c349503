/*
 * Turns the list and sheet buttons into a replaced main list, a written sheet or both. A list
 * button asks for the month, applies the choice to AppState, looks up the member keys and puts
 * them in the list. writeSheet then reads its members back from that list, so the list must be
 * replaced before the sheet is written. The click handlers run inside RunEvent through run(), and
 * the screen's hooks are asked for year, captions and selection at the moment of the click.
 */
#include "dues/ui/dues_lists.h"

#include "common/app_state.h"
#include "common/busy_guard.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "dues/ui/frm_find_mon.h"
#include "platform/app_error.h"
#include "members/member_list.h"

#include <QPushButton>


DuesLists::DuesLists(AppState &state, Screen screen, const Buttons &buttons, QObject *parent)
    : QObject(parent), openUrl(desktop::openUrl), now([] { return QDateTime::currentDateTime(); }),
      state_(state), s_(std::move(screen))
{
    askMonth = [this](const QString &mode) {
        // The global askMonth needs the leading :: because the member of the same name hides it.
        // An unset classShown hook counts as false.
        return ::askMonth(state_, mode, s_.classShown && s_.classShown(), s_.window);
    };
    xCmdMi = buttons.mi;
    xCmdNa = buttons.na;
    xCmdNap = buttons.nap;
    xCmdAll = buttons.all;
    connect(xCmdMi, &QPushButton::clicked, this, &DuesLists::xCmdMi_Click);
    connect(xCmdNa, &QPushButton::clicked, this, &DuesLists::xCmdNa_Click);
    connect(xCmdNap, &QPushButton::clicked, this, &DuesLists::xCmdNap_Click);
    connect(xCmdAll, &QPushButton::clicked, this, &DuesLists::xCmdAll_Click);
}

void DuesLists::run(const QString &procedure, const std::function<void()> &action)
{
    RunEvent(QStringLiteral("Top"), procedure, state_.gsTitle, action);
}

void DuesLists::xCmdMi_Click() { runList(QStringLiteral("xCmdMi_Click"), dues::ListButton::NonPayers); }
void DuesLists::xCmdNa_Click() { runList(QStringLiteral("xCmdNa_Click"), dues::ListButton::Payers); }
void DuesLists::xCmdNap_Click() { runList(QStringLiteral("xCmdNap_Click"), dues::ListButton::Either); }

void DuesLists::runList(const QString &procedure, dues::ListButton button)
{
    run(procedure, [&] {
        listMode = dues::listButtonMode(button);
        const dues::MonthChoice choice = askMonth(listMode);
        // Applied even when the window was cancelled: applyChoice gets the choice with accepted
        // false, and only then does the handler leave.
        dues::applyChoice(state_, choice);
        if (!choice.accepted)
            return;
        if (!state_.gdbMember)
            throw AppError(AppError::DatabaseError, QStringLiteral("회원 자료가 열려 있지 않습니다."));
        const members::ListFilter filter{state_.gsWhere, state_.gsWhereParams};
        const dues::ListOutcome o =
            dues::payerList(*state_.gdbMember, filter, state_.sSort, s_.workYear(), choice, button);
        // An outcome other than Listed leaves the main list as it was, because showKeys comes
        // after this return.
        if (o.kind != dues::ListOutcome::Kind::Listed) {
            MsgBox(o.message, vbOKOnly);
            return;
        }
        s_.list->showKeys(o.keys);
        s_.showList();
        if (button == dues::ListButton::Either)
            return;
        s_.selectAll();
        dues::SheetRequest r;
        r.kind = button == dues::ListButton::Payers ? dues::SheetRequest::Kind::Payers
                                                    : dues::SheetRequest::Kind::NonPayers;
        r.month = state_.gsRet;
        writeSheet(std::move(r));
    });
}

void DuesLists::xCmdAll_Click()
{
    run(QStringLiteral("xCmdAll_Click"), [&] { writeSheet({}); });
}

void DuesLists::xCmdExcel_Click()
{
    run(QStringLiteral("xCmdExcel_Click"), [&] {
        const dues::Period period = s_.period ? s_.period() : dues::Period{};
        if (period.isSet()) {
            dues::SheetRequest r;
            r.kind = dues::SheetRequest::Kind::Period;
            r.period = period;
            writeSheet(std::move(r));
            return;
        }
        const data::PrintSelectionResult built = data::BuildPrintSelection(state_, s_.printSelection());
        if (!built.ok || built.rows == 0)
            return;   // BuildPrintSelection has said why
        const BusyGuard busy(state_);
        if (s_.openExport)
            s_.openExport(QStringLiteral("Excel"));
    });
}

void DuesLists::writeSheet(dues::SheetRequest request)
{
    // Callers set only the kind and its month or period; year, captions and keys are filled in
    // here, so xCmdAll_Click can pass an empty request.
    request.year = s_.workYear();
    const members::Captions captions = s_.captions();
    request.caption17 = captions[17];
    request.caption19 = captions[19];
    request.keys = s_.list->keys();
    dues::SheetOutcome outcome;
    {
        // The inner block ends both guards before MsgBox, so neither is still held while the
        // message waits for an answer.
        const BusyGuard busy(state_);
        const WaitPointer wait;
        outcome = dues::writeDuesSheet(state_, request, now(), openUrl);
    }
    if (!outcome.message.isEmpty())
        MsgBox(outcome.message, outcome.saved ? vbInformation : vbExclamation);
}
