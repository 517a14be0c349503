/*
 * Passes a read's start, progress and end on to the wait window, naming the file without its
 * folder.
 */
#include "platform/ui/reading_progress.h"

#include <QFileInfo>

void ReadingProgress::started(const QString &file, qint64)
{
    file_ = QFileInfo(file).fileName();
    window_.start(QStringLiteral("%1 파일을 읽고 있습니다...").arg(file_));
}

bool ReadingProgress::going(qint64 items)
{
    // Until an item is counted, the text set by started stays.
    if (items > 0)
        window_.setText(QStringLiteral("%1 파일을 읽고 있습니다... (%2건)").arg(file_).arg(items));
    return window_.going();
}

void ReadingProgress::finished() { window_.finish(); }
