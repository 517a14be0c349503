#include "roster/ui/file_commands.h"

#include "common/app_state.h"
#include "common/ui/folder_chooser.h"
#include "data/batch_commands.h"
#include "shell/ui/msg_form.h"

#include <QAction>
#include <QFileDialog>
#include <QKeySequence>
#include <QMenu>

namespace {
const QString kBusyTelChange = QStringLiteral("DDD 번호 변환 중....");
}

FileCommands::FileCommands(AppState &state, Screen screen, QWidget *window)
    : QObject(window), state_(state), screen_(std::move(screen)), window_(window)
{
}

void FileCommands::addFileItems(QMenu *mnuFile)
{
    mnuBackup = mnuFile->addAction(QStringLiteral("데이타 백업(복사본 만듬)"), this, &FileCommands::mnuBackup_Click);
    mnuBackup->setObjectName(QStringLiteral("mnuBackup"));
    mnuBlockSave = mnuFile->addAction(QStringLiteral("블럭 저장"), QKeySequence(Qt::Key_F4), this,
                                      &FileCommands::mnuBlockSave_Click);
    mnuBlockSave->setObjectName(QStringLiteral("mnuBlockSave"));
}

void FileCommands::addFindItem(QMenu *mnuFind)
{
    mnuTelChange = mnuFind->addAction(QStringLiteral("DDD업그레이드(세자리)"), this, &FileCommands::mnuTelChange_Click);
    mnuTelChange->setObjectName(QStringLiteral("mnuTelChange"));
}

void FileCommands::mnuBackup_Click()
{
    // The command tells its outcome itself; a cancelled chooser does nothing.
    const QString chosen =
        BrowseForFolder(window_, QStringLiteral("파일을 저장할 위치를 선택하세요"), lastBackupFolder_);
    if (!chosen.isEmpty())
        lastBackupFolder_ = chosen;
    data::mnuBackup(state_, chosen);
}

void FileCommands::mnuBlockSave_Click()
{
    // An open dialog that also takes a name not yet there: a new member file is made under it.
    QFileDialog dialog(window_, QStringLiteral("블럭 저장"), state_.gsAppPath + QStringLiteral("데이타"),
                       QStringLiteral("(*.mdb)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QList<qint64> selected = screen_.selectedKeys();
    const data::BlockSaveResult r = data::mnuBlockSave(state_, dialog.selectedFiles().constFirst(), selected);
    if (r.outcome == data::CommandOutcome::Done && !selected.isEmpty())
        screen_.showMember(selected.constFirst());
}

void FileCommands::mnuTelChange_Click()
{
    if (screen_.mayLeave && !screen_.mayLeave())
        return;
    data::AreaCodeResult r;
    {
        // Closed before the outcome is told, so it never stands over the message.
        frmMsg busy(window_);
        busy.DisplayWithDoEvents(kBusyTelChange);
        r = data::changeAreaCodes(state_, screen_.listKeys(),
                                  [&busy](int, int) { busy.DisplayWithDoEvents(kBusyTelChange); });
    }
    // A failed run changed nothing: the list stays as it stands.
    if (r.outcome == data::CommandOutcome::Done)
        screen_.reload();
    data::tellAreaCodes(state_, r);
}
