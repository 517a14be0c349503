#pragma once
// The main screen's member-file merges and the fixed-layout roster import, bound to its File menu: "zu인명", then
// the submenus "데이타결합" and "데이타 결합(Brevold)". Each command asks what the merge needs (the source file, the
// target-file question), runs its core run with the hourglass, reloads the main list and shows the outcome.
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QWidget;
struct AppState;

class MergeCommands : public QObject {
    Q_OBJECT
public:
    // What the commands need of the screen.
    struct Screen {
        std::function<void()> reload;           // the main list read again (RefreshJuso) and its first member shown
        std::function<bool()> companyAddress;   // the delivery option "회사" (OptWhere(0)) is selected
        // The file dialog (title, filter); an empty path is a closed dialog. Without one, a file dialog is shown.
        std::function<QString(const QString &title, const QString &filter)> chooseFile;
        // Asked before a command that writes members and then reloads the list: false (the user chose 취소 with
        // unsaved edits) leaves the command unrun. Unset: nothing is asked.
        std::function<bool()> mayLeave;
    };
    MergeCommands(AppState &state, Screen screen, QWidget *window);

    // "zu인명", the submenu "데이타결합" with "같은버젼", and "데이타 결합(Brevold)" with the older versions.
    void addFileItems(QMenu *mnuFile);

    QAction *mnuHo = nullptr;
    QMenu *mnuGet = nullptr;
    QMenu *GetDb = nullptr;
    QList<QAction *> versionItems;   // 같은버젼, then the entries of GetDb in their order

    // The merge of a version (its code and the caption the dialog's title names).
    void GetData(int code, const QString &caption);
    void mnuHo_Click();

private:
    AppState &state_;
    Screen screen_;
    QWidget *window_;
};
