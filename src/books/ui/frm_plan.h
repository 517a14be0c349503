#pragma once
// The schedule window frmPlan "스케쥴 관리": a month list on the left, the month's entries in the grid, the boxes
// of the current entry above it; save, new, cancel, delete and close; a search through the column headers and
// the menu "찾기"; the sheet of a period. Modeless, one per owner; it works on its own schedule file and leaves
// the main screen alone (it never sets gbBusy). The boxes of the entry (books/ui/plan_entry_boxes.h) and the
// search with the sheet (books/ui/plan_search.h) are bound by their own classes; the window binds the month list,
// the grid and the commands, and keeps whether a new entry is being typed.
#include "books/schedule.h"
#include "books/ui/plan_find_dialog.h"
#include "platform/desktop.h"
#include "members/range_dialogs.h"

#include <QDateTime>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class PlanEntryBoxes;
class PlanSearch;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTableWidget;
struct AppState;

namespace db { class Database; }

class frmPlan : public QWidget {
    Q_OBJECT
public:
    frmPlan(AppState &state, QWidget *parent = nullptr);
    ~frmPlan() override;
    // The owner's one schedule window, made when it has none (and when its file is found), brought forward.
    static frmPlan *showOne(AppState &state, QWidget *owner);

    // --- seams (tests replace them) ---
    std::function<members::RangeResult()> askPeriod;          // the period dialog
    std::function<PlanFindAnswer(int column)> askFind;       // frmPlanFind
    std::function<QString()> choosePlanFile;                 // another schedule file; empty: cancelled
    desktop::UrlOpener openFile;                             // the desktop's program for the sheet
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    // Finds and opens the schedule file and shows the month of today. False when there is no file to work on
    // (the user has been told or cancelled).
    bool Form_Load();

    std::array<QLabel *, 5> Label1{};
    std::array<QLineEdit *, 4> txtPlan{};
    QCheckBox *chkEnd = nullptr;
    QPushButton *lblFirstUp = nullptr;
    QPushButton *lblFirstDown = nullptr;
    QListWidget *List1 = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    std::array<QPushButton *, 5> cmdButton{};   // save, new, delete, cancel, close
    QPushButton *cmdFirst = nullptr;
    QPushButton *xCmdExcel = nullptr;
    QLabel *Data1 = nullptr;
    QMenu *mnuFind = nullptr;
    std::array<QAction *, 5> mnuFindSql{};
    QAction *mnuFindSub3 = nullptr;

    // Browsing: the boxes show the grid's current entry; Entering: a new entry is being typed (새로 until 저장 or
    // 취소), while the month list, 삭제 and 닫기 keep still and 취소 stands in the place of 새로.
    enum class Mode { Browsing, Entering };
    Mode mode() const { return mode_; }
    bool entering() const { return mode_ == Mode::Entering; }
    const QList<books::PlanEntry> &rows() const { return rows_; }
    int currentRow() const { return current_; }
    const books::PlanFilter &filter() const;
    QString planPath() const { return location_.path(); }
    QString lastSheet() const;

    void CmdButton_Click(int index);
    void AddYear();
    void newList1();
    void cmdFirst_Click();
    void Label1_MouseDown(int index);
    void xCmdExcel_Click();
    void List1_Delete();
    void lblFirst_Click(int days);

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void build();
    bool DefDbName();
    void showRows(const QList<books::PlanEntry> &rows, int current);
    void fillGridRow(int row);
    void Data1_Reposition();
    void txtClear();
    // The mode, and the widgets following it.
    void setMode(Mode mode);
    void saveEntry();
    void deleteEntry();
    void gridEdited(int row, int column);
    void chkEnd_Click();
    void caption();
    QString today() const;
    void guarded(const char *procedure, const std::function<void()> &body);

    AppState &state_;
    books::PlanLocation location_;
    std::shared_ptr<db::Database> db_;
    std::unique_ptr<books::ScheduleBook> book_;
    QList<books::PlanEntry> rows_;
    int current_ = -1;
    PlanEntryBoxes *boxes_ = nullptr;
    PlanSearch *search_ = nullptr;
    Mode mode_ = Mode::Browsing;
    QString msLastDate;
    bool mbListClick = false;
    bool mbSaving = false;
    bool filling_ = false;
};
