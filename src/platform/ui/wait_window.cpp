#include "platform/ui/wait_window.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {
// A wait shorter than this shows no window at all.
constexpr int kShowAfterMs = 600;
} // namespace

WaitWindow::~WaitWindow() { delete dialog_; }

void WaitWindow::start(const QString &text)
{
    if (!dialog_) {
        dialog_ = new QProgressDialog(parent_);
        dialog_->setWindowTitle(title_);
        dialog_->setCancelButtonText(QStringLiteral("취소"));
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(kShowAfterMs);
        dialog_->setAutoReset(false);
        dialog_->setAutoClose(false);
    }
    dialog_->setRange(0, 0);   // no end is known beforehand: the bar only shows that the step goes on
    dialog_->setLabelText(text);
    dialog_->setValue(0);
}

void WaitWindow::setText(const QString &text)
{
    if (dialog_)
        dialog_->setLabelText(text);
}

bool WaitWindow::going()
{
    if (!dialog_)
        return true;
    // The window's own timer shows it once the step has taken longer than a moment. Until then it is not there to
    // shut the other windows out, so no input is let through; once shown, its modality leaves only 취소 to press.
    QCoreApplication::processEvents(dialog_->isVisible() ? QEventLoop::AllEvents
                                                         : QEventLoop::ExcludeUserInputEvents);
    return !dialog_->wasCanceled();
}

void WaitWindow::finish()
{
    if (dialog_)
        dialog_->reset();
}
