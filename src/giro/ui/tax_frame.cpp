/*
 * Runs the tax-invoice frame: one button opens and closes it, the other writes the sheets. Opening
 * sets the issue date and the caption from the working year and the output month; writing gathers
 * those values again at the click, adds the selected members, and hands the request to
 * writeTaxSheets. The outcome decides between a message and the offer to open the output folder.
 */
#include "giro/ui/tax_frame.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "giro/giro_options.h"
#include "giro/tax_invoices.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QUrl>

namespace giro {

TaxFrame::TaxFrame(AppState &state, const Widgets &widgets, Context context, QObject *parent)
    : QObject(parent), state_(state), w_(widgets), context_(std::move(context))
{
    // The frame's own visibility is the open/closed state that xCmdTax_Click tests, so it starts
    // hidden and the first click opens it.
    w_.xFrameTax->hide();
    connect(w_.xCmdTax, &QPushButton::clicked, this, &TaxFrame::xCmdTax_Click);
    connect(w_.xCmdTaxBal, &QPushButton::clicked, this, &TaxFrame::xCmdTaxBal_Click);
    connect(w_.cboMonth, &QComboBox::currentIndexChanged, this, [this] { showCaption(); });
}

void TaxFrame::showCaption()
{
    // A combo box with nothing chosen has index -1, which qMax turns into month 0; the same rule
    // serves the date and the request, so all three agree.
    w_.xCmdTaxBal->setText(taxButtonCaption(context_.workYear(), qMax(0, w_.cboMonth->currentIndex())));
}

void TaxFrame::xCmdTax_Click()
{
    if (w_.xFrameTax->isVisible()) {
        w_.xFrameTax->hide();
        return;
    }
    const int month = qMax(0, w_.cboMonth->currentIndex());
    // Each opening sets the date anew and replaces one typed earlier; a month changed while the
    // frame is open renews only the caption.
    w_.xDtTax->setDate(taxInvoiceDate(context_.workYear(), month));
    showCaption();
    w_.xFrameTax->show();
}

void TaxFrame::xCmdTaxBal_Click()
{
    if (!state_.gdbMember)
        return;
    TaxRequest request;
    request.appPath = state_.gsAppPath;
    request.members = context_.selectedMembers();
    request.year = context_.workYear();
    request.month = qMax(0, w_.cboMonth->currentIndex());
    request.issued = w_.xDtTax->date();
    request.item = state_.rules.match(QStringLiteral("giro.invoiceItem"));
    // No signal here reports a changed working year, so the caption is brought in line with the
    // year just put in the request.
    showCaption();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TaxOutcome outcome = writeTaxSheets(*state_.gdbMember, request, context_.office);
    // The wait cursor goes before either message box opens, so the user answers with the normal
    // one.
    QApplication::restoreOverrideCursor();
    if (!outcome.written) {
        MsgBox(outcome.message, vbOKOnly);
        return;
    }
    // A sheet written without the form's look says so in the same question.
    const QString question = QStringLiteral("엑셀자료가 생성 되었습니다.파일을 확인하시겠습니까?");
    if (MsgBox(outcome.note.isEmpty() ? question : outcome.note + QStringLiteral("\r\n\r\n") + question, vbYesNo,
               QStringLiteral("세금계산서 확인")) == vbYes)
        context_.openFolder(QUrl::fromLocalFile(QDir(state_.gsAppPath).filePath(kTaxFolder)));
}

} // namespace giro
