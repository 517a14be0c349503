/*
 * Binds the bill controls to their window and carries one bill run from press to message. The
 * constructor decides once whether the account has bills, and that flag gates both save and
 * xCmdMa_Click. A press stores the issuer boxes, collects a request from the window, runs it and
 * turns the kind of outcome into a message and a focus.
 */
#include "giro/ui/bill_frame.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "giro/bills.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace giro {

BillFrame::BillFrame(AppState &state, const Widgets &widgets, Context context, QObject *parent)
    : QObject(parent), state_(state), w_(widgets), context_(std::move(context)), file_(issuerFile(state.gsAppPath))
{
    available_ = billAccount(state_.rules, state_.gsLoginId);
    w_.xCmdMa->setVisible(available_);
    w_.xChkChungKu->setVisible(available_);
    w_.issuerFrame->setVisible(available_);
    // Without bills the boxes stay unfilled and the button unconnected.
    if (!available_)
        return;
    w_.xCmdMa->setText(QStringLiteral("청구서 인쇄"));
    w_.xChkChungKu->setText(QStringLiteral("바로인쇄"));
    const Issuer is = readIssuer(file_);
    w_.issuerName->setText(is.name);
    w_.issuerTel->setText(is.tel);
    w_.issuerFax->setText(is.fax);
    w_.issuerBank->setText(is.bank);
    w_.issuerAccount->setText(is.account);
    w_.issuerHolder->setText(is.holder);
    connect(w_.xCmdMa, &QPushButton::clicked, this, &BillFrame::xCmdMa_Click);
}

Issuer BillFrame::issuer() const
{
    // Filled by position, so the order here must follow the fields of Issuer.
    return {w_.issuerName->text(), w_.issuerTel->text(),     w_.issuerFax->text(),
            w_.issuerBank->text(), w_.issuerAccount->text(), w_.issuerHolder->text()};
}

void BillFrame::save()
{
    // The boxes were never loaded for such an account; writing them would put blanks over the
    // stored settings.
    if (!available_)
        return;
    setIssuer(file_, issuer());
    file_.save();
}

void BillFrame::xCmdMa_Click()
{
    if (!available_ || !state_.gdbMember)
        return;
    // A failed save is told but does not stop the run, because the request takes the issuer from
    // the boxes and not from the file.
    try {
        save();
    } catch (const AppError &e) {
        MsgBox(e.description, vbOKOnly);
    }
    BillRequest request;
    request.appPath = state_.gsAppPath;
    request.members = context_.selectedMembers();
    request.year = context_.workYear();
    // A combo box with nothing chosen has index -1, which becomes 0, the first month.
    request.month = qMax(0, w_.cboMonth->currentIndex());
    request.arrearsItem = context_.arrearsItem && context_.arrearsItem();
    request.printDirect = w_.xChkChungKu->isChecked();
    request.issuer = issuer();
    request.now = context_.now();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    BillOutcome outcome;
    // An AppError becomes a Failed outcome, so the pointer is restored before any message and the
    // error is told by the same switch.
    try {
        outcome = runBills(*state_.gdbMember, request, context_.office, context_.open);
    } catch (const AppError &e) {
        outcome.kind = BillOutcome::Failed;
        outcome.message = e.description;
    }
    QApplication::restoreOverrideCursor();
    switch (outcome.kind) {
    case BillOutcome::Refused:
        MsgBox(outcome.message, vbOKOnly);
        // A blank issuer name gets the focus first; otherwise the account box does.
        w_.issuerName->text().trimmed().isEmpty() ? w_.issuerName->setFocus() : w_.issuerAccount->setFocus();
        break;
    case BillOutcome::NobodyDue:
        MsgBox(outcome.message, vbOKOnly);
        w_.cboMonth->setFocus();
        break;
    case BillOutcome::Failed:
        MsgBox(outcome.message, vbInformation);
        break;
    case BillOutcome::Opened:
    case BillOutcome::Printed:
        if (!outcome.message.isEmpty())
            MsgBox(outcome.message, vbOKOnly);
        break;
    }
}

} // namespace giro
