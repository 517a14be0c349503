#pragma once
// The folder copy with its progress window (no file names, a cancel button), kept alive while it copies.
#include <QString>

class QWidget;

// Copies the folder `source` with everything in it into `destination` (see copyFolderInto); throws AppError on
// failure or when the user cancels.
int VBCopyFolder(const QString &source, const QString &destination, QWidget *parent = nullptr);
