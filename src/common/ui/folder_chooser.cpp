/*
 * Asks for an existing folder through Qt's file dialog and answers its path in one normal form.
 * BrowseForFolder does the work, logging a std::exception and answering ""; BrowseForFolderRet
 * wraps it without an owner. Cancel and failure both answer "", so a caller can't tell them apart
 * by the result.
 */
#include "common/ui/folder_chooser.h"

#include "platform/error_log.h"
#include "common/msgbox.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {
const QString kSource = QStringLiteral("folder_chooser.cpp");
}

QString ChosenFolderPath(const QString &path)
{
    QString p = path;
    // NULs go first, so a path made only of them counts as empty below.
    p.remove(QChar(0));
    if (p.isEmpty())
        return p;
    return QDir::cleanPath(p);   // drops a trailing "/" but keeps the root's
}

QString BrowseForFolder(QWidget *owner, const QString &prompt, const QString &start)
{
    try {
        // isDir is false for a missing path and for a plain file alike, so both fall back to the
        // home folder.
        const bool startThere = !start.isEmpty() && QFileInfo(start).isDir();
        QFileDialog dialog(owner, prompt, startThere ? start : QDir::homePath());
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return ChosenFolderPath(dialog.selectedFiles().constFirst());
    } catch (const std::exception &e) {
        LogError(kSource, QStringLiteral("BrowseForFolder"), toAppError(e));
        return QString();
    }
}

QString BrowseForFolderRet(const QString &prompt)
{
    try {
        return BrowseForFolder(nullptr, prompt);
    } catch (const std::exception &e) {
        // BrowseForFolder answers "" on its own failures; anything else is shown and the answer is "".
        const AppError err = toAppError(e);
        LogError(kSource, QStringLiteral("BrowseForFolderRet"), err);
        MsgBox(QString::number(err.number) + QLatin1Char('\t') + err.source + QLatin1Char(' ') + err.description);
        return QString();
    }
}
