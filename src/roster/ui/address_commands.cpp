/*
 * Adds batch commands to the main screen's menus and runs them on the listed or selected members.
 * Most handlers go through runBatch, which takes the list's keys, asks whether the screen may be
 * left, runs the command and refreshes the list; mnuNull_Click follows the same steps itself. The
 * two summary commands go through runBulkMail, which fills the print table before the workbook is
 * made. In all of them the busy window closes before the result message opens.
 */
#include "roster/ui/address_commands.h"

#include "addresses/address_fitting.h"
#include "addresses/birthdays.h"
#include "addresses/record_tools.h"
#include "common/app_state.h"
#include "common/msgbox.h"
#include "data/batch_commands.h"
#include "data/print_table.h"
#include "shell/ui/msg_form.h"
#include "shell/working_date.h"

#include <QAction>
#include <QDateTime>
#include <QMenu>
#include <memory>

namespace {
const QString kBusyNull = QStringLiteral("Null 데이타 제거중...");
const QString kBusySheet = QStringLiteral("엑셀 시트 생성중....");
}

// The window is also the QObject parent, so Qt deletes this object with it. The state is held by
// reference and must outlive the commands.
AddressCommands::AddressCommands(AppState &state, Screen screen, QWidget *window)
    : QObject(window), state_(state), screen_(std::move(screen)), window_(window)
{
}

void AddressCommands::addSummaryMenu(QMenu *mnuFile)
{
    mnuJipK = mnuFile->addMenu(QStringLiteral("집계"));
    mnuJipK->setObjectName(QStringLiteral("mnuJipK"));
    mnuJipK0 = mnuJipK->addAction(QStringLiteral("배달국 번호별 집계"), this, &AddressCommands::mnuJipK0_Click);
    mnuJipK0->setObjectName(QStringLiteral("mnuJipK0"));
    // Qt reads a single "&" as a shortcut marker; the doubled one shows as a plain "&".
    mnuJipK01 = mnuJipK->addAction(QStringLiteral("주소&&집배코드"), this, &AddressCommands::mnuJipK01_Click);
    mnuJipK01->setObjectName(QStringLiteral("mnuJipK01"));
}

void AddressCommands::addFileItems(QMenu *mnuFile)
{
    mnuFile->addSeparator();
    mnuNull = mnuFile->addAction(QStringLiteral("Null 데이타 제거"), this, &AddressCommands::mnuNull_Click);
    mnuNull->setObjectName(QStringLiteral("mnuNull"));
    mnuJul = mnuFile->addAction(QStringLiteral("주소줄 자동조정(한글20자기준)"), this, &AddressCommands::mnuJul_Click);
    mnuJul->setObjectName(QStringLiteral("mnuJul"));
}

void AddressCommands::addPrintCheckMenu(QMenu *mnuPrn, QAction *mnuSelectAllPrint)
{
    mnuManCheck = mnuPrn->addMenu(QStringLiteral("인쇄할 사람 체크"));
    mnuManCheck->setObjectName(QStringLiteral("mnuManCheck"));
    // The action is the caller's and is only shown here; adding an existing action to a menu does
    // not pass ownership to the menu.
    mnuManCheck->addAction(mnuSelectAllPrint);
    mnuReturn = mnuManCheck->addAction(QStringLiteral("모두 인쇄함으로 변경"), this, &AddressCommands::mnuReturn_Click);
    mnuReturn->setObjectName(QStringLiteral("mnuReturn"));
    mnuAllCheck =
        mnuManCheck->addAction(QStringLiteral("모두 인쇄안함으로 변경"), this, &AddressCommands::mnuAllCheck_Click);
    mnuAllCheck->setObjectName(QStringLiteral("mnuAllCheck"));
}

void AddressCommands::addSpaceItem(QMenu *mnuPrn)
{
    mnuSpace = mnuPrn->addAction(QStringLiteral("모든 필드의 좌우스페이스 지우기"), this,
                                 &AddressCommands::mnuSpace_Click);
    mnuSpace->setObjectName(QStringLiteral("mnuSpace"));
}

void AddressCommands::addWriteItems(QMenu *mnuWrite)
{
    mnuSang = mnuWrite->addAction(QStringLiteral("금년생일 자동등록"), this, &AddressCommands::mnuSang_Click);
    mnuSang->setObjectName(QStringLiteral("mnuSang"));
    mnuNewJuso = mnuWrite->addAction(QStringLiteral("주소 자동입력(우편번호만 있을때)"), this,
                                     &AddressCommands::mnuNewJuso_Click);
    mnuNewJuso->setObjectName(QStringLiteral("mnuNewJuso"));
}

// The command receives the keys in list order and is called at most once, before this method
// returns, so the handlers' lambdas may capture this. An empty list ends the run before the user
// is asked anything.
void AddressCommands::runBatch(const QString &busyText, After after,
                               const std::function<addresses::BatchOutcome(const QList<qint64> &)> &command)
{
    const QList<qint64> keys = screen_.listKeys();
    if (keys.isEmpty())
        return;
    // The reload after the run shows the member again as stored.
    if (screen_.mayLeave && !screen_.mayLeave())
        return;
    addresses::BatchOutcome outcome;
    {
        // Stays null when there is no busy text. The enclosing block destroys the window before
        // the message box, and it remains up during the refresh as well.
        std::unique_ptr<frmMsg> busy;
        if (!busyText.isEmpty()) {
            busy = std::make_unique<frmMsg>(window_);
            busy->DisplayWithDoEvents(busyText);
        }
        outcome = command(keys);
        // A refused or failed run changed nothing: the list stays as it stands.
        if (outcome.ok && !outcome.refused) {
            if (after == After::Reload)
                screen_.reload();
            else
                screen_.showFirst();
        }
    }
    // The icon depends on ok alone, so a refusal that reports ok appears without the exclamation
    // mark. An empty message means no box at all.
    if (!outcome.message.isEmpty())
        MsgBox(outcome.message, outcome.ok ? vbOKOnly : vbExclamation, state_.gsTitle);
}

// Repeats runBatch's order of steps for a different result type: success here is the outcome Done
// instead of an ok flag, and the message has the information icon whatever the outcome.
void AddressCommands::mnuNull_Click()
{
    const QList<qint64> keys = screen_.listKeys();
    if (keys.isEmpty())
        return;
    // An unset callback must be skipped, because calling an empty std::function throws.
    if (screen_.mayLeave && !screen_.mayLeave())
        return;
    data::NullCleanResult result;
    {
        frmMsg busy(window_);
        busy.DisplayWithDoEvents(kBusyNull);
        result = data::mnuNull(state_, keys);
        // A failed run changed nothing, so the list stays as it stands.
        if (result.outcome == data::CommandOutcome::Done)
            screen_.reload();
    }
    // The busy window is gone before the outcome is told.
    if (!result.message.isEmpty())
        MsgBox(result.message, vbInformation, state_.gsTitle);
}

// The empty text makes runBatch work without a busy window.
void AddressCommands::mnuJul_Click()
{
    runBatch(QString(), After::Reload, [this](const QList<qint64> &keys) { return addresses::mnuJul(state_, keys); });
}

// The order matters: the question about unsaved edits comes first, then the print table is filled
// from the selection, and only then does the command run. Unlike runBatch it works from the
// members selected in the grid, not from the whole list, and has no check of its own for an empty
// selection; BuildPrintSelection reports that.
void AddressCommands::runBulkMail(const std::function<addresses::BulkMailOutcome()> &command)
{
    if (screen_.mayLeave && !screen_.mayLeave())
        return;
    addresses::BulkMailOutcome outcome;
    {
        frmMsg busy(window_);
        busy.DisplayWithDoEvents(kBusySheet);
        data::PrintSelection selection;
        selection.sort = state_.sSort;
        selection.selected = screen_.selectedKeys();
        selection.selectAllPrint = screen_.selectAllPrint();
        // An empty or failed selection has told the user already.
        const data::PrintSelectionResult printed = data::BuildPrintSelection(state_, selection);
        // Leaving here also closes the busy window, and the command does not run, so no workbook
        // is made from a print table without rows.
        if (!printed.ok || printed.rows == 0)
            return;
        outcome = command();
        // Every kind of outcome except Failed reloads the list, even one that comes with a
        // message.
        if (outcome.kind != addresses::BulkMailOutcome::Kind::Failed)
            screen_.reload();
    }
    if (!outcome.message.isEmpty())
        MsgBox(outcome.message,
               outcome.kind == addresses::BulkMailOutcome::Kind::Failed ? vbExclamation : vbOKOnly, state_.gsTitle);
}

void AddressCommands::mnuJipK0_Click()
{
    // The lambda runs inside runBulkMail after the print table is filled, so the time passed on is
    // that moment and not the moment of the click.
    runBulkMail([this] { return addresses::officeSummary(state_, QDateTime::currentDateTime(), screen_.openUrl); });
}

void AddressCommands::mnuJipK01_Click()
{
    runBulkMail([this] { return addresses::addressList(state_, QDateTime::currentDateTime(), screen_.openUrl); });
}

void AddressCommands::mnuSang_Click()
{
    // Read once before the batch and captured by value, so all members of the run get the same
    // year, taken from the program's working date and not directly from the system clock.
    const int year = WorkingDate(state_).year();
    runBatch(kBusyNull, After::Reload,
             [this, year](const QList<qint64> &keys) { return addresses::mnuSang(state_, keys, year); });
}

void AddressCommands::mnuNewJuso_Click()
{
    runBatch(addresses::kBusyNewJuso, After::Reload,
             [this](const QList<qint64> &keys) { return addresses::mnuNewJuso(state_, keys); });
}

void AddressCommands::mnuSpace_Click()
{
    runBatch(addresses::kBusySpace, After::Reload,
             [this](const QList<qint64> &keys) { return addresses::mnuSpace(state_, keys); });
}

void AddressCommands::mnuReturn_Click() { setPrintFlags(false); }

void AddressCommands::mnuAllCheck_Click() { setPrintFlags(true); }

// Both print flag items end here and differ only in `excluded`. Afterwards the first member is
// shown instead of the list being reloaded.
void AddressCommands::setPrintFlags(bool excluded)
{
    // Read once so that the busy text and the command act on the same answer. While a new member
    // is being entered the text is empty, which suppresses the busy window.
    const bool entering = screen_.entering();
    // A refusal comes without the busy window.
    runBatch(entering ? QString() : addresses::kBusyPrintFlag, After::ShowFirst,
             [this, excluded, entering](const QList<qint64> &keys) {
                 return addresses::setPrintFlag(state_, keys, excluded, entering);
             });
}
