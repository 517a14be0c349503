#pragma once
// The window a long read of an outside file shows: what is being read, how much so far, and a cancel button
// that ends the reader. It appears only when the read takes longer than a moment.
#include "platform/reader_control.h"

#include <QPointer>
#include <QWidget>

class QProgressDialog;

class ReadingProgress : public reader::Watch {
public:
    explicit ReadingProgress(QWidget *parent) : parent_(parent) {}
    ~ReadingProgress() override;

    void started(const QString &file, qint64 pid) override;
    bool going(qint64 items) override;
    void finished() override;

    // A control that reports to this window, with the usual limits.
    reader::Control control() { return reader::Control{this, {}}; }

private:
    QPointer<QWidget> parent_;
    QProgressDialog *dialog_ = nullptr;
    QString file_;
};
