/*
 * Fills the File menu and runs its merges and the roster import. Both commands keep one order: ask
 * whether the screen may be left, run the work under the hourglass and the busy flag, reload the
 * list if it succeeded, show what came out and then offer the cut list. GetData has more questions
 * first, and a negative answer to one of them ends it before the merge starts.
 */
#include "transfer/ui/merge_commands.h"

#include "common/app_state.h"
#include "common/busy_guard.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "platform/ui/reading_progress.h"
#include "data/member_file.h"
#include "data/ui/frm_add_ok.h"
#include "transfer/member_merge.h"
#include "transfer/roster_import.h"
#include "transfer/ui/cut_list_offer.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

// The window is the QObject parent and deletes this object; state is held by reference and must
// outlive it.
MergeCommands::MergeCommands(AppState &state, Screen screen, QWidget *window)
    : QObject(window), state_(state), screen_(std::move(screen)), window_(window)
{
}

void MergeCommands::addFileItems(QMenu *mnuFile)
{
    mnuHo = mnuFile->addAction(QStringLiteral("zu인명"), this, &MergeCommands::mnuHo_Click);
    mnuHo->setObjectName(QStringLiteral("mnuHo"));
    mnuGet = mnuFile->addMenu(QStringLiteral("데이타결합"));
    mnuGet->setObjectName(QStringLiteral("mnuGet"));
    GetDb = mnuFile->addMenu(QStringLiteral("데이타 결합(Brevold)"));
    GetDb->setObjectName(QStringLiteral("GetDb"));
    const QList<transfer::MergeMenuEntry> entries = transfer::mergeMenuEntries();
    for (int i = 0; i < entries.size(); ++i) {
        // The action's lambda captures this copy, since the entry list is gone when the user
        // clicks.
        const transfer::MergeMenuEntry e = entries.at(i);
        QAction *a = (i == 0 ? mnuGet : GetDb)->addAction(e.text, this, [this, e] { GetData(e.code, e.caption); });
        a->setObjectName(e.name);
        versionItems << a;
        // Entry 0 goes under mnuGet and the others under GetDb, so the separator stands after
        // GetDb's first item: 1, separator, 2, 3.
        if (i == 1)
            GetDb->addSeparator()->setObjectName(QStringLiteral("mnuGetSep1"));
    }
}

void MergeCommands::GetData(int code, const QString &caption)
{
    // The reload after the merge shows the member again as stored.
    if (screen_.mayLeave && !screen_.mayLeave())
        return;
    const QString title = QStringLiteral("데이타결합(") + caption + QLatin1Char(')');
    const QString filter = QStringLiteral("(*.mdb)|*.mdb");
    const QString path = screen_.chooseFile
                             ? screen_.chooseFile(title, filter)
                             : QFileDialog::getOpenFileName(window_, title, QDir::homePath(),
                                                            QStringLiteral("(*.mdb *.MDB)"));
    if (path.isEmpty())
        return;
    // Stored before the checks, so it names the chosen file even when the merge is then refused or
    // dropped.
    state_.gsFilePath = path;
    const QString refusal = transfer::mergeSourceRefusal(path, data::memberFilePath(state_));
    if (!refusal.isEmpty()) {
        MsgBox(refusal, vbExclamation);
        return;
    }
    const QString answer = frmAddOk::ask(state_, QFileInfo(path).fileName(), state_.gsDbName, window_);
    if (answer.isEmpty())
        return;
    transfer::MergeOptions options;
    // An unset callback counts as the company address being selected.
    options.companyAddress = !screen_.companyAddress || screen_.companyAddress();
    // Declared outside the block below because options keeps a pointer to it while the merge runs.
    ReadingProgress reading(window_);
    options.readWatch = &reading;
    transfer::MergeOutcome outcome;
    {
        // The inner block ends both guards before the reload and the message boxes.
        WaitPointer wait;
        BusyGuard busy(state_);
        outcome = transfer::mergeAnswered(state_, path, code, answer, options);
    }
    // The reload comes before the messages, so the list behind them already shows the merged
    // members.
    if (outcome.ok && screen_.reload)
        screen_.reload();
    for (const QString &message : std::as_const(outcome.messages))
        MsgBox(message, outcome.ok ? vbInformation : vbExclamation);
    if (outcome.ok)
        transfer::offerCutList(state_, outcome.cut(), transfer::cutListText(outcome.cuts, false));
}

void MergeCommands::mnuHo_Click()
{
    // Checked before the unsaved-edits question, and needed because the import dereferences
    // gdbMember.
    if (!state_.gdbMember) {
        MsgBox(QStringLiteral("열려 있는 회원 파일이 없습니다."), vbExclamation);
        return;
    }
    if (screen_.mayLeave && !screen_.mayLeave())
        return;
    transfer::RosterOutcome outcome;
    {
        WaitPointer wait;
        BusyGuard busy(state_);
        outcome = transfer::importRoster(state_.gsAppPath, *state_.gdbMember);
    }
    if (outcome.ok && screen_.reload)
        screen_.reload();
    MsgBox(outcome.message, outcome.ok ? vbInformation : vbExclamation);
    if (outcome.ok)
        transfer::offerCutList(state_, outcome.cut(), transfer::cutListText(outcome.cuts, true));
}
