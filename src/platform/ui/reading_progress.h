#pragma once
// The window a long read of an outside file shows: what is being read, how much so far, and a cancel button
// that ends the reader. It appears only when the read takes longer than a moment.
#include "platform/reader_control.h"
#include "platform/ui/wait_window.h"

class ReadingProgress : public reader::Watch {
public:
    explicit ReadingProgress(QWidget *parent) : window_(parent, QStringLiteral("파일 읽기")) {}

    void started(const QString &file, qint64 pid) override;
    bool going(qint64 items) override;
    void finished() override;

    // A control that reports to this window, with the usual limits.
    reader::Control control() { return reader::Control{this, {}}; }

private:
    WaitWindow window_;
    QString file_;
};
