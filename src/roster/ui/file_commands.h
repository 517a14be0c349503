#pragma once
// The main screen's whole-file commands, bound to its menus: 데이타 백업(복사본 만듬) and 블럭 저장 (F4) on 파  일,
// DDD업그레이드(세자리) on 찾  기. Each asks what its core command needs (a folder, a member file), runs it, and has
// the screen show what changed.
#include <QList>
#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QWidget;
struct AppState;

class FileCommands : public QObject {
    Q_OBJECT
public:
    // What the commands need of the screen.
    struct Screen {
        std::function<QList<qint64>()> listKeys;       // the members of the list, in list order
        std::function<QList<qint64>()> selectedKeys;   // the members selected in the grid, in selection order
        std::function<void()> reload;                  // the list read again and its first member shown
        std::function<void(qint64 key)> showMember;    // the list moved to that member
        // Asked before a command that writes members and then reloads the list: false (the user chose 취소 with
        // unsaved edits) leaves the command unrun. Unset: nothing is asked.
        std::function<bool()> mayLeave;
    };
    FileCommands(AppState &state, Screen screen, QWidget *window);

    // 데이타 백업(복사본 만듬), then 블럭 저장 (F4).
    void addFileItems(QMenu *mnuFile);
    // DDD업그레이드(세자리).
    void addFindItem(QMenu *mnuFind);

    QAction *mnuBackup = nullptr;
    QAction *mnuBlockSave = nullptr;
    QAction *mnuTelChange = nullptr;

    void mnuBackup_Click();
    void mnuBlockSave_Click();
    void mnuTelChange_Click();

private:
    AppState &state_;
    Screen screen_;
    QWidget *window_;
    QString lastBackupFolder_;   // the backup's chooser opens there next time
};
