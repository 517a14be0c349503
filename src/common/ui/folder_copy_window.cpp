/*
 * Runs copyFolderInto under a progress dialog, whose callback moves the bar and answers false once
 * cancel was pressed.
 */
#include "common/ui/folder_copy_window.h"

#include "common/folder_copy.h"

#include <QApplication>
#include <QProgressDialog>

int VBCopyFolder(const QString &source, const QString &destination, QWidget *parent)
{
    QProgressDialog dialog(QStringLiteral("복사하는 중입니다..."), QStringLiteral("취소"), 0, 1, parent);
    dialog.setWindowTitle(QStringLiteral("복사"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(300);
    return copyFolderInto(source, destination, [&](int done, int total, const QString &) {
        // The maximum stays at least 1, since a 0 to 0 range would show a busy bar.
        dialog.setMaximum(qMax(total, 1));
        dialog.setValue(done);
        QApplication::processEvents();
        return !dialog.wasCanceled();
    });
}
