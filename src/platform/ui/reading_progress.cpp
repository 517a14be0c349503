#include "platform/ui/reading_progress.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressDialog>

namespace {
// A read shorter than this shows no window at all.
constexpr int kShowAfterMs = 600;
} // namespace

ReadingProgress::~ReadingProgress() { delete dialog_; }

void ReadingProgress::started(const QString &file, qint64)
{
    file_ = QFileInfo(file).fileName();
    if (!dialog_) {
        dialog_ = new QProgressDialog(parent_);
        dialog_->setWindowTitle(QStringLiteral("파일 읽기"));
        dialog_->setCancelButtonText(QStringLiteral("취소"));
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(kShowAfterMs);
        dialog_->setAutoReset(false);
        dialog_->setAutoClose(false);
    }
    dialog_->setRange(0, 0);   // no end is known beforehand: the bar only shows that the read goes on
    dialog_->setLabelText(QStringLiteral("%1 파일을 읽고 있습니다...").arg(file_));
    dialog_->setValue(0);
}

bool ReadingProgress::going(qint64 items)
{
    if (!dialog_)
        return true;
    if (items > 0)
        dialog_->setLabelText(QStringLiteral("%1 파일을 읽고 있습니다... (%2건)").arg(file_).arg(items));
    // The window's own timer shows it once the read has taken longer than a moment; events keep it painted and
    // let the cancel button be pressed.
    QCoreApplication::processEvents();
    return !dialog_->wasCanceled();
}

void ReadingProgress::finished()
{
    if (dialog_)
        dialog_->reset();
}
