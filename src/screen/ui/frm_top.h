#pragma once
// frmTop, the main member screen. It composes the member panel, the list, the record display and the menus, and
// binds every area's commands to them through its parts (screen/ui/top_parts.h). Its load opens the member file
// and everything the rest of the program works with, its first activation finishes the start-up, and its close
// saves its settings and ends the program. What these do is screen::TopScreen; this window binds its widgets to it.
#include "platform/desktop.h"
#include "screen/top_screen.h"
#include "screen/ui/screen_hooks.h"
#include "screen/ui/top_parts.h"

#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

class QFrame;
class ScreenHost;
struct AppState;

class frmTop : public QWidget {
    Q_OBJECT
public:
    // host: the main frame that hosts the screen (nullptr in tests).
    explicit frmTop(AppState &state, ScreenHost *host = nullptr, QWidget *parent = nullptr);
    ~frmTop() override;

    // Form_Load, in its order. False only when the program cannot go on (the zip-code file): the user has been
    // told. A member file that does not open is named and the user asked to open or make another (through the
    // MsgBox seam and seams.chooseMemberFile); without one the screen runs on no file, its panel and the menus
    // that need a file disabled. Any other step that failed has been shown.
    bool Form_Load();
    bool loaded() const { return loaded_; }
    // The first activation finishes the start-up; later ones re-read the organisation's data.
    void Form_Activate();
    // mnuOpen_Click: index 0 opens the chosen member file, 1 creates it; an empty path is a cancelled dialog.
    void mnuOpen_Click(int index, const QString &chosenPath);
    // Shows the member of this key in the list and the record display (the message window's recipient clicks);
    // a key that is not in the list moves nothing.
    void moveToMember(qint64 key);

    // What the screen hands to the desktop and to other windows; the program and tests replace them.
    struct Seams {
        desktop::UrlOpener openUrl;   // the desktop's opener
        // The message window with its recipients (their lines and member keys).
        std::function<void(const members::Recipients &recipients)> showSmsWindow;
        // The file dialog of 화일 열기 (0) and 새화일 만들기 (1); an empty path is a cancelled dialog.
        std::function<QString(int index)> chooseMemberFile;
        // The export window xFrmHangSet, shown modally with the tag of xCmdHangSet ("Excel": the print table's
        // export).
        std::function<void(const QString &tag)> showExportWindow;
    };
    Seams seams;

    // The screen's state without its widgets: the list, captions, code lists, options and the list's search mark.
    screen::TopScreen &screen() { return screen_; }
    const screen::TopScreen &screen() const { return screen_; }
    const TopParts &parts() const { return m_ui; }

signals:
    // The list's current member changed (-1 when the list is empty).
    void recordChanged(int row);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // What every part may ask of the screen, made once before the parts.
    ScreenHooks makeHooks();
    void buildPanel();
    void buildListAndSort();
    void buildCommands();
    void buildRecordView();
    void bindMemberFile();
    void bindAreaWindows();
    void bindMemberCommands();
    void createMenus();

    void DefCaption();
    // Form_Unload: writes every file of the screen (each even when one fails) and closes the databases.
    // Returns the failures' messages, which the close shows.
    QStringList Form_Unload();

    void txtClear();
    void showRecord(int row);
    void reloadList();   // RefreshJuso, then the first member shown
    void afterList();
    void showListFirst();
    void cmdFirst_Click();
    void xCmdSms_Click();
    void notReady();
    // The panel's geometry for the screen's size, and the list's for its layout (normal or enlarged).
    void placePanel();

    AppState &state_;
    ScreenHost *host_ = nullptr;
    screen::TopScreen screen_;
    ScreenHooks hooks_;
    TopParts m_ui;
    QFrame *xFrame = nullptr;                   // the member panel's frame, centred in the screen
    QString msClearing;                         // "Clear" while the panel is being emptied
    int giTxtIndex = 0;                         // the field box that last had the focus (the dialler dials it)
    bool loaded_ = false;
    bool unloaded_ = false;
    std::vector<std::pair<QWidget *, QPoint>> belowRecord_;   // what moves down with the room, at its design place
};

// The member screen the frame hosts after the sign-in (the program's start-up hands this to the shell). When the
// screen cannot open its member file the user has been told and the program ends.
QWidget *makeFrmTop(AppState &state, ScreenHost &host);
