#pragma once
// frmTop, the main member screen. It composes the member panel, the list, the record display and the menus, and
// binds every area's commands to them through its binder classes. Its load opens the member file and everything
// the rest of the program works with, its first activation finishes the start-up, and its close saves its settings
// and ends the program. What these do is screen::TopScreen; this window binds its widgets to it.
#include "platform/desktop.h"
#include "screen/top_screen.h"

#include <QUrl>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class FieldBox;
class AreaWindows;
class LinkCommands;
class ListPanel;
class MemberCommands;
class MemberPanel;
class ScreenCaptions;
class ScreenMenus;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class RecordView;
class QTableView;
class ScreenHost;
struct AppState;

namespace db { class Database; }
namespace members { class MemberListModel; }

class frmTop : public QWidget {
    Q_OBJECT
public:
    // host: the main frame that hosts the screen (nullptr in tests).
    explicit frmTop(AppState &state, ScreenHost *host = nullptr, QWidget *parent = nullptr);
    ~frmTop() override;

    // Form_Load, in its order. False only when the program cannot go on (the zip-code file): the user has been
    // told. A member file that does not open is named and the user asked to open or make another (through the
    // MsgBox seam and chooseMemberFile); without one the screen runs on no file, its panel and the menus that need
    // a file disabled. Any other step that failed has been shown.
    bool Form_Load();
    bool loaded() const { return loaded_; }
    screen::TopScreen &screen() { return screen_; }

    // --- seams (tests replace them) ---
    desktop::UrlOpener openUrl;                                     // the desktop's opener
    // The message window with its recipients (their lines and member keys).
    std::function<void(const members::Recipients &recipients)> showSmsWindow;
    // The file dialog of 화일 열기 (0) and 새화일 만들기 (1); an empty path is a cancelled dialog.
    std::function<QString(int index)> chooseMemberFile;
    // The export window xFrmHangSet, shown modally with the tag of xCmdHangSet ("Excel": the print table's export).
    std::function<void(const QString &tag)> showExportWindow;

    // --- events the program and other windows call ---
    void Form_Activate();
    void cmdFirst_Click();
    // mnuOpen_Click: index 0 opens the chosen member file, 1 creates it; an empty path is a cancelled dialog.
    void mnuOpen_Click(int index, const QString &chosenPath);
    // Shows the member of this key in the list and the record display (the message window's recipient clicks);
    // a key that is not in the list moves nothing.
    void moveToMember(qint64 key);

    // --- plain state ---
    AppState &state;
    QString workYear;                   // the working year of xDtJobYear as four digits ("yyyy")
    QString listSearch;                 // "날짜로검색" while the list shows a search by date; every reload empties it
    members::MemberListModel *model = nullptr;   // the screen's list, which the grid shows

    // --- the parts of the screen, each bound by its own class ---
    // The field boxes and their captions, the code boxes, the dues year, the address choice, the command row.
    MemberPanel *memberPanel = nullptr;
    // The sort frame, the grid over the list, the selection buttons, 목록확대 and 처음상태.
    ListPanel *listPanel = nullptr;
    // The record display: memos, flags, the working year's months, arrears, photo and counters of the current row.
    RecordView *recordView = nullptr;
    // The member screen's own commands: the find bar, entry, the recycle bin, the batch repairs, the searches, the
    // field boxes' rules and the address look-up.
    MemberCommands *memberCommands = nullptr;
    // The windows of the other areas: print, the dues panel's lists and windows, the cash book, the schedule, the
    // code lists, the zip-code windows, the export window, the merges and the outside-database imports.
    AreaWindows *areaWindows = nullptr;
    // The manual, the order page, the member's home page and the dialler.
    LinkCommands *linkCommands = nullptr;
    // The captions, code lists and field marks wherever the screen shows them, and the commands that change them.
    ScreenCaptions *screenCaptions = nullptr;
    // 파  일, 찾  기, 옵  션, 등록 and 도움말, with the field captions on their lists and the options' marks.
    ScreenMenus *screenMenus = nullptr;
    // Puts the screen's menus on a menu bar (the frame's); the items exist from the screen's creation on.
    void buildMenus(QMenuBar *bar);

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
    void DefCaption();
    void mnuAllChange_Click();
    void xCmdSms_Click();
    // Form_Unload: writes every file of the screen (each even when one fails) and closes the databases.
    // Returns the failures' messages, which the close shows.
    QStringList Form_Unload();
    void buildPanel();
    void buildListAndSort();
    void buildCommands();
    void createMenus();
    void txtClear();
    void showRecord(int row);
    void buildRecordView();
    void bindAreaWindows();
    void bindMemberCommands();
    void reloadList();   // RefreshJuso, then the first member shown
    void afterList();
    void showListFirst();
    void notReady();
    // The panel's geometry for the screen's size, and the list's for its layout (normal or enlarged).
    void placePanel();
    void offerAnotherMemberFile();
    void showMemberFileState();

    QFrame *xFrame = nullptr;                   // the member panel's frame, centred in the screen
    QString msClearing;                         // "Clear" while the panel is being emptied
    int giTxtIndex = 0;                         // the field box that last had the focus (the dialler dials it)
    std::pair<QString, QString> searchPeriod;   // the date search's dates ("yyyy-MM-dd"); they count with listSearch
    ScreenHost *host_ = nullptr;
    screen::TopScreen screen_;
    bool loaded_ = false;
    bool unloaded_ = false;
    std::vector<std::pair<QWidget *, QPoint>> belowRecord_;   // what moves down with the room, at its design place
};

// The member screen the frame hosts after the sign-in (the program's start-up hands this to the shell). When the
// screen cannot open its member file the user has been told and the program ends.
QWidget *makeFrmTop(AppState &state, ScreenHost &host);
