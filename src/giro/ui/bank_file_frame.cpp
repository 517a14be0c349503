/*
 * Takes the electronic-payment export from the button press to the written file. The press either
 * reveals the frame or starts run, which reads the inputs once and hands that same copy to the
 * plan, the warning and the save, so the file is written from the values that were checked. A
 * cancel, a refusal, a declined warning or an empty path each end the run before saveBankFile is
 * reached.
 */
#include "giro/ui/bank_file_frame.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "platform/app_error.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressDialog>

namespace giro {

// Takes the parts two by two: "A|*.a|B|*.b" becomes "A (*.a);;B (*.b)". A last description without
// a pattern is dropped, and an empty text gives an empty filter.
QString qtFileFilter(const QString &classic)
{
    const QStringList parts = classic.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + u')';
    return filters.join(QStringLiteral(";;"));
}

BankFileFrame::BankFileFrame(AppState &state, BankFileControls controls, std::function<BankFileInputs()> inputs,
                             std::function<QList<qint64>()> selectedKeys, QWidget *window)
    : QObject(window), state_(state), controls_(std::move(controls)), inputs_(std::move(inputs)),
      selectedKeys_(std::move(selectedKeys)), window_(window)
{
    // Folder and name are joined as they are, so the folder has to bring its own closing slash.
    chooseFile = [this](const SaveDialogRequest &r) {
        return QFileDialog::getSaveFileName(window_, r.title, r.folder + r.defaultName, qtFileFilter(r.filter));
    };
    if (controls_.xCmdCd)
        connect(controls_.xCmdCd, &QAbstractButton::clicked, this, &BankFileFrame::xCmdCd_Click);
}

BankFileInputs BankFileFrame::currentInputs() const
{
    // Later steps overwrite earlier ones: the window's values, then the frame's own boxes, then
    // the rules, which therefore see the final company and date.
    BankFileInputs in = inputs_ ? inputs_() : BankFileInputs{};
    if (controls_.xTxtCompany)
        in.company = controls_.xTxtCompany->text();
    if (controls_.xDtBalH)
        in.issueDate = controls_.xDtBalH->date();
    applyBankFileRules(in, state_.rules, state_.gsLoginId, state_.gsDbName);
    return in;
}

void BankFileFrame::xCmdCd_Click()
{
    RunEvent(QStringLiteral("Ravo.frm"), QStringLiteral("xCmdCd_Click"), state_.gsTitle, [this] {
        // isHidden tells whether the frame itself was hidden, whatever the state of its parents.
        // Without a frame the first press runs at once.
        if (controls_.xFrameCd && controls_.xFrameCd->isHidden()) {
            controls_.xFrameCd->setVisible(true);
            return;
        }
        run();
    });
}

void BankFileFrame::refuse(const BankRefusal &refusal)
{
    MsgBox(refusal.message, vbOKOnly, state_.gsTitle);
    // The company box is not in the focus map. A focus with no entry there yields null, and then
    // only the message is shown.
    QWidget *box = refusal.focus == BankFocus::Company ? controls_.xTxtCompany : controls_.focus.value(refusal.focus);
    if (box)
        box->setFocus();
}

BankPlan BankFileFrame::plan(const BankFileInputs &in, const QList<qint64> &keys)
{
    if (!state_.gdbMember)
        throw AppError(AppError::DatabaseError, QStringLiteral("열려 있는 회원 화일이 없습니다."));
    // With the default of 2000, a selection of 1999 gets the wait pointer and one of 2000 the
    // progress window.
    if (keys.size() < progressFrom) {
        const WaitPointer pointer;
        return planBankFile(*state_.gdbMember, keys, in);
    }
    QProgressDialog progress(QStringLiteral("전자납부 대상자를 찾고 있습니다..."), QStringLiteral("취소"), 0,
                             int(keys.size()), window_);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    // The callback's false asks the planner to stop; run then leaves without a message when the
    // plan is marked cancelled.
    return planBankFile(*state_.gdbMember, keys, in, [&](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
        return !progress.wasCanceled();
    });
}

void BankFileFrame::run()
{
    const BankFileInputs in = currentInputs();
    const BankPlan found = plan(in, selectedKeys_ ? selectedKeys_() : QList<qint64>{});
    if (found.cancelled)
        return;
    if (found.refusal) {
        refuse(*found.refusal);
        return;
    }
    // Records the bank cannot tell apart are written only when the user says so; No is the default.
    if (const std::optional<QString> warning = bankFileWarning(in, found.members))
        if (MsgBox(*warning, vbYesNo | vbExclamation | vbDefaultButton2, state_.gsTitle) != vbYes)
            return;
    const SaveDialogRequest request = bankSaveRequest(state_.gsAppPath, in.issueDate);
    QDir().mkpath(request.folder);
    const QString path = chooseFile(request);
    if (path.isEmpty())
        return;
    // Kept before the save, so the path stays set even when writing fails.
    state_.gsFilePath = path;
    BankWriteOutcome outcome;
    {
        const WaitPointer pointer;
        outcome = saveBankFile(path, in, found.members);
    }
    if (outcome.kind != BankWriteOutcome::Kind::Quiet)
        MsgBox(outcome.message, outcome.kind == BankWriteOutcome::Kind::Failed ? vbExclamation : vbOKOnly,
               state_.gsTitle);
}

} // namespace giro
