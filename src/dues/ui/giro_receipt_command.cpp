/*
 * Runs the receipt import from the main screen: it picks a file, imports it, reports the outcome,
 * shows the result text and refreshes the list. xCmdGetNap_Click asks for the path and hands it to
 * takePath, which can also be called directly.
 */
#include "dues/ui/giro_receipt_command.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/text_viewer.h"
#include "common/ui/window_helpers.h"
#include "dues/giro_receipt_import.h"
#include "shell/ui/msg_form.h"

#include <QFileDialog>
#include <QFileInfo>

namespace dues {

// The window is the QObject parent, so this object is deleted with it.
GiroReceiptCommand::GiroReceiptCommand(AppState &state, QWidget *window)
    : QObject(window), state_(state), window_(window)
{
    chooseFile = [this](const QString &startFolder) {
        return QFileDialog::getOpenFileName(window_, QStringLiteral("화일 열기"), startFolder,
                                            QStringLiteral("(GR15*) (gr15* GR15* Gr15* gR15*)"));
    };
}

void GiroReceiptCommand::xCmdGetNap_Click()
{
    RunEvent(QStringLiteral("Top"), QStringLiteral("xCmdGetNap_Click"), state_.gsTitle, [this] {
        takePath(chooseFile(receiptStartFolder(state_.gsAppPath)));
    });
}

void GiroReceiptCommand::takePath(const QString &path)
{
    if (path.isEmpty())
        return;
    ReceiptRun run;
    {
        // The block ends before a message is shown, so the wait pointer and the progress window
        // are gone by then.
        const WaitPointer pointer;
        frmMsg busy(window_);
        busy.DisplayWithDoEvents(QStringLiteral("입금처리중..."));
        run = runGiroReceiptImport(state_, path);
    }
    if (run.refused) {
        MsgBox(run.message, vbExclamation, state_.gsTitle);
        return;
    }
    QString message = run.message;
    if (!run.writeFailure.isEmpty())
        message += QStringLiteral("\n\n결과 화일을 쓰지 못했습니다: ") + run.resultPath + QStringLiteral("\n")
                   + run.writeFailure;
    MsgBox(message, run.writeFailure.isEmpty() ? vbInformation : vbExclamation, state_.gsTitle);
    // Keeps one result window at a time; viewer_ turns null by itself once that window is
    // destroyed.
    if (viewer_)
        viewer_->close();
    viewer_ = TextViewer::showText(QFileInfo(run.resultPath).fileName(), run.resultText, window_);
    if (refreshList)
        refreshList();
}

} // namespace dues
